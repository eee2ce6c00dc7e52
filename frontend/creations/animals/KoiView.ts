import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { AnimalFrame } from './AnimalView';
import { courseDistanceAt, courseTimeAt } from './course';
import { FlierView } from './FlierView';
import { GrowingRings } from './GrowingRings';
import { middleRevealed } from './groundMarks';
import { koiLayout, type Koi, type KoiLayout } from './koiLayout';
import { drawTrail, ownClock } from './motion';
import { PolyMesh } from './PolyMesh';
import { spineHeadingAt, spineNormalAt, spineOnCourse, spineOutline, spineOutlineRange } from './spine';

const patterns = [
  { body: 0xf7f1e6, fin: 0xffffff, red: 0xe2553f, other: 0xf0a25a },
  { body: 0xf0c458, fin: 0xf8e29a, red: 0xe9a23c, other: 0xf8dc8a },
  { body: 0xf3ede2, fin: 0xfffaf0, red: 0xe4624a, other: 0x3d3d4a },
  { body: 0x86a2bd, fin: 0xc7d6e4, red: 0xe9904f, other: 0xdfe8ef },
];
type Pattern = (typeof patterns)[number];
const widths = [0.4, 0.72, 0.9, 0.95, 0.9, 0.78, 0.62, 0.46, 0.34, 0.25];
const J = widths.length - 1;
/** The white dorsal line runs over spine points 1 to 7. */
const dorsalFrom = 1;
const dorsalTo = 7;

/** One koi's shapes: meshes that bend with its spine, and a head drawn once and turned with it. */
interface KoiRig {
  readonly root: Container;
  readonly shadow: PolyMesh;
  readonly tail: PolyMesh;
  readonly fins: PolyMesh;
  readonly body: PolyMesh;
  readonly patches: PolyMesh[];
  readonly dorsal: PolyMesh;
  readonly head: Graphics;
  /** The koi record it was made for, and its pattern and patches. */
  fish: Koi;
  key: string;
}

/**
 * Koi swim their loop as meshes whose corners follow the spine, over a pool
 * painted wide enough to hold the loop; a frame writes corners and moves
 * the head, and their rings are prebuilt rings scaled and faded.
 */
export class KoiView extends FlierView<KoiLayout> {
  private readonly rigs: KoiRig[] = [];
  private readonly spine = new Array<number>(widths.length * 2).fill(0);
  private readonly edge: number[] = [];
  /** The tail's direction, reused each frame. */
  private readonly tailward = { x: 0, y: 0 };
  private readonly normal = { x: 0, y: 0 };
  /** The undulation of the koi being laid: its clock, wave, phase and scale. */
  private readonly wave = { s: 0, rate: 0, phase: 0, S: 0 };
  private readonly sway = (j: number): number => {
    const w = this.wave;
    return Math.sin(w.s * w.rate - j * 0.75 + w.phase) * w.S * (0.1 + 0.5 * (j / J));
  };
  private readonly still = (): number => 0;
  private readonly rings = new GrowingRings(1, 0xffffff, 2, 2 + 1.8 * 14 * 1.25);

  constructor(stroke: Stroke) {
    super(stroke, koiLayout);
    this.container.addChild(this.rings.container);
  }

  protected override drawGround(g: Graphics, frame: AnimalFrame): void {
    if (frame.revealed === 0) return;
    const points = this.stroke.points;
    const mid = middleRevealed(points, frame.revealed);
    const m = this.moisture(mid.x, mid.y);
    drawTrail(g, points, frame.revealed, 0x8cc3cf, this.layout.poolWidth, 0.22 * (1 - 0.7 * m));
  }

  protected drawCreatures(frame: AnimalFrame): void {
    const { koi, course } = this.layout;
    const spine = this.spine;
    this.rings.begin();
    for (let i = 0; i < koi.length; i += 1) {
      const fish = koi[i]!;
      const f = this.flier(i);
      const age = frame.elapsed - fish.bornAt;
      const presence = this.presence(age, 700);
      if (!this.show(f, presence)) continue;
      const rig = this.rigOf(i, f.root, fish);
      const s = ownClock(age, frame.reduced);
      const S = fish.size * (0.55 + 0.45 * presence);
      const D = courseDistanceAt(course, courseTimeAt(course, fish.slot) + s);
      const w = this.wave;
      w.s = s;
      w.rate = fish.wave;
      w.phase = fish.phase;
      w.S = S;
      spineOnCourse(course, D, 0.8 * S, frame.reduced ? this.still : this.sway, spine);
      this.poseKoi(rig, fish, S, s, frame.reduced);
      if (!frame.reduced) {
        const ring = (((s + 2 * fish.phase) % 8) + 8) % 8;
        if (ring < 1.8) {
          const k = ring / 1.8;
          this.rings.ring(spine[0]!, spine[1]!, 2 + 1.8 * S * k, (1 - k) * 0.5 * presence);
        }
      }
    }
    this.rings.end();
    this.hideFrom(koi.length);
  }

  /** Koi i's rig, made on first use and made again for a new pattern or patches. */
  private rigOf(i: number, root: Container, fish: Koi): KoiRig {
    const known = this.rigs[i];
    if (known?.fish === fish) return known;
    const key = `${fish.pattern} ${fish.patches.map((p) => `${p.from}-${p.to}-${p.red}`).join(' ')}`;
    if (known?.key === key) {
      known.fish = fish;
      return known;
    }
    if (known) for (const part of [known.shadow, known.tail, known.fins, known.body, ...known.patches, known.dorsal, known.head]) part.destroy();
    const c = patterns[fish.pattern]!;
    const rig: KoiRig = {
      root,
      shadow: PolyMesh.strip(widths.length).paint(0x3f7f8f, 0.1),
      tail: PolyMesh.fans(3, 2).paint(c.fin, 0.85),
      fins: PolyMesh.fans(3, 2).paint(c.fin, 0.8),
      body: PolyMesh.strip(widths.length).paint(c.body),
      patches: fish.patches.map((p) => PolyMesh.strip(p.to - p.from + 1).paint(p.red ? c.red : c.other)),
      dorsal: PolyMesh.strip(dorsalTo - dorsalFrom + 1).paint(0xffffff, 0.22),
      head: drawHead(c, fish.size),
      fish,
      key,
    };
    root.addChild(rig.shadow, rig.tail, rig.fins, rig.body, ...rig.patches, rig.dorsal, rig.head);
    this.rigs[i] = rig;
    return rig;
  }

  /** Lays the rig's corners on the spine as it is now. */
  private poseKoi(rig: KoiRig, fish: Koi, S: number, s: number, reduced: boolean): void {
    const spine = this.spine;
    const edge = this.edge;
    rig.shadow.place(spineOutline(spine, widths, 1.1 * S, edge), 3, 5);
    const sway = reduced ? 0 : Math.sin(s * 5 + fish.phase);
    // The double tail fin, swaying behind the last spine point.
    const tx = spine[J * 2]!;
    const ty = spine[J * 2 + 1]!;
    const { x: bx, y: by } = spineHeadingAt(spine, J, this.tailward);
    for (let side = -1; side <= 1; side += 2) {
      const a = side * 0.55 + sway * 0.3;
      const cx = Math.cos(a) * bx - Math.sin(a) * by;
      const cy = Math.sin(a) * bx + Math.cos(a) * by;
      const k = side < 0 ? 0 : 3;
      rig.tail.corner(k, tx, ty);
      rig.tail.corner(k + 1, tx + cx * 1.9 * S - by * side * 0.25 * S, ty + cy * 1.9 * S + bx * side * 0.25 * S);
      rig.tail.corner(k + 2, tx + cx * 1.5 * S, ty + cy * 1.5 * S);
    }
    // Pectoral fins paddling at spine point 2.
    const { x: nx, y: ny } = spineNormalAt(spine, 2, this.normal);
    const paddle = reduced ? 0.5 : 0.5 + 0.5 * Math.sin(s * 3 + fish.phase);
    for (let side = -1; side <= 1; side += 2) {
      const ex = spine[4]! + nx * side * 0.8 * S;
      const ey = spine[5]! + ny * side * 0.8 * S;
      const k = side < 0 ? 0 : 3;
      rig.fins.corner(k, ex, ey);
      rig.fins.corner(k + 1, ex + nx * side * (0.6 + 0.4 * paddle) * S - bx * 0.7 * S, ey + ny * side * (0.6 + 0.4 * paddle) * S - by * 0.7 * S);
      rig.fins.corner(k + 2, ex - bx * 0.8 * S, ey - by * 0.8 * S);
    }
    rig.body.place(spineOutline(spine, widths, S, edge));
    for (let k = 0; k < fish.patches.length; k += 1) {
      const patch = fish.patches[k]!;
      rig.patches[k]!.place(spineOutlineRange(spine, patch.from, patch.to, widths, patch.width * 0.92 * S, edge));
    }
    rig.dorsal.place(spineOutlineRange(spine, dorsalFrom, dorsalTo, 0.5, Math.max(0.6, 0.12 * S), edge));
    rig.head.position.set(spine[0]!, spine[1]!);
    rig.head.rotation = Math.atan2(spine[1]! - spine[3]!, spine[0]! - spine[2]!);
    rig.head.scale.set(S);
  }
}

/** Eyes and barbels in units of the koi's scale, facing +x from the head's spine point. */
function drawHead(c: Pattern, size: number): Graphics {
  const g = new Graphics();
  for (const side of [-1, 1]) {
    g.circle(-0.1, side * 0.22, Math.max(0.6 / size, 0.09)).fill({ color: 0x26323a });
    g.moveTo(0.3, 0)
      .lineTo(0.6, side * 0.35)
      .stroke({ color: c.red, width: Math.max(0.4 / size, 0.05), alpha: 0.7, cap: 'round', join: 'round' });
  }
  return g;
}
