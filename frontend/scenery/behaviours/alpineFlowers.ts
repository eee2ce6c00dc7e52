import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { Hysteresis } from './Hysteresis';
import { StrokeCache } from './StrokeCache';
import { isGrowingPlant } from './strokeKinds';
import { nearestDistance, strokeSamples } from './strokeSamples';

const petalColours = [0x86aaf0, 0xfffaf0, 0xf4a9c2, 0xf8d57c, 0xb1a3ea];
const flowers = 11;
/** The shown level is redrawn only when it moved more than this. */
const redrawStep = 0.003;

/** One flower grown to g (0 to 1) standing at the origin, sizes in px. */
function drawFlower(g: Graphics, grown: number, stem: number, colour: number, scale: number, unit: number): void {
  g.clear();
  if (grown <= 0) return;
  const tall = stem * scale * grown * unit;
  const leaf = 1.1 * scale * unit * grown;
  g.ellipse(-leaf * 0.8, -0.25 * tall, leaf, leaf * 0.35).fill({ color: 0x79b865 });
  g.ellipse(leaf * 0.8, -0.4 * tall, leaf, leaf * 0.35).fill({ color: 0x9ed47c });
  g.moveTo(0, 0)
    .lineTo(0, -tall)
    .stroke({ color: 0x79b865, width: Math.max(1, 0.22 * scale * unit), cap: 'round' });
  const petal = 0.7 * scale * unit * grown;
  for (let k = 0; k < 5; k += 1) {
    const a = (k / 5) * 2 * Math.PI - Math.PI / 2;
    g.circle(Math.cos(a) * petal, -tall + Math.sin(a) * petal, petal * 0.75).fill({ color: colour });
  }
  g.circle(0, -tall, petal * 0.55).fill({ color: 0xf6c95a });
}

export const alpineFlowers: BehaviourFactory = (given, m) => {
  const o = optionsOf('alpine-flowers', given);
  const { width: W, height: H, unit: u } = m;
  const cx = o.x * W;
  const cy = o.y * H;
  const next = seededRandom(o.seed);
  const node = new Container();
  // Each flower keeps its node for the behaviour's life, so erasures stay on it.
  const patch = Array.from({ length: flowers }, () => {
    const g = new Graphics();
    g.position.set(cx + (next() * 2 - 1) * 0.028 * W * o.scale, cy + (next() * 2 - 1) * 0.012 * H * o.scale);
    const rank = next();
    const colour = petalColours[Math.floor(next() * petalColours.length)]!;
    node.addChild(g);
    return { g, rank, colour };
  });
  patch.sort((a, b) => a.g.y - b.g.y).forEach((f, i) => node.setChildIndex(f.g, i));
  const samples = new StrokeCache((s: Stroke) => strokeSamples(s, 10));
  const answer = new Hysteresis(0.32, 0.24);
  const clock = new BehaviourClock(0.25);
  let key = '';
  let level = 0;
  let shown = 0;
  let drawnAt = NaN;
  const reachPx = 0.2 * W + 0.06 * H;
  return {
    node,
    answers: () => (answer.state ? 1 : 0),
    update(worldTime, reduced, strokes) {
      clock.step(worldTime, reduced);
      samples.prune(strokes);
      const plants = strokes.filter((s) => isGrowingPlant(s) && s.points.length > 0);
      const nextKey = plants.map((s) => `${s.id}:${s.points.length}`).join(',');
      if (nextKey !== key) {
        key = nextKey;
        let sum = 0;
        for (const s of plants) sum += 0.9 * clamp(1 - nearestDistance(samples.get(s), cx, cy, 1.6) / reachPx) ** 1.3;
        level = clamp(sum);
      }
      answer.update(level);
      const gap = level - shown;
      const stepMax = clock.dt * (0.2 + 0.5 * Math.abs(gap));
      shown = reduced || Math.abs(gap) <= 0.004 ? level : shown + Math.sign(gap) * Math.min(Math.abs(gap), stepMax);
      if (Math.abs(shown - drawnAt) <= redrawStep) return;
      drawnAt = shown;
      for (const f of patch) {
        drawFlower(f.g, clamp(4 * (shown - 0.85 * f.rank)), 4.5 + 3 * f.rank, f.colour, o.scale, u);
      }
    },
  };
};
