import type { Scene } from './Scene';
import { finishStyle, isColourFinish, surfaceLayers, type FinishId } from './finishIds';
import { localAuthor } from './localAuthor';
import type { MoodId } from './moodIds';
import type { StrokeBody, StrokePoint } from './Stroke';
import type { PaintRecord, Surface, SurfaceLayer } from './Surface';
import type { GiftInscription } from './WorldEnvelope';
import type { WorldFrame } from './WorldFrame';
import type { WorldId } from './worldIds';

/** A stroke as written: `id`, `author`, `serial` and `startedAt` never are. */
export interface StrokeRecord {
  readonly material: string;
  readonly seed: number;
  readonly points: readonly StrokePoint[];
  readonly size?: number;
  readonly opacity?: number;
  readonly finish?: FinishId;
  readonly surface?: Surface;
  readonly recipe?: number;
}

/** The world file's JSON object, keys in the order written. */
export interface WorldRecord {
  format?: string;
  readonly version: number;
  readonly width: number;
  readonly height: number;
  readonly world: WorldId;
  readonly scene?: Scene;
  readonly strokes: readonly StrokeRecord[];
  /** null-prototype records: part ids are outside text */
  readonly scenery?: Readonly<Record<string, FinishId>>;
  readonly surfaces?: Readonly<Record<string, Surface>>;
  readonly mood?: MoodId;
  readonly engine?: string;
  readonly id?: string;
  readonly created?: string;
  readonly saved?: string;
  readonly zone?: string;
  readonly worked?: number;
  readonly contributors?: readonly string[];
  readonly gift?: GiftInscription;
  preview?: string;
}

/** What `stamp` is given. */
export interface StampNotes {
  readonly engine: string;
  readonly now: Date;
  readonly zone?: string;
}

/** The note keys `stamp` writes after the content. */
export interface WrittenNotes {
  readonly engine: string;
  readonly id: string;
  readonly created: string;
  readonly saved: string;
  readonly zone?: string;
  readonly worked: number;
  readonly gift?: GiftInscription;
}

/** What is written: a frame, its strokes, and the authors that count as contributors. */
export interface WorldContent {
  readonly frame: WorldFrame;
  readonly strokes: readonly StrokeBody[];
  readonly authors?: readonly string[];
}

function layerRecord(layer: SurfaceLayer): SurfaceLayer {
  return {
    ...(layer.base !== undefined ? { base: layer.base } : {}),
    ...(layer.paint && layer.paint.length > 0
      ? {
          paint: layer.paint.map((r): PaintRecord => ({
            finish: r.finish,
            points: r.points.map((p) => ({ x: p.x, y: p.y, rx: p.rx, ry: p.ry })),
          })),
        }
      : {}),
  };
}

/** A surface with its layers and fields in the written order. */
function surfaceRecord(surface: Surface): Surface {
  const out: { -readonly [K in keyof Surface]: SurfaceLayer } = {};
  for (const name of surfaceLayers) {
    const layer = surface[name];
    if (layer && (layer.base !== undefined || (layer.paint?.length ?? 0) > 0)) out[name] = layerRecord(layer);
  }
  return out;
}

function strokeRecord(stroke: StrokeBody): StrokeRecord {
  return {
    material: stroke.material,
    seed: stroke.seed,
    points: stroke.points.map((p) => ({
      x: p.x,
      y: p.y,
      time: p.time,
      pressure: p.pressure,
      speed: p.speed,
      distance: p.distance,
    })),
    ...(stroke.size !== undefined ? { size: stroke.size } : {}),
    ...(stroke.opacity !== undefined ? { opacity: stroke.opacity } : {}),
    ...(stroke.finish !== undefined ? { finish: stroke.finish } : {}),
    ...(stroke.surface !== undefined ? { surface: surfaceRecord(stroke.surface) } : {}),
    ...(stroke.recipe !== 1 ? { recipe: stroke.recipe } : {}),
  };
}

function plainRecord<T>(map: ReadonlyMap<string, T>, copy: (v: T) => T): Record<string, T> {
  const out = Object.create(null) as Record<string, T>;
  for (const [key, value] of map) out[key] = copy(value);
  return out;
}

const styled = (f: FinishId | undefined) => f !== undefined && isColourFinish(f) && finishStyle(f) !== 'matte';
const layerHas = (layer: SurfaceLayer | undefined, test: (f: FinishId) => boolean) =>
  !!layer && ((layer.base !== undefined && test(layer.base)) || (layer.paint ?? []).some((r) => test(r.finish)));

/** The lowest file version that holds the content. */
export function worldFileVersion(content: WorldContent): number {
  const { strokes, frame } = content;
  const sceneSurfaces = [...frame.surfaces.values()];
  const sceneFinishes = [...frame.scenery.values()];
  if (strokes.some((s) => s.opacity !== undefined)) return 9;
  if (strokes.some((s) => s.size !== undefined)) return 8;
  if (strokes.some((s) => s.finish === 'erase' || s.surface?.erasure) || sceneSurfaces.some((s) => s.erasure) || sceneFinishes.includes('erase')) return 7;
  if (frame.scene) return 6;
  const surfaces = [...strokes.flatMap((s) => (s.surface ? [s.surface] : [])), ...sceneSurfaces];
  if (strokes.some((s) => styled(s.finish)) || sceneFinishes.some(styled) || surfaces.some((s) => layerHas(s.colour, styled))) return 5;
  if (strokes.some((s) => s.finish !== undefined && isColourFinish(s.finish)) || sceneFinishes.some(isColourFinish) || surfaces.some((s) => s.colour)) return 4;
  if (surfaces.length > 0) return 3;
  return 2;
}

/** The world file record of the content, followed by the notes when given. */
export function writeWorld(content: WorldContent, notes?: WrittenNotes): WorldRecord {
  const { frame, strokes } = content;
  const contributors = [...new Set((content.authors ?? []).filter((a) => a !== localAuthor))].sort();
  return {
    version: worldFileVersion(content),
    width: frame.width,
    height: frame.height,
    world: frame.world,
    ...(frame.scene ? { scene: frame.scene } : {}),
    strokes: strokes.map(strokeRecord),
    ...(frame.scenery.size > 0 ? { scenery: plainRecord(frame.scenery, (f) => f) } : {}),
    ...(frame.surfaces.size > 0 ? { surfaces: plainRecord(frame.surfaces, surfaceRecord) } : {}),
    ...(frame.mood !== undefined ? { mood: frame.mood } : {}),
    ...(notes
      ? {
          engine: notes.engine,
          id: notes.id,
          created: notes.created,
          saved: notes.saved,
          ...(notes.zone !== undefined ? { zone: notes.zone } : {}),
          worked: Math.round(notes.worked),
          ...(contributors.length > 1 ? { contributors } : {}),
          ...(notes.gift ? { gift: notes.gift } : {}),
        }
      : {}),
  };
}
