// What the paint-together client shows the interface besides its phase's name.

export type TogetherPhase = 'alone' | 'starting' | 'hosting' | 'joining' | 'joined';

export interface Invitation {
  readonly session: string;
  readonly from: string;
  readonly world: string;
}

export interface ClearAsk {
  readonly id: number;
  readonly by: string;
}

export interface ClearResult {
  readonly status: string;
  readonly by?: string;
}
