// Writes letters with every lettering brush through the painting canvas, stroke by
// stroke from the glyph skeletons, and answers the canvas's picture while the hand
// letter grows, once the recognised letter has settled, or under reduced motion, for
// letterPictures.mjs; also writes one word in every style and every brush's own
// letter on one world for the contact sheets.
import { composeCreations } from '../../frontend/app/composeCreations';
import { interimViewFactory } from '../../frontend/canvas/InterimView';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import type { RecognisedLetter } from '../../frontend/creations/contract/Lettering';
import { letterGlyph } from '../../frontend/creations/lettering/glyphTables';
import { letterWidth } from '../../frontend/creations/lettering/letterStyles';
import type { LetterInscriptions } from '../../frontend/creations/lettering/Inscriptions';
import { letterMaterials } from '../../frontend/model/letterMaterials';
import type { Stroke } from '../../frontend/model/Stroke';
import type { MaterialId } from '../../frontend/model/materialIds';
import { readScene } from '../../frontend/model/readScene';
import { skyPresets } from '../../frontend/scenery/skyPresets';
import { labelTiles } from '../contactSheet';

export type SkyName = 'blank' | 'night';
export type PictureCase = 'growing' | 'settled' | 'reduced' | 'interim';

const kinds: MaterialId[] = [...letterMaterials];
const tile = { w: 320, h: 180 };
const frameMs = 16;
/** Time between pointer moves, ms, and the pause between two strokes of a letter. */
const moveMs = 16;
const liftMs = 180;
/** How long after settling a settled picture is taken: the clean letter traced, the sparkles and ring gone, ms. */
const afterSettleMs = 2600;
/** How long the page waits for the recogniser after the last stroke before it names the letter itself, ms. */
const recogniseWithinMs = 700;

const creations = composeCreations(() => undefined);
let canvas: PaintingCanvas;
let clock = 100_000;

/** What the canvas's recogniser records, which its letter views read. */
const letters = () => (canvas.inscriptions as LetterInscriptions).letters;

async function open(): Promise<void> {
  const host = document.getElementById('host')!;
  canvas = new PaintingCanvas(host, creations, () => undefined);
  await canvas.init();
  canvas.app!.ticker.stop();
  useSky('night');
}

/** A sky without scenery, so that nothing but the letters moves: the cream paper or a dark night. */
function useSky(sky: SkyName): void {
  const scene = readScene({ seed: 4, sky: skyPresets[sky], items: [] });
  if (!scene) throw new Error('the scene was refused');
  canvas.engine.scene = scene;
  canvas.afterHistory();
  canvas.stage.resize();
}

interface PenStroke {
  readonly points: readonly { x: number; y: number }[];
}

/** The pen strokes that write a letter `height` px high with its top-left at (x, y): its skeleton, a move every 8 px. */
function letterStrokes(letter: string, x: number, y: number, height: number): PenStroke[] {
  const skeleton = letterGlyph(letter) ?? [];
  const width = letterWidth(letter) * height;
  return skeleton.map((line) => {
    const points: { x: number; y: number }[] = [];
    line.forEach((p, i) => {
      const q = { x: x + p.x * width, y: y + p.y * height };
      if (i > 0) {
        const a = points[points.length - 1]!;
        const steps = Math.max(1, Math.ceil(Math.hypot(q.x - a.x, q.y - a.y) / 8));
        for (let k = 1; k < steps; k += 1) points.push({ x: a.x + ((q.x - a.x) * k) / steps, y: a.y + ((q.y - a.y) * k) / steps });
      }
      points.push(q);
    });
    return { points };
  });
}

/** A letter's strokes written one after another from `start`: each point's page time. */
interface Move {
  readonly at: number;
  readonly stroke: number;
  readonly point: number;
}

function schedule(strokes: readonly PenStroke[], start: number): { moves: Move[]; end: number } {
  const moves: Move[] = [];
  let t = start;
  strokes.forEach((s, stroke) => {
    s.points.forEach((_, point) => {
      moves.push({ at: t, stroke, point });
      t += moveMs;
    });
    t += liftMs;
  });
  return { moves, end: t - liftMs };
}

/** The window's picture with its sky, which the page otherwise shows under the transparent surface. */
function capture(x = 0, y = 0, w = canvas.app!.canvas.width, h = canvas.app!.canvas.height): HTMLCanvasElement {
  const copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
  canvas.stage.withWholePicture(() => {
    canvas.app!.render();
    copy.getContext('2d')!.drawImage(canvas.app!.canvas, x, y, w, h, 0, 0, w, h);
  });
  return copy;
}

/**
 * Writes the letter with the pen as a hand would, a frame every 16 ms, up to
 * `stopAt` (page ms) or its end; answers the strokes made and where it stopped.
 */
function write(material: MaterialId, strokes: readonly PenStroke[], start: number, seed: number, stopAt = Infinity): { made: Stroke[]; end: number } {
  const e = canvas.engine;
  const { moves, end } = schedule(strokes, start);
  const made: Stroke[] = [];
  let next = 0;
  let t = start;
  for (; t <= Math.min(stopAt, end + moveMs); t += frameMs) {
    while (next < moves.length && moves[next]!.at <= t) {
      const m = moves[next]!;
      const p = strokes[m.stroke]!.points[m.point]!;
      if (m.point === 0) made.push(e.begin({ material, x: p.x, y: p.y, pressure: 0.6, startedAt: m.at, seed }));
      else e.append(p.x, p.y, 0.6, m.at);
      if (m.point === strokes[m.stroke]!.points.length - 1) e.end();
      next += 1;
    }
    canvas.frame(t);
  }
  return { made, end: t };
}

/** Names the written letter for its strokes when the recogniser named none, so that its clean shape can still be seen. */
function nameLetter(made: readonly Stroke[], letter: string): void {
  const points = made.flatMap((s) => s.points);
  const left = Math.min(...points.map((p) => p.x));
  const top = Math.min(...points.map((p) => p.y));
  const bounds = { left, top, width: Math.max(...points.map((p) => p.x)) - left, height: Math.max(...points.map((p) => p.y)) - top };
  const ends = made.map((s) => s.startedAt + s.points[s.points.length - 1]!.time);
  const settles = Math.max(...ends) + 750;
  made.forEach((s, index) => letters().record(s, { letter, confidence: 0.8, settles, bounds, index, count: made.length }));
}

/** The group's recognised letter, waiting frames for the recogniser; named by the page when it gives none. */
function recognised(made: readonly Stroke[], letter: string, from: number): { result: RecognisedLetter; by: 'recogniser' | 'page'; t: number } {
  let t = from;
  for (; t < from + recogniseWithinMs; t += frameMs) {
    const result = letters().letter(made[0]!);
    if (result) return { result, by: 'recogniser', t };
    canvas.frame(t);
  }
  nameLetter(made, letter);
  return { result: letters().letter(made[0]!)!, by: 'page', t };
}

function drawUntil(from: number, until: number, step = frameMs): void {
  for (let t = from; t < until; t += step) canvas.frame(t);
  canvas.frame(until);
  canvas.app!.render();
}

const ownLetter = (material: MaterialId): string => material.slice(5).toUpperCase();

/** What a picture shows and who named its letter. */
export interface Picture {
  readonly png: string;
  /** The recognised letter, or none while growing. */
  readonly letter: string | undefined;
  readonly by: 'recogniser' | 'page' | undefined;
}

/**
 * A start time well after every earlier picture, where the world clock starts too: what moves
 * on it (the inks' flowing colours, flickers and glints) is the same for every picture on every run.
 */
function startWorld(): number {
  clock += 60_000;
  canvas.navigation.startedAt = clock;
  return clock;
}

/** One brush writing its own capital, at the case's moment (`laterMs` more after settling): the tile as a PNG data URL. */
function picture(material: MaterialId, which: PictureCase, laterMs = 0, sky: SkyName = 'night'): Picture {
  canvas.engine.undoAll();
  useSky(sky);
  const start = startWorld();
  const letter = ownLetter(material);
  const strokes = letterStrokes(letter, 40, 35, 110);
  if (which === 'interim') {
    const views = strokes.map((s, i) => {
      const points = s.points.map((p, k) => ({ ...p, time: k * moveMs, pressure: 0.6, speed: 0.4, distance: 0 }));
      return interimViewFactory(creations.registry[material].colour)({ id: i + 1, material, author: 'local', serial: i + 1, recipe: 1, seed: 5, startedAt: start, points });
    });
    drawUntil(start, start + 100);
    for (const view of views) {
      (canvas.stage.content ?? canvas.app!.stage).addChild(view.container);
      view.update(start + 60_000, 60, false);
    }
    canvas.app!.render();
    const shot = capture(0, 0, tile.w, tile.h).toDataURL('image/png');
    for (const view of views) view.destroy();
    return { png: shot, letter: undefined, by: undefined };
  }
  const { moves } = schedule(strokes, start);
  if (which === 'growing') {
    // Part way through the last stroke, its pen still down.
    const lastStroke = strokes.length - 1;
    const ofLast = moves.filter((m) => m.stroke === lastStroke);
    const stopAt = ofLast[Math.floor(ofLast.length * 0.6)]!.at;
    write(material, strokes, start, 77, stopAt);
    canvas.app!.render();
    const shot = capture(0, 0, tile.w, tile.h).toDataURL('image/png');
    canvas.engine.cancel();
    return { png: shot, letter: undefined, by: undefined };
  }
  const { made, end } = write(material, strokes, start, 77);
  const found = recognised(made, letter, end);
  drawUntil(found.t, found.result.settles + afterSettleMs + laterMs, 50);
  return { png: capture(0, 0, tile.w, tile.h).toDataURL('image/png'), letter: found.result.letter, by: found.by };
}

/** Every brush on one world, each writing `word` (or its own capital) in a tile labelled with its id. */
function sheet(word: string | undefined, sky: SkyName = 'night'): { png: string; recognised: number; letters: number } {
  canvas.engine.undoAll();
  useSky(sky);
  const start = startWorld();
  const cols = 4;
  const e = canvas.engine;
  const groups: { made: Stroke[]; letter: string }[] = [];
  let seed = 1000;
  let t = start;
  kinds.forEach((kind, i) => {
    const text = word ?? ownLetter(kind);
    const height = word ? 58 : 110;
    let x = (i % cols) * tile.w + (word ? 18 : 110);
    const y = Math.floor(i / cols) * tile.h + (word ? 70 : 40);
    for (const letter of text) {
      const strokes = letterStrokes(letter, x, y, height);
      const made: Stroke[] = [];
      seed += 1;
      for (const s of strokes) {
        const [first, ...rest] = s.points;
        made.push(e.begin({ material: kind, x: first!.x, y: first!.y, pressure: 0.6, startedAt: t, seed }));
        rest.forEach((p, k) => e.append(p.x, p.y, 0.6, t + (k + 1) * moveMs));
        e.end();
        t += (rest.length + 1) * moveMs + liftMs;
      }
      groups.push({ made, letter });
      x += letterWidth(letter) * height + 0.22 * height;
    }
  });
  // The recogniser takes two letters a frame.
  let now = t;
  for (let k = 0; k < groups.length; k += 1, now += frameMs) canvas.frame(now);
  let recognisedCount = 0;
  for (const group of groups) {
    if (letters().letter(group.made[0]!)?.letter.toUpperCase() === group.letter) recognisedCount += 1;
    else if (!letters().letter(group.made[0]!)) nameLetter(group.made, group.letter);
  }
  const settles = Math.max(now, ...groups.map((g) => letters().letter(g.made[0]!)?.settles ?? 0));
  drawUntil(now, settles + afterSettleMs, 100);
  const shot = capture();
  labelTiles(shot, kinds, { cols, ...tile }, 'rgba(255,255,255,0.15)');
  return { png: shot.toDataURL('image/png'), recognised: recognisedCount, letters: groups.length };
}

const page = window as unknown as {
  letterPicture?: typeof picture;
  letterSheet?: typeof sheet;
  letterKinds?: string[];
  letterError?: string;
};
open()
  .then(() => {
    page.letterKinds = kinds;
    page.letterPicture = picture;
    page.letterSheet = sheet;
  })
  .catch((error: unknown) => {
    page.letterError = String(error);
  });
