import { Container, Graphics, Sprite } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import type { BehaviourFactory } from '../SceneBehaviour';
import { beamTexture } from './beamTexture';
import { GlowPool } from './GlowPool';

export const lightShaft: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('light-shaft', given);
  const hole = o.hole * m.unit;
  const length = ((o.land - o.y) * m.height) / Math.cos(o.slant);
  const beam = beamTexture();
  const next = seededRandom(o.seed);
  const node = new Container();
  const shaft = new Container();
  shaft.position.set(o.x * m.width, o.y * m.height);
  shaft.rotation = o.slant;
  const strip = (tint: number, wide: number, long: number, alpha: number, x = 0) => {
    const sprite = new Sprite(beam.texture);
    geometry.recordPicture(sprite, beam.canvas);
    sprite.anchor.set(0.5, 0);
    sprite.tint = tint;
    sprite.width = wide;
    sprite.height = long;
    sprite.alpha = alpha;
    sprite.x = x;
    return sprite;
  };
  shaft.addChild(strip(0xffe6a2, 3.2 * hole, 0.96 * length, 0.66), strip(0xfff6d6, 1.5 * hole, 0.96 * length, 0.72));
  const rays = Array.from({ length: 4 }, () => {
    const wide = (0.18 + 0.3 * next()) * hole;
    const long = (0.7 + 0.25 * next()) * length;
    const x = (next() * 2 - 1) * 0.85 * hole;
    const ray = strip(0xfff8de, wide, long, 0.55, x);
    shaft.addChild(ray);
    return { ray, rate: 0.05 + 0.08 * next(), phase: next() * 2 * Math.PI };
  });
  const hit = new Graphics().rect(-1.3 * hole, 0, 2.6 * hole, length).fill({ color: 0xffffff, alpha: 0.001 });
  shaft.addChild(hit);
  const dustLayer = new Container();
  shaft.addChild(dustLayer);
  const dust = new GlowPool(dustLayer, geometry);
  const cores = new Graphics();
  shaft.addChild(cores);
  const motes = Array.from({ length: 44 }, (_, i) => ({
    across: (next() * 2 - 1) * (i < 12 ? 1.4 : 0.6) * hole,
    at: next(),
    rate: 0.006 + 0.014 * next(),
    size: 0.6 + next(),
  }));
  node.addChild(shaft);
  return {
    node,
    targets: () => [{ id: 'shaft', node: shaft }],
    update(worldTime, reduced) {
      const t = reduced ? 0 : worldTime;
      shaft.alpha = reduced ? 0.95 : 0.93 + 0.05 * Math.sin(0.23 * t);
      for (const r of rays) r.ray.alpha = reduced ? 0.55 : 0.55 + 0.4 * Math.sin(2 * Math.PI * r.rate * t + r.phase);
      dust.begin();
      cores.clear();
      for (const mote of motes) {
        const k = (mote.at + mote.rate * t) % 1;
        const y = k * 0.9 * length;
        const fade = Math.sin(k * Math.PI);
        dust.place(mote.across, y, 5 * mote.size, 5 * mote.size, 0.25 * fade, 0xfff1c4);
        cores.circle(mote.across, y, 0.6 * mote.size).fill({ color: 0xfffaea, alpha: 0.8 * fade });
      }
      dust.end();
    },
    destroy() {
      beam.texture.destroy(true);
    },
  };
};
