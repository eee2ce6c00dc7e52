import { hasChineseText, hasChineseTextInContext } from './chineseTable';
import { simplifiedChineseTexts } from './simplifiedChineseTexts';

/** A call of `translate` or `translateInContext` with a literal text, found in source code. */
export interface TranslationCall {
  /** The English text (for `translateInContext`, the label). */
  readonly text: string;
  /** The literal context of a `translateInContext` call; null when the context is an expression. */
  readonly context?: string | null;
  /** 1-based line of the call. */
  readonly line: number;
}

const callPattern = /\b(translate|translateInContext)\s*\(/g;

/** Reads the argument starting at `from` up to the top-level `,` or `)` that ends it. */
function readArgument(source: string, from: number): { text: string; end: number } | null {
  let depth = 0;
  let i = from;
  while (i < source.length) {
    const c = source[i];
    if (c === '"' || c === "'" || c === '`') {
      const close = stringEnd(source, i);
      if (close < 0) return null;
      i = close + 1;
      continue;
    }
    if (c === '/' && source[i + 1] === '/') {
      const newline = source.indexOf('\n', i);
      i = newline < 0 ? source.length : newline;
      continue;
    }
    if (c === '/' && source[i + 1] === '*') {
      const close = source.indexOf('*/', i + 2);
      i = close < 0 ? source.length : close + 2;
      continue;
    }
    if (c === '(' || c === '[' || c === '{') depth += 1;
    else if (c === ')' || c === ']' || c === '}') {
      if (depth === 0) return { text: source.slice(from, i), end: i };
      depth -= 1;
    } else if (c === ',' && depth === 0) return { text: source.slice(from, i), end: i };
    i += 1;
  }
  return null;
}

/** Index of the quote that closes the string literal opening at `open`, or -1. */
function stringEnd(source: string, open: number): number {
  const quote = source[open];
  for (let i = open + 1; i < source.length; i += 1) {
    const c = source[i];
    if (c === '\\') i += 1;
    else if (c === quote) return i;
    else if (quote !== '`' && c === '\n') return -1;
  }
  return -1;
}

const simpleEscapes: Readonly<Record<string, string>> = {
  n: '\n',
  r: '\r',
  t: '\t',
  b: '\b',
  f: '\f',
  v: '\v',
  '0': '\0',
};

/** The value of an argument that is one plain string literal (a template without `${` counts), else null. */
export function literalValue(argument: string): string | null {
  const text = argument.trim();
  if (text.length < 2) return null;
  const quote = text[0];
  if (quote !== '"' && quote !== "'" && quote !== '`') return null;
  if (stringEnd(text, 0) !== text.length - 1) return null;
  const body = text.slice(1, -1);
  if (quote === '`' && body.includes('${')) return null;
  let value = '';
  for (let i = 0; i < body.length; i += 1) {
    const c = body[i] ?? '';
    if (c !== '\\') {
      value += c;
      continue;
    }
    const next = body[i + 1] ?? '';
    i += 1;
    if (next === 'u' && body[i + 1] === '{') {
      const close = body.indexOf('}', i);
      value += String.fromCodePoint(parseInt(body.slice(i + 2, close), 16));
      i = close;
    } else if (next === 'u') {
      value += String.fromCharCode(parseInt(body.slice(i + 1, i + 5), 16));
      i += 4;
    } else if (next === 'x') {
      value += String.fromCharCode(parseInt(body.slice(i + 1, i + 3), 16));
      i += 2;
    } else if (next === '\n') {
      // A line continuation adds nothing.
    } else {
      value += simpleEscapes[next] ?? next;
    }
  }
  return value;
}

/** Every call of `translate` or `translateInContext` in the source whose text is a literal. */
export function translationCalls(source: string): TranslationCall[] {
  const calls: TranslationCall[] = [];
  for (const match of source.matchAll(callPattern)) {
    const start = (match.index ?? 0) + match[0].length;
    const line = source.slice(0, match.index).split('\n').length;
    const first = readArgument(source, start);
    if (!first) continue;
    if (match[1] === 'translate') {
      const text = literalValue(first.text);
      if (text !== null) calls.push({ text, line });
      continue;
    }
    if (source[first.end] !== ',') continue;
    const second = readArgument(source, first.end + 1);
    if (!second) continue;
    const label = literalValue(second.text);
    if (label !== null) calls.push({ text: label, context: literalValue(first.text), line });
  }
  return calls;
}

/** Whether the Chinese table answers the call: the text itself, or for a label its context entry. */
export function isTranslated(call: TranslationCall): boolean {
  if (call.context === undefined) return hasChineseText(call.text);
  if (call.context !== null) return hasChineseTextInContext(call.context, call.text);
  // With a context known only at run time, any context entry of the label will do.
  const prefix = `${call.text}_`;
  return hasChineseText(call.text) || Object.keys(simplifiedChineseTexts).some((key) => key.startsWith(prefix));
}
