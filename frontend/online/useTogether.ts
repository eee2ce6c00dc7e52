import { useEffect, useReducer } from 'react';
import type { TogetherSession } from '../model/TogetherSession';

/** The paint-together client; the caller renders again on each of its changes while mounted. */
export function useTogether(together: TogetherSession): TogetherSession;
export function useTogether(together: TogetherSession | undefined): TogetherSession | undefined;
export function useTogether(together: TogetherSession | undefined): TogetherSession | undefined {
  const [, changed] = useReducer((n: number) => n + 1, 0);
  useEffect(() => together?.onChange(changed), [together]);
  return together;
}
