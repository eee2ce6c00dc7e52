export interface SunOptions {
  readonly sunPhase: number;
  readonly sunRate: number;
  readonly sunRx: number;
  readonly sunRy: number;
}

/** The unit vector toward a planet's sun at time t. */
export function sunDirection(o: SunOptions, t: number, unit: number): { x: number; y: number } {
  const angle = o.sunPhase + o.sunRate * t;
  const x = Math.cos(angle) * unit * o.sunRx;
  const y = Math.sin(angle) * unit * o.sunRy;
  const length = Math.hypot(x, y);
  return length > 0 ? { x: x / length, y: y / length } : { x: 0, y: 0 };
}
