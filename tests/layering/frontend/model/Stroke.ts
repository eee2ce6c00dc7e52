export interface Stroke {
  readonly id: number;
}
