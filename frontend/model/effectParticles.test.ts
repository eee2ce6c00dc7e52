import { describe, expect, it } from 'vitest';
import { effectParticles, effectRadius } from './effectParticles';
import { seededRandom } from './seededRandom';
import type { StrokePoint } from './Stroke';

const points: StrokePoint[] = Array.from({ length: 61 }, (_, i) => ({
  x: i * 5,
  y: 0,
  time: i * 10,
  pressure: 0.5,
  speed: 0.3,
  distance: i * 5,
}));

describe('effectParticles', () => {
  it.each([
    ['fx-sparkle', 26],
    ['fx-explosion', 4],
    ['fx-halo', 7],
  ])('spaces %s particles and draws phase before turn', (material, count) => {
    const particles = effectParticles({ material: material as 'fx-sparkle', seed: 9, points });
    expect(particles).toHaveLength(count);
    const random = seededRandom(9);
    const phase = random() * 2 * Math.PI;
    const turn = random() * 2 - 1;
    expect(particles[0]).toMatchObject({ x: 0, radius: effectRadius({ pressure: 0.5 }), phase, turn });
  });
});
