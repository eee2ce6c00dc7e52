import { Container, Graphics, Sprite } from 'pixi.js';
import { seededRandom } from '../../model/seededRandom';
import { optionsOf } from '../../model/behaviourOptions';
import { glowSprite } from '../glowSprite';
import type { BehaviourFactory } from '../SceneBehaviour';
import { BehaviourClock } from './BehaviourClock';
import { paintedTexture } from './paintedTexture';
import { sunDirection } from './sunDirection';

const flowerColours = ['#FFF6D8', '#F7C9D6', '#D9CDF2', '#FFE08F'];

/** The globe: meadow land, arcs of latitude, a lake, a river and flowers, in a disc of radius size/4. */
function paintGlobe(c: CanvasRenderingContext2D, size: number): void {
  const r = size / 4;
  const mid = size / 2;
  c.save();
  c.beginPath();
  c.arc(mid, mid, r, 0, Math.PI * 2);
  c.clip();
  const ground = c.createRadialGradient(mid - 0.3 * r, mid - 0.3 * r, 0, mid, mid, r);
  ground.addColorStop(0, '#EAF2B8');
  ground.addColorStop(0.55, '#BFDC9A');
  ground.addColorStop(1, '#8CC795');
  c.fillStyle = ground;
  c.fillRect(0, 0, size, size);
  const next = seededRandom(2027);
  for (let i = 0; i < 14; i += 1) {
    const x = mid + (next() - 0.5) * 1.8 * r;
    const y = mid + (next() - 0.5) * 1.8 * r;
    const rr = r * (0.15 + 0.25 * next());
    const patch = c.createRadialGradient(x, y, 0, x, y, rr);
    patch.addColorStop(0, next() < 0.5 ? 'rgba(150,200,120,0.5)' : 'rgba(220,236,170,0.5)');
    patch.addColorStop(1, 'rgba(150,200,120,0)');
    c.fillStyle = patch;
    c.fillRect(x - rr, y - rr, 2 * rr, 2 * rr);
  }
  c.strokeStyle = 'rgba(255,255,240,0.25)';
  c.lineWidth = Math.max(1, r * 0.012);
  for (let i = 1; i <= 5; i += 1) {
    const y = mid - r + (i * 2 * r) / 6;
    c.beginPath();
    c.ellipse(mid, y, Math.sqrt(Math.max(0, r * r - (y - mid) ** 2)), r * 0.06, 0, 0, Math.PI);
    c.stroke();
  }
  c.fillStyle = '#A6DBD6';
  c.beginPath();
  c.ellipse(mid + 0.3 * r, mid + 0.15 * r, 0.22 * r, 0.13 * r, 0.3, 0, Math.PI * 2);
  c.fill();
  c.strokeStyle = 'rgba(240,250,240,0.8)';
  c.lineWidth = Math.max(1, r * 0.02);
  c.stroke();
  c.strokeStyle = '#A6DBD6';
  c.lineWidth = Math.max(1, r * 0.03);
  c.beginPath();
  c.moveTo(mid + 0.1 * r, mid + 0.2 * r);
  c.bezierCurveTo(mid - 0.2 * r, mid + 0.3 * r, mid - 0.1 * r, mid + 0.6 * r, mid - 0.4 * r, mid + 0.8 * r);
  c.stroke();
  for (let i = 0; i < 170; i += 1) {
    const a = next() * Math.PI * 2;
    const d = Math.sqrt(next()) * 0.95 * r;
    c.fillStyle = flowerColours[Math.floor(next() * flowerColours.length)]!;
    c.beginPath();
    c.arc(mid + Math.cos(a) * d, mid + Math.sin(a) * d, Math.max(0.8, r * 0.012), 0, Math.PI * 2);
    c.fill();
  }
  c.restore();
  c.strokeStyle = 'rgba(90,130,100,0.45)';
  c.lineWidth = Math.max(1, r * 0.04);
  c.beginPath();
  c.arc(mid, mid, r - c.lineWidth / 2, 0, Math.PI * 2);
  c.stroke();
}

export const planetGround: BehaviourFactory = (given, m, geometry) => {
  const o = optionsOf('planet-ground', given);
  const radius = o.radius * m.unit;
  const node = new Container();
  node.position.set(o.x * m.width, o.y * m.height);
  const globe = paintedTexture(4 * radius, 4 * radius, (c, w) => paintGlobe(c, w));
  const picture = new Sprite(globe.texture);
  picture.anchor.set(0.5);
  picture.width = picture.height = 4 * radius;
  geometry.recordPicture(picture, globe.canvas);
  const shading = new Container();
  const night = glowSprite(geometry, '92,84,150', 4.4 * radius, 4.4 * radius, 0.34);
  const day = glowSprite(geometry, '255,242,196', 2.6 * radius, 2.6 * radius, 0.5);
  const disc = new Graphics().circle(0, 0, radius).fill({ color: 0xffffff });
  shading.addChild(night, day);
  shading.mask = disc;
  const hit = new Graphics().circle(0, 0, radius).fill({ color: 0xffffff, alpha: 0.001 });
  const rim = new Graphics().circle(0, 0, radius).stroke({ color: 0xf6fff0, width: 3, alpha: 0.3 });
  node.addChild(picture, shading, disc, hit, rim);
  const clock = new BehaviourClock();
  return {
    node,
    update(worldTime, reduced) {
      clock.step(worldTime, reduced);
      const sun = sunDirection(o, clock.t, m.unit);
      night.position.set(-sun.x * 1.1 * radius, -sun.y * 1.1 * radius);
      day.position.set(sun.x * 0.5 * radius, sun.y * 0.5 * radius);
    },
    destroy() {
      globe.texture.destroy(true);
    },
  };
};
