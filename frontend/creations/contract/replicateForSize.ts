import { Container, Graphics } from 'pixi.js';
import { effectOf, isScreenEffect } from '../../model/effectNames';
import { isLetterMaterial } from '../../model/letterMaterials';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { strokeSize } from '../../model/strokeSize';
import type { CreationView, Environment, ViewFactory } from './CreationView';
import { sharedAnimates, sharedReach, viewRests } from './frameHints';
import { rememberOriginal } from './originalStroke';
import { offsetPoints, sizeOffsets, type CopyOffset } from './sizeOffsets';

/** Half the width of a size-1 band, world px: the mask band is this times the size. */
const bandHalfWidthPx = 12;
/** Each copy's seed steps by the golden-ratio word so copies differ. */
const copySeedStep = 0x9e3779b9;

/** Materials that widen themselves or act on the whole picture are never copied. */
export function replicatesForSize(stroke: Stroke): boolean {
  if (strokeSize(stroke) === 1) return false;
  const material = stroke.material;
  if (material === 'river' || material === 'colour' || isLetterMaterial(material)) return false;
  const effect = effectOf(material);
  return effect === undefined || !isScreenEffect(effect);
}

interface SizeCopy {
  readonly points: StrokePoint[];
  readonly view: CreationView;
}

function offsetKey(offsets: readonly CopyOffset[]): string {
  return offsets.map((o) => `${o.across},${o.along}`).join(';');
}

function makeCopy(stroke: Stroke, index: number, offset: CopyOffset): { record: Stroke; points: StrokePoint[] } {
  const points = offsetPoints(stroke, offset);
  const { size: _size, ...rest } = stroke;
  const seed = (stroke.seed + index * copySeedStep) % 2 ** 32;
  const record: Stroke = { ...rest, points, seed };
  rememberOriginal(record, stroke);
  return { record, points };
}

class SizeReplicaView implements CreationView {
  readonly container = new Container();
  private readonly mask: Graphics | undefined;
  private copies: SizeCopy[] = [];
  private syncedCount = -1;
  private key = '';
  private copyViews: CreationView[] = [];
  /** how far the farthest copy lies from the stroke, px */
  private shift = 0;
  private env: Environment | undefined;
  /** Whether the stroke is still being drawn, once the canvas has said. */
  private live: boolean | undefined;

  constructor(
    private readonly stroke: Stroke,
    private readonly makeView: ViewFactory,
  ) {
    if (strokeSize(stroke) < 1) {
      this.mask = new Graphics();
      this.container.addChild(this.mask);
      this.container.mask = this.mask;
    }
    this.sync();
  }

  private sync(): void {
    const stroke = this.stroke;
    if (stroke.points.length === this.syncedCount) return;
    this.syncedCount = stroke.points.length;
    const offsets = sizeOffsets(stroke);
    const key = offsetKey(offsets);
    if (key !== this.key) {
      this.key = key;
      this.destroyCopies();
      this.copies = offsets.map((offset, i) => {
        const { record, points } = makeCopy(stroke, i, offset);
        const view = this.makeView(record);
        if (this.env) view.environment?.(this.env);
        if (this.live !== undefined) view.strokeLive?.(this.live);
        this.container.addChild(view.container);
        return { points, view };
      });
      this.copyViews = this.copies.map((c) => c.view);
      this.shift = Math.max(0, ...offsets.map((o) => Math.hypot(o.across, o.along)));
    } else {
      offsets.forEach((offset, i) => {
        const copy = this.copies[i];
        if (!copy) return;
        const shifted = offsetPoints(stroke, offset);
        copy.points.length = shifted.length;
        shifted.forEach((point, j) => {
          copy.points[j] = point;
        });
      });
    }
    if (this.mask) this.drawMask();
  }

  private drawMask(): void {
    const mask = this.mask!;
    const half = bandHalfWidthPx * strokeSize(this.stroke);
    const points = this.stroke.points;
    mask.clear();
    const first = points[0];
    if (!first) return;
    if (points.length > 1) {
      mask.moveTo(first.x, first.y);
      for (const point of points.slice(1)) mask.lineTo(point.x, point.y);
      mask.stroke({ width: 2 * half, color: 0xffffff, cap: 'round', join: 'round' });
    }
    for (const point of points) mask.circle(point.x, point.y, half);
    mask.fill(0xffffff);
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    this.sync();
    for (const copy of this.copies) copy.view.update(strokeTime, worldTime, reducedMotion);
  }

  /** The copies' own reach, widened by the farthest copy's offset. */
  get reach(): number | undefined {
    return sharedReach(this.copyViews, this.shift);
  }

  resting(): boolean {
    return this.copyViews.every(viewRests);
  }

  animates(): boolean {
    return sharedAnimates(this.copyViews);
  }

  environment(env: Environment): void {
    this.env = env;
    for (const copy of this.copies) copy.view.environment?.(env);
  }

  strokeLive(live: boolean): void {
    this.live = live;
    for (const copy of this.copies) copy.view.strokeLive?.(live);
  }

  private destroyCopies(): void {
    for (const copy of this.copies) copy.view.destroy();
    this.copies = [];
    this.copyViews = [];
  }

  destroy(): void {
    this.destroyCopies();
    if (this.mask) {
      this.container.mask = null;
      this.mask.destroy();
    }
    this.container.destroy({ children: true });
  }
}

/** Shows the stroke at its brush size with views made at size 1. */
export function replicateForSize(stroke: Stroke, makeView: ViewFactory): CreationView {
  if (!replicatesForSize(stroke)) return makeView(stroke);
  return new SizeReplicaView(stroke, makeView);
}
