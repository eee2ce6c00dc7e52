// Expands the shorthands of the relay scenarios and message checks.
import { relayToken } from './TestRelay';

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

/** `$repeat` lists, `$text` texts, `$token:user` tokens and bound `$name`s. */
export function expandCase(value: Json, bound: ReadonlyMap<string, Json> = new Map()): Json {
  if (Array.isArray(value)) return value.map((v) => expandCase(v, bound));
  if (value !== null && typeof value === 'object') {
    if ('$repeat' in value) return Array.from({ length: Number(value.$repeat) }, () => expandCase(value.item!, bound));
    if ('$text' in value) return 'a'.repeat(Number(value.$text));
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, expandCase(v, bound)]));
  }
  if (typeof value === 'string' && value.startsWith('$token:')) return relayToken(value.slice(7));
  if (typeof value === 'string' && bound.has(value)) return bound.get(value)!;
  return value;
}
