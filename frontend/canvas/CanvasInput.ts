import type { InscriptionPen } from '../creations/contract/Lettering';
import { isLetterMaterial } from '../model/letterMaterials';
import type { Stroke } from '../model/Stroke';
import type { TogetherSession } from '../model/TogetherSession';
import type { WorldDocument } from '../model/WorldDocument';
import { CanvasPixels } from '../scenery/hitsPoint';
import type { Navigation } from '../scenery/Navigation';
import type { SoundEngine } from '../sound/SoundEngine';
import { CanvasGesture, type TouchTargets } from './CanvasGesture';
import type { CanvasStage } from './CanvasStage';
import type { CanvasTools } from './CanvasTools';
import { historyKey } from './historyKey';
import type { GesturePoint } from './paintDab';
import { WheelZoom } from './WheelZoom';

/** What input reads and drives of the canvas. */
export interface InputHost {
  readonly document: WorldDocument;
  readonly together: Pick<TogetherSession, 'ready' | 'begin' | 'append' | 'end' | 'erase' | 'paintFinish'>;
  readonly navigation: Pick<Navigation, 'moving' | 'drag'>;
  readonly tools: Readonly<Pick<CanvasTools, 'material' | 'finishing' | 'erasing' | 'colour' | 'paintStyle' | 'brushSize' | 'brushOpacity'>>;
  readonly sound: Pick<SoundEngine, 'unlock' | 'shimmer' | 'creation'>;
  readonly inscriptionPen: Pick<InscriptionPen, 'seed' | 'end'>;
  readonly stage: Pick<CanvasStage, 'surface' | 'world' | 'views' | 'eraseTargets' | 'activeScene' | 'sceneSurface' | 'placeView'>;
  /** the document changed under the press: autosave should know */
  edited(): void;
  /** the press ended: autosave and the compatibility copy should know */
  persist(): void;
  /** the stroke under the press reached the point limit and was ended: tell the user */
  strokeFull(): void;
  report(): void;
  undo(): void;
  redo(): void;
  zoomIn(): void;
  zoomOut(): void;
}

/** The sum of a stroke's segment lengths, px. */
function pathLength(stroke: Stroke): number {
  let length = 0;
  for (let i = 1; i < stroke.points.length; i += 1) {
    const a = stroke.points[i - 1]!;
    const b = stroke.points[i]!;
    length += Math.hypot(b.x - a.x, b.y - a.y);
  }
  return length;
}

type Pointer = Pick<PointerEvent, 'pointerId' | 'button' | 'isPrimary' | 'clientX' | 'clientY' | 'pressure' | 'pointerType' | 'timeStamp'> & {
  getCoalescedEvents?: () => readonly Sample[];
};

type Sample = Pick<PointerEvent, 'pointerId' | 'clientX' | 'clientY' | 'pressure' | 'pointerType' | 'timeStamp'>;

/** At most this many merged moves wait for the press they belong to. */
const laterLimit = 1024;

/**
 * Pointer, key and wheel input on the drawing surface: strokes through the
 * paint-together client, eraser and finish gestures, Move view drags,
 * undo and redo keys and wheel zoom.
 */
export class CanvasInput {
  pointerId: number | undefined = undefined;
  movePointerX: number | undefined = undefined;
  /** the eraser or finish gesture under way */
  gesture: CanvasGesture | undefined = undefined;
  /** the time of the press's last position taken, ms */
  private takenUpTo = -Infinity;
  /** merged moves that came after the move they were merged into, oldest first */
  private later: Sample[] = [];
  private readonly wheelZoom = new WheelZoom();
  // kept across gestures: the scene's pictures are read once while their size holds
  private readonly pixels = new CanvasPixels();

  constructor(private readonly canvas: InputHost) {}

  /** The world position of an event: client position less the surface corner and the world's place, over its scale. */
  position(event: Pick<PointerEvent, 'clientX' | 'clientY'>): { x: number; y: number } {
    const screen = this.screenPoint(event);
    const world = this.canvas.stage.world;
    return { x: (screen.x - world.position.x) / world.scale.x, y: (screen.y - world.position.y) / world.scale.y };
  }

  screenPoint(event: Pick<PointerEvent, 'clientX' | 'clientY'>): { x: number; y: number } {
    const rect = this.canvas.stage.surface?.getBoundingClientRect();
    return { x: event.clientX - (rect?.left ?? 0), y: event.clientY - (rect?.top ?? 0) };
  }

  /** Pen pressure, else 0.5. */
  pressure(event: Pick<PointerEvent, 'pointerType' | 'pressure'>): number {
    return event.pointerType === 'pen' && Number.isFinite(event.pressure) ? event.pressure : 0.5;
  }

  /**
   * The positions a move of the press stands for, oldest first: the moves the engine
   * merged into it where it offers them, else its own. WebKitGTK, when the page runs
   * late, merges into a move moves that came after it, even after its release and the
   * next press: only those since the last position taken up to the move's own time are
   * its, and later ones wait for the move they precede.
   */
  private movesOf(event: Pointer): Sample[] {
    const merged = [...this.later, ...(event.getCoalescedEvents?.() ?? [])].sort((a, b) => a.timeStamp - b.timeStamp);
    this.later = [];
    const since = this.takenUpTo;
    const moves: Sample[] = [];
    for (const sample of merged) {
      if (sample.pointerId !== event.pointerId || sample.timeStamp <= since) continue;
      if (sample.timeStamp <= event.timeStamp) moves.push(sample);
      else if (this.later.length < laterLimit) this.later.push(sample);
    }
    const last = moves.at(-1);
    if (!last || last.timeStamp < event.timeStamp) moves.push(event);
    this.takenUpTo = Math.max(since, event.timeStamp);
    return moves;
  }

  /**
   * A move with no press under way: WebKitGTK may have merged into it the moves
   * of a drag whose press it has not delivered yet; those wait for that press.
   */
  private keepLater(event: Pointer): void {
    for (const sample of event.getCoalescedEvents?.() ?? []) {
      if (sample.pointerId === event.pointerId && sample.timeStamp > event.timeStamp && this.later.length < laterLimit) {
        this.later.push(sample);
      }
    }
  }

  /** A press starts at `event`: positions from before it are not its. */
  private pressed(event: Pointer): void {
    this.pointerId = event.pointerId;
    this.takenUpTo = event.timeStamp;
    this.later = this.later.filter((sample) => sample.timeStamp > event.timeStamp);
    this.capture(event.pointerId);
  }

  private gesturePoint(event: Sample): GesturePoint {
    const world = this.position(event);
    const screen = this.screenPoint(event);
    return { x: world.x, y: world.y, sx: screen.x, sy: screen.y, pressure: this.pressure(event) };
  }

  private capture(pointerId: number): void {
    try {
      this.canvas.stage.surface?.setPointerCapture(pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; its release still ends the press.
    }
  }

  readonly pointerDown = (event: Pointer): void => {
    const canvas = this.canvas;
    if (event.button !== 0 || !event.isPrimary || this.pointerId !== undefined) return;
    if (canvas.navigation.moving) {
      this.pressed(event);
      this.movePointerX = event.clientX;
      const surface = canvas.stage.surface;
      if (surface) surface.style.cursor = 'grabbing';
      return;
    }
    const tools = canvas.tools;
    if ((tools.material === undefined && tools.finishing === undefined && !tools.erasing) || !canvas.together.ready) return;
    canvas.sound.unlock();
    this.pressed(event);
    canvas.document.work.touch(Date.now());
    if (tools.erasing || tools.finishing !== undefined) {
      this.gesture = new CanvasGesture(tools.erasing, this.gesturePoint(event), this.touchTargets(), this.touchScale(), this.pixels);
      canvas.report();
      return;
    }
    const material = tools.material!;
    const now = performance.now();
    const at = this.position(event);
    const seed = isLetterMaterial(material) ? canvas.inscriptionPen.seed(material, at.x, at.y, now, [...canvas.document.strokes, ...canvas.document.waiting]) : undefined;
    canvas.together.begin({
      material,
      x: at.x,
      y: at.y,
      pressure: this.pressure(event),
      startedAt: now,
      seed,
      colour: material === 'colour' ? tools.colour : undefined,
      paintStyle: tools.paintStyle,
      size: tools.brushSize,
      opacity: tools.brushOpacity,
    });
    canvas.edited();
    canvas.report();
  };

  readonly pointerMove = (event: Pointer): void => {
    const canvas = this.canvas;
    if (this.pointerId === undefined) {
      this.keepLater(event);
      return;
    }
    if (event.pointerId !== this.pointerId) return;
    if (canvas.navigation.moving) {
      if (this.movePointerX !== undefined) canvas.navigation.drag(event.clientX - this.movePointerX, canvas.stage.world.scale.x);
      this.movePointerX = event.clientX;
      canvas.stage.placeView();
      return;
    }
    canvas.document.work.touch(Date.now());
    const list = this.movesOf(event);
    if (this.gesture) {
      const targets = this.touchTargets();
      const scale = this.touchScale();
      for (const sample of list) this.gesture.moveTo(this.gesturePoint(sample), targets, scale);
      canvas.edited();
    }
    if (canvas.document.active) {
      const now = performance.now();
      for (const sample of list) {
        const at = this.position(sample);
        canvas.together.append(at.x, at.y, this.pressure(sample), Math.min(now, sample.timeStamp));
        if (canvas.document.activeFull) break;
      }
      canvas.edited();
      if (canvas.document.activeFull) {
        // Ended as if released, so it commits; the rest of the drag paints nothing.
        this.finish();
        canvas.strokeFull();
      }
    }
  };

  readonly pointerUp = (event: Pointer): void => {
    if (event.pointerId !== this.pointerId) return;
    this.pointerMove(event);
    this.finish();
  };

  readonly pointerCancel = (event: Pick<PointerEvent, 'pointerId'>): void => {
    if (event.pointerId !== this.pointerId) return;
    this.finish();
  };

  /** Ends the press under way: a Move drag, a gesture or a stroke. */
  readonly finish = (): void => {
    const canvas = this.canvas;
    const pointerId = this.pointerId;
    if (pointerId === undefined) return;
    this.pointerId = undefined;
    const surface = canvas.stage.surface;
    try {
      if (surface?.hasPointerCapture(pointerId)) surface.releasePointerCapture(pointerId);
    } catch {
      // The capture is already gone.
    }
    if (canvas.navigation.moving || this.movePointerX !== undefined) {
      this.movePointerX = undefined;
      if (surface) surface.style.cursor = '';
      canvas.report();
      return;
    }
    const world = canvas.document.world;
    const gesture = this.gesture;
    this.gesture = undefined;
    if (gesture) {
      if (gesture.erasing) {
        canvas.together.erase(gesture.strokeTargets(), gesture.sceneTargets());
      } else if (canvas.tools.finishing !== undefined) {
        if (canvas.together.paintFinish(canvas.tools.finishing, gesture.strokeTargets(), gesture.sceneTargets())) {
          canvas.sound.shimmer(world);
        }
      }
    }
    const stroke = canvas.document.active;
    if (stroke) {
      canvas.together.end();
      if (isLetterMaterial(stroke.material)) canvas.inscriptionPen.end(performance.now());
      canvas.sound.creation(world, stroke.material, pathLength(stroke), stroke.seed);
    }
    canvas.persist();
    canvas.report();
  };

  readonly keyDown = (event: KeyboardEvent): void => {
    const action = historyKey(event, document.activeElement as HTMLElement | null);
    if (!action) return;
    event.preventDefault();
    if (action === 'undo') this.canvas.undo();
    else this.canvas.redo();
  };

  readonly wheel = (event: WheelEvent): void => {
    if (event.deltaY === 0) return;
    event.preventDefault();
    if (this.pointerId !== undefined) return;
    const step = this.wheelZoom.step(event.deltaY, performance.now());
    if (step > 0) this.canvas.zoomIn();
    else if (step < 0) this.canvas.zoomOut();
  };

  /** What a touch of the gesture can reach now. */
  touchTargets(): TouchTargets {
    const canvas = this.canvas;
    const strokes = [];
    const stage = canvas.stage;
    for (const stroke of canvas.document.strokes) {
      const view = stage.views.views.get(stroke.id);
      if (view) strokes.push({ stroke, node: view.container });
    }
    const active = stage.activeScene();
    const scene = canvas.tools.erasing ? stage.eraseTargets : (active.targets() ?? []);
    return {
      strokes,
      scene,
      geometry: active.geometry,
      sceneSurface: (id) => stage.sceneSurface(id),
    };
  }

  private touchScale() {
    return { brushSize: this.canvas.tools.brushSize, worldScale: this.canvas.stage.world.scale.x };
  }

  /** Whether a press or gesture is under way. */
  get pressing(): boolean {
    return this.pointerId !== undefined;
  }
}
