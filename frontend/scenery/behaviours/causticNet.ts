import { Container, TilingSprite } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { paintedTexture } from './paintedTexture';
import { countOf, isWater } from './strokeKinds';

const tilePx = 128;
const seedPoints = 26;

/** Bright lines where the two nearest of 26 wrapped seed points are about as near. */
function paintCaustics(c: CanvasRenderingContext2D, seed: number): void {
  const next = seededRandom(seed);
  const points = Array.from({ length: seedPoints }, () => [next() * tilePx, next() * tilePx] as const);
  const image = c.createImageData(tilePx, tilePx);
  for (let py = 0; py < tilePx; py += 1) {
    for (let px = 0; px < tilePx; px += 1) {
      // Small sines warp the coordinates; they repeat over the tile so it stays seamless.
      const x = px + 2.2 * Math.sin(((2 * Math.PI * py) / tilePx) * 2);
      const y = py + 2.2 * Math.sin(((2 * Math.PI * px) / tilePx) * 3);
      let d1 = Infinity;
      let d2 = Infinity;
      for (const [sx, sy] of points) {
        let dx = Math.abs(x - sx) % tilePx;
        let dy = Math.abs(y - sy) % tilePx;
        dx = Math.min(dx, tilePx - dx);
        dy = Math.min(dy, tilePx - dy);
        const d = Math.hypot(dx, dy);
        if (d < d1) {
          d2 = d1;
          d1 = d;
        } else if (d < d2) d2 = d;
      }
      const alpha = clamp(1 - (d2 - d1) / (0.07 * tilePx)) ** 3.2;
      const i = (py * tilePx + px) * 4;
      image.data[i] = 255;
      image.data[i + 1] = 238;
      image.data[i + 2] = 196;
      image.data[i + 3] = Math.round(alpha * 255);
    }
  }
  c.putImageData(image, 0, 0);
}

export const causticNet: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('caustic-net', given);
  const { width: W, height: H } = m;
  const tile = paintedTexture(tilePx, tilePx, (c) => paintCaustics(c, o.seed));
  const node = new Container();
  const layer = (scale: number, alpha: number) => {
    const sprite = new TilingSprite({ texture: tile.texture, width: 2.2 * W, height: Math.max(1, (2.1 - o.top) * H) });
    geometry.recordPicture(sprite, tile.canvas);
    sprite.position.set(-0.6 * W, o.top * H);
    sprite.tileScale.set(scale, scale * 0.55);
    sprite.alpha = alpha;
    sprite.blendMode = 'add';
    node.addChild(sprite);
    return { sprite, alpha };
  };
  const layers = [layer(3.6, 0.1), layer(2.4, 0.07)];
  const drift = [
    [5, 3.2],
    [-6.5, -4.16],
  ] as const;
  return {
    node,
    update(worldTime, reduced, strokes) {
      const t = reduced ? 0 : worldTime;
      const boost = 1 + 1.6 * Math.min(0.3, 0.05 * countOf(strokes, isWater));
      layers.forEach(({ sprite, alpha }, i) => {
        sprite.tilePosition.set(drift[i]![0] * t, drift[i]![1] * t);
        sprite.alpha = alpha * boost;
      });
    },
    destroy() {
      tile.texture.destroy(true);
    },
  };
};
