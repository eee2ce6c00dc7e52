import { Container, Sprite } from 'pixi.js';
import { clamp } from '../../model/clamp';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { paintedTexture } from './paintedTexture';

const wedges = [
  [1, 0.1],
  [0.8, 0.1],
  [0.6, 0.11],
  [0.4, 0.13],
  [0.22, 0.16],
] as const;

/** Five nested wedges from the left middle of a 256 by 128 canvas. */
function paintBeam(c: CanvasRenderingContext2D): void {
  for (const [share, a] of wedges) {
    const gradient = c.createLinearGradient(0, 0, 256, 0);
    gradient.addColorStop(0, `rgba(255,214,132,${Math.min(1, 2.2 * a)})`);
    gradient.addColorStop(0.35, `rgba(255,220,142,${a})`);
    gradient.addColorStop(1, 'rgba(255,226,160,0)');
    c.fillStyle = gradient;
    c.beginPath();
    c.moveTo(0, 64);
    c.lineTo(256, 64 - 62 * share);
    c.lineTo(256, 64 + 62 * share);
    c.closePath();
    c.fill();
  }
}

export const lighthouseBeam: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('lighthouse-beam', given);
  const node = new Container();
  const picture = paintedTexture(256, 128, paintBeam);
  const beam = new Sprite(picture.texture);
  geometry.recordPicture(beam, picture.canvas);
  beam.anchor.set(0, 0.5);
  beam.position.set(o.x * m.width, o.y * m.height);
  node.addChild(beam);
  return {
    node,
    update(worldTime, reduced, strokes) {
      const theta = reduced ? 0.88 * Math.PI : 0.21 * worldTime;
      const cos = Math.cos(theta);
      const sign = cos < 0 ? -1 : 1;
      beam.scale.set((sign * Math.max(0.04, Math.abs(cos)) * o.reach * m.width) / 256, 0.6 + 0.4 * Math.abs(cos));
      beam.rotation = 0.035 * sign * Math.abs(cos);
      beam.alpha = clamp((0.55 + Math.min(0.2, 0.03 * strokes.length)) * (0.35 + 0.65 * Math.abs(cos) ** 0.5) * (0.6 + 0.4 * (0.55 + 0.45 * Math.sin(theta))));
    },
    destroy() {
      picture.texture.destroy(true);
    },
  };
};
