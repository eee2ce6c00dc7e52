import { Container, Graphics, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { BehaviourFactory } from '../SceneBehaviour';
import { StrokeCache } from './StrokeCache';
import { isBloomPlant, isFire, isWater, newest } from './strokeKinds';
import { smoothLine } from './polyline';
import { strokeBounds, strokeSamples } from './strokeSamples';

const copies = 3;
const maxEchoing = 14;

function echoColour(s: Stroke): number {
  if (isFire(s)) return 0xffd596;
  if (isWater(s)) return 0xc4e8f6;
  if (isBloomPlant(s)) return 0xd6efb4;
  return 0xfff2d2;
}

/** The echo of a stroke about its centre, drawn once and moved by transforms. */
function echoContext(s: Stroke, cx: number, cy: number): GraphicsContext {
  const flat: number[] = [];
  for (const p of strokeSamples(s, 24)) flat.push(p.x - cx, p.y - cy);
  const last = s.points.at(-1)!;
  flat.push(last.x - cx, last.y - cy);
  const colour = echoColour(s);
  const context = new GraphicsContext();
  const line = (dx: number, dy: number) =>
    smoothLine(
      context,
      flat.map((v, i) => v + (i % 2 === 0 ? dx : dy)),
    );
  const cap = { cap: 'round', join: 'round' } as const;
  line(1.5, 2);
  context.stroke({ color: 0x8a7a72, width: 3, alpha: 0.16, ...cap });
  for (const [width, alpha] of [
    [20, 0.09],
    [8, 0.14],
    [2.2, 0.85],
  ] as const) {
    line(0, 0);
    context.stroke({ color: colour, width, alpha, ...cap });
  }
  return context;
}

interface Echo {
  readonly cx: number;
  readonly cy: number;
  readonly single: boolean;
  readonly colour: number;
  readonly context: GraphicsContext | undefined;
}

export const strokeEchoes: BehaviourFactory = (_given, m, geometry) => {
  const node = new Container();
  const rings = new Graphics();
  node.addChild(rings);
  const empty = new GraphicsContext();
  const pool: Graphics[] = [];
  const echoes = new StrokeCache(
    (s: Stroke): Echo => {
      const b = strokeBounds(s);
      const cx = (b.left + b.right) / 2;
      const cy = (b.top + b.bottom) / 2;
      const single = strokeSamples(s, 24).length < 2;
      return { cx, cy, single, colour: echoColour(s), context: single ? undefined : echoContext(s, cx, cy) };
    },
    (echo) => {
      if (!echo.context) return;
      for (const copy of pool) if (copy.context === echo.context) copy.context = empty;
      echo.context.destroy();
    },
  );
  return {
    node,
    update(worldTime, reduced, strokes) {
      const recent = newest(
        strokes.filter((x) => x.points.length > 0),
        maxEchoing,
      );
      echoes.prune(recent);
      rings.clear();
      let used = 0;
      for (const s of recent) {
        const echo = echoes.get(s);
        for (let k = 0; k < copies; k += 1) {
          const r = reduced ? 0.22 + 0.27 * k : (worldTime / (9 + (s.seed % 4)) + (s.seed % 97) / 97 + k / 3) % 1;
          const f = Math.sin(r * Math.PI) ** 1.4;
          if (f < 0.02) continue;
          const y = echo.cy - r * 0.09 * m.height;
          if (echo.single || !echo.context) {
            const radius = 14 + 46 * r;
            rings.circle(echo.cx + 1.5, y + 2, radius).stroke({ color: 0x8a7a72, width: 3, alpha: 0.16 * f });
            for (const [width, alpha] of [
              [20, 0.09],
              [8, 0.14],
              [2.2, 0.85],
            ] as const) {
              rings.circle(echo.cx, y, radius).stroke({ color: echo.colour, width, alpha: alpha * f });
            }
            continue;
          }
          let copy = pool[used];
          if (!copy) {
            copy = geometry.markRuntime(new Graphics());
            pool.push(copy);
            node.addChild(copy);
          }
          used += 1;
          copy.context = echo.context;
          copy.visible = true;
          copy.position.set(echo.cx, y);
          copy.scale.set(1 + 0.75 * r);
          copy.alpha = f;
        }
      }
      for (let i = used; i < pool.length; i += 1) {
        pool[i]!.visible = false;
        pool[i]!.context = empty;
      }
    },
    destroy() {
      echoes.clear();
      for (const copy of pool) if (!copy.destroyed) copy.context = empty;
      empty.destroy();
    },
  };
};
