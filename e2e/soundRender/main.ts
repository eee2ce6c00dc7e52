// Renders the sound engine's voices, figures and music lanes on offline audio
// contexts and reports what the renders hold; draws each render's waveform.
import type { Stroke, StrokePoint } from '../../frontend/model/Stroke';
import { groundKinds } from '../../frontend/creations/grounds/groundKinds';
import { creationFigure } from '../../frontend/sound/creationFigure';
import { drumVoice } from '../../frontend/sound/instruments';
import { letterFigure } from '../../frontend/sound/letterFigure';
import { MusicLanes } from '../../frontend/sound/MusicLanes';
import { SoundEngine } from '../../frontend/sound/SoundEngine';
import type { SoundRoom } from '../../frontend/sound/soundRoom';
import { strokePhrase } from '../../frontend/sound/strokePhrase';
import { bellVoice, pluckVoice } from '../../frontend/sound/voices';

interface Check {
  readonly name: string;
  readonly ok: boolean;
  readonly detail: string;
}

declare global {
  interface Window {
    soundChecks?: readonly Check[];
    soundError?: string;
  }
}

const rate = 44100;
const checks: Check[] = [];
const check = (name: string, ok: boolean, detail: unknown = '') => checks.push({ name, ok, detail: ok ? '' : String(detail) });
const drawn: { label: string; data: Float32Array }[] = [];

function offline(seconds: number): OfflineAudioContext {
  return new OfflineAudioContext(2, Math.ceil(seconds * rate), rate);
}

/** A room without reverb straight into the destination. */
function dryRoom(ctx: BaseAudioContext): SoundRoom {
  const wet = ctx.createGain();
  wet.gain.value = 0;
  return { dry: ctx.destination, wet };
}

async function render(ctx: OfflineAudioContext, label: string): Promise<Float32Array> {
  const buffer = await ctx.startRendering();
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  const mono = new Float32Array(left.length);
  for (let i = 0; i < mono.length; i += 1) mono[i] = Math.max(Math.abs(left[i]!), Math.abs(right[i]!));
  drawn.push({ label, data: mono });
  return mono;
}

const firstAbove = (data: Float32Array, level: number) => data.findIndex((v) => v > level);
const peak = (data: Float32Array, from = 0, to = data.length) => {
  let m = 0;
  for (let i = Math.max(0, from); i < Math.min(to, data.length); i += 1) m = Math.max(m, data[i]!);
  return m;
};
/** The largest sample difference of two renders. */
const difference = (a: Float32Array, b: Float32Array) => {
  if (a.length !== b.length) return Infinity;
  let d = 0;
  for (let i = 0; i < a.length; i += 1) d = Math.max(d, Math.abs(a[i]! - b[i]!));
  return d;
};
// The renderer's float arithmetic may differ in the last bits between renders.
const same = (a: Float32Array, b: Float32Array) => difference(a, b) < 1e-6;
const differs = (a: Float32Array, b: Float32Array) => difference(a, b) > 1e-3;

function soundStroke(material: Stroke['material'], seed: number): Stroke {
  const points: StrokePoint[] = Array.from({ length: 20 }, (_, i) => ({
    x: 100 + i * 30,
    y: 300 - (i % 7) * 20,
    time: i * 90,
    pressure: 0.3 + (i % 3) * 0.3,
    speed: 0.5,
    distance: i * 30,
  }));
  return { id: seed, material, author: 'local', serial: 1, recipe: 1, seed, startedAt: 0, points };
}

/** The engine on an offline context; it reads as running so that the music lanes play. */
function runningView(ctx: OfflineAudioContext): AudioContext {
  return new Proxy(ctx, {
    get(target, key) {
      if (key === 'state') return 'running';
      const value = Reflect.get(target, key, target) as unknown;
      return typeof value === 'function' ? (value as (...a: unknown[]) => unknown).bind(target) : value;
    },
  }) as unknown as AudioContext;
}

/** Drives the lanes as frames would, every 50 ms of the render. */
async function renderLane(stroke: Stroke, seconds: number, label: string): Promise<Float32Array> {
  const ctx = offline(seconds);
  const view = runningView(ctx);
  const lanes = new MusicLanes(view, ctx.destination);
  const frameS = 0.05;
  lanes.update('blank', [stroke], undefined, 0);
  for (let t = frameS; t < seconds - frameS / 2; t += frameS) {
    const at = Math.round(t * 1000) / 1000;
    void ctx.suspend(at).then(() => {
      lanes.update('blank', [stroke], undefined, at * 1000);
      void ctx.resume();
    });
  }
  return render(ctx, label);
}

async function run(): Promise<void> {
  // One-shots start 0.03 s after the audio clock, and the arrival chime dies away into silence.
  {
    const ctx = offline(6.5);
    const engine = new SoundEngine({ createContext: () => runningView(ctx), hidden: () => false });
    engine.arrive('island');
    const data = await render(ctx, 'arrival chime, island');
    // The compressor looks 6 ms ahead, so the chime leaves it that much later.
    const onset = firstAbove(data, 1e-4) / rate;
    check('a one-shot starts 0.03 s after the audio clock', onset >= 0.036 && onset < 0.04, onset);
    const top = peak(data);
    check('the arrival chime peaks at an audible, unclipped level', top > 0.05 && top < 1, top);
    const tail = peak(data, 5.8 * rate);
    check('the arrival chime ends in silence', tail < 1e-3, tail);
  }

  // Volume 0: the engine makes no context and plays nothing.
  {
    let made = 0;
    const engine = new SoundEngine({ createContext: () => ((made += 1), runningView(offline(1))) });
    engine.setVolume(0);
    engine.unlock();
    engine.arrive('island');
    engine.creation('island', 'diamond', 800, 3);
    check('volume 0 makes no audio context', made === 0, made);
  }

  // Voice levels: a bell at level 1 and a wood pluck, dry.
  {
    const ctx = offline(2);
    bellVoice(ctx, dryRoom(ctx), 440, 0.5, { level: 1, decay: 1.5, bright: 0.5 });
    const data = await render(ctx, 'bell 440 Hz at 0.5 s');
    const before = peak(data, 0, 0.5 * rate - 1);
    const top = peak(data);
    check('a bell is silent before its start', before === 0, before);
    // Base gain 0.12 times the partials' amplitudes (1 + 0.11 + 0.035 + 0.5) at most.
    check('a bell peaks between the base gain and the sum of its partials', top > 0.12 && top <= 0.12 * 1.645 + 1e-3, top);
    check('a bell has died away by its decay', peak(data, Math.ceil(2 * rate) - 200) < 1e-3, peak(data, Math.ceil(2 * rate) - 200));
  }
  {
    const ctx = offline(1);
    pluckVoice(ctx, dryRoom(ctx), 330, 0.1, { kind: 'wood', level: 1 });
    const data = await render(ctx, 'wood pluck 330 Hz');
    const top = peak(data);
    check("a wood pluck peaks below 0.9 of its partials' sum", top > 0.03 && top <= 0.12 * 0.9 * 1.43 + 1e-3, top);
    check('a wood pluck is silent after its release', peak(data, 0.6 * rate) < 1e-3, peak(data, 0.6 * rate));
  }

  // Seeded sounds render identically; other seeds differ.
  {
    const drum = async (seed: number) => {
      const ctx = offline(0.5);
      drumVoice(ctx, dryRoom(ctx), 'snare', 200, 0.05, 0.2, 1, 0, seed);
      return render(ctx, `snare, seed ${seed}`);
    };
    const [a, b, c] = [await drum(17), await drum(17), await drum(18)];
    check('two snares of one seed render the same', same(a, b), difference(a, b));
    check('snares of two seeds differ', differs(a, c), difference(a, c));
    const figure = async (seed: number, variant: number) => {
      const ctx = offline(2.5);
      creationFigure(groundKinds, ctx, dryRoom(ctx), 'night', 'crystals', 0.03, 1, seed, variant);
      return render(ctx, `crystals, seed ${seed} variant ${variant}`);
    };
    const [f1, f2, f3] = [await figure(5, 2), await figure(5, 2), await figure(5, 3)];
    check('a plucked figure renders the same for the same seed and variant', same(f1, f2), difference(f1, f2));
    check('the next variant of a figure sounds different', differs(f1, f3), difference(f1, f3));
    const letter = async (seed: number) => {
      const ctx = offline(2);
      letterFigure(ctx, dryRoom(ctx), 'dawn', 'text-c', 0.03, 0.8, seed, 1);
      return render(ctx, `letter c, seed ${seed}`);
    };
    const [l1, l2] = [await letter(9), await letter(9)];
    check('a plucked letter renders the same for the same seed', same(l1, l2), difference(l1, l2));
    check('a letter figure sounds', peak(l1) > 0.02, peak(l1));
  }

  // A sound stroke's lane plays through its short length and its gate closes at the phrase's end.
  {
    const stroke = soundStroke('sound-kick-short', 23);
    const phrase = strokePhrase(stroke);
    const data = await renderLane(stroke, 6, 'kick stroke, short');
    check('a short phrase lasts 5 s', phrase.duration === 5, phrase.duration);
    const first = firstAbove(data, 1e-4) / rate;
    check("the lane's first note sounds at the start", first < 0.1, first);
    check('the lane sounds until near its end', peak(data, 4 * rate, 4.975 * rate) > 0.01, peak(data, 4 * rate, 4.975 * rate));
    const after = peak(data, 5 * rate + 64);
    check("the lane gate reaches 0 at the phrase's end", after === 0, after);
    const again = await renderLane(soundStroke('sound-kick-short', 23), 6, 'kick stroke again');
    check('a drum stroke renders the same again', same(data, again), difference(data, again));
  }
}

function drawWaves(): void {
  const canvas = document.getElementById('waves') as HTMLCanvasElement;
  const g = canvas.getContext('2d')!;
  const rowH = canvas.height / Math.max(1, drawn.length);
  g.font = '12px sans-serif';
  drawn.forEach(({ label, data }, row) => {
    const mid = row * rowH + rowH / 2;
    g.fillStyle = row % 2 ? '#f4f1ea' : '#ffffff';
    g.fillRect(0, row * rowH, canvas.width, rowH);
    g.fillStyle = '#5b6fa8';
    const per = data.length / canvas.width;
    for (let x = 0; x < canvas.width; x += 1) {
      const top = peak(data, Math.floor(x * per), Math.floor((x + 1) * per));
      const h = Math.min(rowH / 2 - 2, top * rowH * 2);
      g.fillRect(x, mid - h, 1, 2 * h || 1);
    }
    g.fillStyle = '#222';
    g.fillText(label, 6, row * rowH + 14);
  });
}

run()
  .then(() => {
    drawWaves();
    window.soundChecks = checks;
  })
  .catch((error: unknown) => {
    window.soundError = error instanceof Error ? (error.stack ?? error.message) : String(error);
  });
