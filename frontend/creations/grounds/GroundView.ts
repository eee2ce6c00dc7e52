import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { finalElapsedMs } from './groundScheme';
import { HeldTiles } from './HeldTiles';
import type { ItemPages } from './ItemPages';

/**
 * A Graphics with nothing drawn still measures as the point (0, 0); hidden,
 * it adds nothing to the view's bounds. `node`: the shape or its own group.
 */
function showWhenDrawn(g: Graphics, node: Container): void {
  const box = g.context.bounds;
  node.visible = box.width > 0 || box.height > 0;
}

/** What every ground layout says about its timing. */
export interface GroundTiming {
  /** Elapsed stroke ms after which the still parts no longer change. */
  readonly settlesAt: number;
}

/** What a kind draws with in one frame. */
export interface GroundFrame {
  /** Elapsed stroke ms, the final time under reduced motion for kinds shown complete at once. */
  readonly e: number;
  /** Elapsed seconds that drive the living touches; 0 under reduced motion. */
  readonly s: number;
  readonly reduced: boolean;
  /** World time, s. */
  readonly world: number;
}

/**
 * The scheme every ground, wood and stone shares: the layout is rebuilt when
 * the point count changes; the still parts are drawn every frame while they
 * grow, then once more when the wetness, the reduced-motion flag or the
 * layout changes, and are otherwise kept as one cached picture; the living
 * touches (glints, motes, drips) are drawn on a layer of their own while the
 * stroke grows. Once settled with motion, a kind that builds its touches once
 * as display objects (`buildTouches`) only moves them (`moveTouches`), so a
 * settled stroke draws nothing per frame; the others redraw their touches once
 * per `liveStepMs` (slow touches need no more).
 */
export abstract class GroundView<Layout extends GroundTiming> implements CreationView {
  readonly container = new Container();
  /** Everything a ground draws stays this close to its stroke, px; its picture is a function of time. */
  readonly reach: number = 140;
  protected readonly still = new Graphics();
  protected readonly live = new Graphics();
  /**
   * While growing, the still parts are a render group of their own, so their
   * redrawing leaves the canvas's layer alone; once settled they join the
   * layer's group and are packed with the other strokes' still parts.
   */
  private readonly stillNode = new Container({ isRenderGroup: true });
  /** Once settled, `still` and the shapes a kind asks for show as held tiles along the stroke instead of their shapes. */
  private readonly stillTiles = new HeldTiles();
  private readonly heldShapes: { g: Graphics; tiles: HeldTiles }[] = [];
  private readonly itemPages: ItemPages<unknown>[] = [];
  /** The living touches are redrawn alone in a render group of their own. */
  private readonly liveLayer = new Container({ isRenderGroup: true });
  /** The settled living touches, built once by the kind and moved by their transforms and alphas. */
  protected readonly touches = new Container();
  /** Whether `touches` holds the settled touches of the still parts drawn. */
  private touchesBuilt = false;
  /** The frame handed to `moveTouches`, reused so that a settled frame allocates nothing. */
  private readonly settledFrame = { e: 0, s: 0, reduced: false, world: 0 };
  protected layout: Layout;
  private pointCount: number;
  private drawnEnv = -1;
  private drawnReduced: boolean | undefined;
  private drawnPoints = -1;
  private stillStepKey = Number.NaN;
  private settled = false;
  private liveStep = Number.NaN;
  private envVersion = 0;
  protected env: Environment | undefined;
  /** Whether the kind shows every item fully grown from the first frame under reduced motion. */
  protected finalWhenReduced = true;
  /** Whether the kind has living touches at all. */
  protected moves = true;
  /** How often the living touches are redrawn, ms. */
  protected liveStepMs = 50;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.stillNode.addChild(this.still, this.stillTiles.node);
    this.liveLayer.addChild(this.live, this.touches);
    this.container.addChild(this.stillNode, this.liveLayer);
    this.liveLayer.visible = false;
  }

  environment(env: Environment): void {
    this.env = env;
    this.envVersion += 1;
  }

  /** Goes up with every environment received. */
  protected get environmentVersion(): number {
    return this.envVersion;
  }

  /** The moisture at a world point, 0 to 1; 0 before any environment. */
  protected wet(x: number, y: number): number {
    return this.env ? clamp(this.env.moisture(x, y)) : 0;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const elapsed = strokeTime - this.stroke.startedAt;
    this.followHeld();
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = this.build(this.stroke);
      this.settled = false;
    }
    const e = reducedMotion && this.finalWhenReduced ? finalElapsedMs : elapsed;
    const keyChanged = this.envVersion !== this.drawnEnv || reducedMotion !== this.drawnReduced || this.pointCount !== this.drawnPoints;
    if (this.settled && !keyChanged && !reducedMotion && this.touchesBuilt) {
      // The settled path: the touches built once move to this frame, and nothing is drawn or made.
      const now = this.settledFrame;
      now.e = elapsed;
      now.s = elapsed / 1000;
      now.reduced = false;
      now.world = worldTime;
      this.moveTouches(now);
      return;
    }
    const frame: GroundFrame = { e, s: reducedMotion ? 0 : elapsed / 1000, reduced: reducedMotion, world: worldTime };
    const stepKey = this.stillStep(e);
    let drawn = false;
    if ((!this.settled && stepKey !== this.stillStepKey) || keyChanged) {
      this.stillStepKey = stepKey;
      // Held tiles must not be inside the node while it is a render group of its own.
      this.stillTiles.drop();
      this.dropHeldShapes();
      for (const pages of this.itemPages) pages.part();
      this.stillNode.isRenderGroup = true;
      this.still.clear();
      this.drawStill(frame);
      showWhenDrawn(this.still, this.still);
      this.drawnEnv = this.envVersion;
      this.drawnReduced = reducedMotion;
      this.drawnPoints = this.pointCount;
      this.settled = e >= this.settlesAt();
      drawn = true;
      this.liveStep = Number.NaN;
      this.dropTouches();
    }
    if (this.settled) this.stillNode.isRenderGroup = false;
    if (drawn && this.settled) {
      for (const pages of this.itemPages) pages.join();
      if (this.still.visible) {
        this.stillTiles.hold(this.still.context);
        this.still.visible = this.stillTiles.count === 0;
      }
      for (const { g, tiles } of this.heldShapes) {
        if (!g.visible) continue;
        tiles.hold(g.context);
        tiles.node.alpha = g.alpha;
        g.visible = tiles.count === 0;
      }
    }
    if (!this.moves) return;
    if (this.settled && !reducedMotion && this.buildTouches(frame)) {
      this.touchesBuilt = true;
      this.live.clear();
      this.live.visible = false;
      this.touches.visible = true;
      this.liveLayer.visible = true;
      this.moveTouches(frame);
      return;
    }
    const step = reducedMotion ? -1 : Math.floor(elapsed / this.liveStepMs);
    // While the still parts grow, the living touches follow them every frame.
    if (this.settled && step === this.liveStep) return;
    this.liveStep = step;
    this.live.clear();
    // Once settled the touches are drawn at their step's time, so the picture is a function of time alone.
    const at = this.settled && !reducedMotion ? step * this.liveStepMs : elapsed;
    this.drawLive(at === elapsed ? frame : { ...frame, e: at, s: at / 1000 });
    showWhenDrawn(this.live, this.liveLayer);
  }

  /** Keeps the held tiles at the scale they are seen at, and drawn directly once inside a filter or a mask; allocates nothing. */
  protected followHeld(): void {
    this.stillTiles.follow();
    for (let i = 0; i < this.heldShapes.length; i += 1) this.heldShapes[i]!.tiles.follow();
  }

  /** Shows the held shapes drawn directly again, before they are redrawn. */
  private dropHeldShapes(): void {
    for (const { g, tiles } of this.heldShapes) {
      if (tiles.count === 0) continue;
      tiles.drop();
      g.visible = true;
    }
  }

  /**
   * Keeps a Graphics of still parts that the kind redraws in `drawStill`
   * (already in its place) as held tiles once the stroke settles, at the
   * alpha it has then, drawn directly again whenever it is redrawn.
   */
  protected holdWhenSettled(g: Graphics): void {
    const tiles = new HeldTiles();
    g.parent!.addChildAt(tiles.node, g.parent!.getChildIndex(g) + 1);
    this.heldShapes.push({ g, tiles });
  }

  /** Destroys the settled touches, so that the touches are drawn on `live` again. */
  private dropTouches(): void {
    if (!this.touchesBuilt) return;
    this.touchesBuilt = false;
    for (const child of this.touches.removeChildren()) child.destroy({ children: true });
    this.touches.visible = false;
    this.live.visible = true;
  }

  /**
   * Builds the settled living touches once into `touches` as display objects
   * that move by their transforms and alphas; false for a kind that draws its
   * touches on `live`. Called once the stroke has settled with motion.
   */
  protected buildTouches(_frame: GroundFrame): boolean {
    return false;
  }

  /** Moves the touches built once to the frame; it runs every settled frame, so it allocates nothing. */
  protected moveTouches(_frame: GroundFrame): void {}

  /** A settled stroke holds still when it has no living touches or motion is reduced. */
  resting(): boolean {
    return this.settled && (!this.moves || this.liveStep === -1);
  }

  /** Whether the still parts have stopped changing. */
  get isSettled(): boolean {
    return this.settled;
  }

  /** Elapsed ms after which the still parts no longer change. */
  protected settlesAt(): number {
    return this.layout.settlesAt;
  }

  /** The still parts are redrawn while growing whenever this changes: every frame unless a kind steps its slow changes. */
  protected stillStep(e: number): number {
    return e;
  }

  /** Adds a node of still parts beneath `still`, for a kind that draws them in parts of its own. */
  protected addStillNode(node: Container): void {
    this.stillNode.addChildAt(node, 0);
  }

  /**
   * Adds a node of still parts beneath the others that keeps some of them as
   * held pictures: a render group of its own that stays one, since a held
   * picture must not be inside a node that stops being one. `above`: above
   * the other still parts instead.
   */
  protected addHeldNode(node: Container, above = false): void {
    node.isRenderGroup = true;
    this.container.addChildAt(node, above ? this.container.getChildIndex(this.stillNode) + 1 : 0);
  }

  /**
   * Adds item pages as a held node (`addHeldNode`); once the stroke settles
   * they join the batch of the canvas's layer, parted again to be redrawn.
   */
  protected addItemPages<Item>(pages: ItemPages<Item>, above = false): void {
    this.addHeldNode(pages.node, above);
    this.itemPages.push(pages as ItemPages<unknown>);
  }

  /** Adds a node of still parts above `still`, for parts that fade by their alpha. */
  protected addStillTop(node: Container): void {
    this.stillNode.addChild(node);
  }

  /** Draws the still parts into `still`. */
  protected abstract drawStill(frame: GroundFrame): void;

  /** Draws the living touches into `live`. */
  protected drawLive(_frame: GroundFrame): void {}

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
