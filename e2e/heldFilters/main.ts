// Held parts painted under the canvas's filters (the dark sky's moonlight, a
// mood's grade, both), for the check that they are held there and show the
// picture they show when drawn directly. heldFilters.mjs drives it.
import type { Container } from 'pixi.js';
import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import type { MaterialId } from '../../frontend/model/materialIds';
import type { MoodId } from '../../frontend/model/moodIds';
import { skyPresets } from '../../frontend/scenery/skyPresets';

/** Kinds whose settled parts are held: trees and plants. */
const kinds: readonly MaterialId[] = ['oak', 'pine', 'willow', 'flowers', 'roses', 'bushes', 'ferns', 'sunflowers', 'moss', 'grass'];
/** A pixel differs when a channel is off by more than this, of 255. */
const noise = 16;

declare global {
  interface Window {
    held?: { picture(sky: 'night' | 'meadow', mood: MoodId | null): Promise<HeldPictureReport> };
  }
}

/** What one world's picture showed: held parts, the vertices each render drew, and how far the held pictures are from the direct one. */
export interface HeldPictureReport {
  readonly held: number;
  /** vertices drawn by the render that redraws every held texture, by the next one, and with nothing held */
  readonly vertices: { readonly redrawn: number; readonly held: number; readonly direct: number };
  /** pixels of the render that redraws the held textures that differ from the next render's, which only draws their quads */
  readonly redrawnOff: number;
  /** the held picture against the direct one: pixels that differ, the 8 px blocks whose mean colour differs by more than 12 levels, the most a block's does */
  readonly againstDirect: { readonly pixels: number; readonly blocks: number; readonly worstBlock: number };
  /** pixels the creations change on the bare world: the picture is there */
  readonly shown: number;
  readonly shots: { readonly redrawn: string; readonly direct: string };
}

function cachedUnder(root: Container, into: Container[] = []): Container[] {
  if (root.isCachedAsTexture) into.push(root);
  for (const child of root.children) cachedUnder(child, into);
  return into;
}

function differing(a: Uint8ClampedArray, b: Uint8ClampedArray): number {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    let off = 0;
    for (let c = i; c < i + 3; c += 1) off = Math.max(off, Math.abs(a[c]! - b[c]!));
    if (off > noise) count += 1;
  }
  return count;
}

/** Side of the blocks whose mean colours are compared, px. */
const block = 8;
/** A block differs when its mean colour is off by more than this, of 255. */
const blockNoise = 12;

/**
 * The blocks of two pictures whose mean colour differs by more than `blockNoise`,
 * and the most one does: a held texture resamples edges and thin lines, which
 * moves pixels but hardly a block's mean, while a part drawn misplaced, without
 * a filter or not at all moves whole blocks.
 */
function blocksOff(a: Uint8ClampedArray, b: Uint8ClampedArray, width: number, height: number): { blocks: number; worst: number } {
  let blocks = 0;
  let worst = 0;
  for (let by = 0; by + block <= height; by += block) {
    for (let bx = 0; bx + block <= width; bx += block) {
      let off = 0;
      for (let c = 0; c < 3; c += 1) {
        let sum = 0;
        for (let y = by; y < by + block; y += 1) for (let x = bx; x < bx + block; x += 1) sum += a[(y * width + x) * 4 + c]! - b[(y * width + x) * 4 + c]!;
        off = Math.max(off, Math.abs(sum) / (block * block));
      }
      if (off > blockNoise) blocks += 1;
      worst = Math.max(worst, off);
    }
  }
  return { blocks, worst };
}

/** Paints the kinds on a canvas of its own on `sky` under `mood`, settles them and compares their held pictures with the direct one. */
async function picture(sky: 'night' | 'meadow', mood: MoodId | null): Promise<HeldPictureReport> {
  const host = document.getElementById('host')!;
  const canvas = new PaintingCanvas(
    host,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  try {
    return paintAndCompare(canvas, sky, mood);
  } finally {
    canvas.destroy();
    host.replaceChildren();
  }
}

function paintAndCompare(canvas: PaintingCanvas, sky: 'night' | 'meadow', mood: MoodId | null): HeldPictureReport {
  const app = canvas.app!;
  app.ticker.stop();
  const gl = (app.renderer as unknown as { gl: WebGL2RenderingContext }).gl;

  /** Renders once, counting the vertices its draws send, and answers the picture with its sky. */
  const render = (): { pixels: Uint8ClampedArray; vertices: number; url: string } => {
    let vertices = 0;
    const { drawElements, drawArrays } = gl;
    gl.drawElements = (mode, count, type, offset) => {
      vertices += count;
      drawElements.call(gl, mode, count, type, offset);
    };
    gl.drawArrays = (mode, first, count) => {
      vertices += count;
      drawArrays.call(gl, mode, first, count);
    };
    const copy = document.createElement('canvas');
    copy.width = app.canvas.width;
    copy.height = app.canvas.height;
    const g = copy.getContext('2d')!;
    try {
      canvas.stage.withWholePicture(() => {
        app.render();
        g.drawImage(app.canvas, 0, 0);
      });
    } finally {
      gl.drawElements = drawElements;
      gl.drawArrays = drawArrays;
    }
    return { pixels: g.getImageData(0, 0, copy.width, copy.height).data, vertices, url: copy.toDataURL('image/png') };
  };

  const e = canvas.engine;
  e.scene = { seed: 4, sky: skyPresets[sky], items: [] };
  if (mood) canvas.setMood(mood);
  canvas.stage.resize();
  const t0 = 100_000;
  kinds.forEach((material, i) => {
    const x = 40 + (i % 5) * 180;
    const y = 200 + Math.floor(i / 5) * 280;
    e.begin({ material, x, y, pressure: 0.6, startedAt: t0, seed: 5 + i });
    for (let p = 1; p <= 24; p += 1) e.append(x + p * 6, y + Math.sin(p / 5) * 12, 0.6, t0 + p * 16);
    e.end();
  });
  // grown and settled, a frame drawn now and then as the window draws them
  for (let t = t0; t <= t0 + 10_000; t += 100) {
    canvas.frame(t);
    if (t % 1000 === 0) app.render();
  }
  canvas.frame(t0 + 10_000);
  app.render();
  const cached = cachedUnder(canvas.stage.creations);
  // every held picture is drawn into its texture again in the render that is compared
  for (const node of cached) node.updateCacheTexture();
  const redrawn = render();
  const held = render();
  for (const node of cached) node.cacheAsTexture(false);
  const direct = render();
  const off = blocksOff(held.pixels, direct.pixels, app.canvas.width, app.canvas.height);
  canvas.stage.creations.visible = false;
  const bare = render();
  return {
    held: cached.length,
    vertices: { redrawn: redrawn.vertices, held: held.vertices, direct: direct.vertices },
    redrawnOff: differing(redrawn.pixels, held.pixels),
    againstDirect: { pixels: differing(held.pixels, direct.pixels), blocks: off.blocks, worstBlock: off.worst },
    shown: differing(direct.pixels, bare.pixels),
    shots: { redrawn: redrawn.url, direct: direct.url },
  };
}

window.held = { picture };
