import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { originalStroke } from '../contract/originalStroke';
import { soundStrokeLayout, type SoundStrokeLayout } from './soundStrokeLayout';
import type { PhraseNote, StrokeSounds } from './StrokeSounds';

/** The ink of a sound without a colour of its own. */
export const defaultSoundColour = 0xbca8ed;
const toneCoreColour = 0xf4eaff;
const flashCoreColour = 0xfffaf0;
/** The flash every glyph shows under reduced motion. */
export const reducedFlash = 0.25;
/** A flash fades over the note's duration, but never quicker than this, s. */
const minFlashS = 0.15;
/** A rhythm's ring widens for this long after each hit, s, by `ringWidenPx` a second. */
const ringWidenS = 0.4;
const ringWidenPx = 22;
/** Half the angle each of a tone's sound-wave arcs spans, radians. */
const arcHalfSpan = 0.6;
/** The largest glyph (a widening ring, a stem) reaches this far from its note, px. */
const glyphReachPx = 36;

const positiveMod = (a: number, b: number) => ((a % b) + b) % b;

/**
 * A sound brush's stroke: a thin line in the sound's colour and one glyph per
 * note of the phrase heard, each flashing at its note's onset. Updated with
 * the page clock; the timing comes from the painted stroke's sound start.
 */
export class SoundStrokeView implements CreationView {
  readonly container = new Container();
  readonly reach = glyphReachPx;
  private readonly line = new Graphics();
  private readonly glyphs = new Graphics();
  private readonly layouts: CreationLayout<SoundStrokeLayout>;
  private readonly colour: number;
  /** What the held picture was drawn for; undefined while it keeps changing. */
  private heldFor: string | undefined;

  constructor(
    private readonly stroke: Stroke,
    private readonly sounds: StrokeSounds,
  ) {
    this.layouts = new CreationLayout((s) => soundStrokeLayout(s, sounds));
    this.colour = sounds.colour(stroke.material) ?? defaultSoundColour;
    this.container.addChild(this.line, this.glyphs);
  }

  update(now: number, _worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    if (changed) {
      this.heldFor = undefined;
      this.drawLine(layout);
    }
    const { phrase } = layout;
    const bornMs = now - this.stroke.startedAt;
    const s = (now - this.sounds.soundStart(originalStroke(this.stroke))) / 1000;
    const playing = s >= 0 && s < phrase.duration;
    const allBorn = phrase.notes.every((note) => note.bornAt <= bornMs);
    // Without motion, or once the phrase is over, the glyphs stand still until that changes.
    const still = allBorn && (reducedMotion || !playing) ? `${reducedMotion}` : undefined;
    if (still !== undefined && still === this.heldFor) return;
    this.heldFor = still;
    const loop = positiveMod(Math.min(s, phrase.duration), phrase.period);
    const g = this.glyphs;
    g.clear();
    const last = phrase.notes.length - 1;
    phrase.notes.forEach((note, i) => {
      if (note.bornAt > bornMs) return;
      let sinceOnset = phrase.period;
      if (playing) {
        sinceOnset = positiveMod(loop - note.offset, phrase.period);
        const ending = phrase.ending;
        if (i === last && ending && s >= ending.offset) sinceOnset = Math.min(sinceOnset, s - ending.offset);
      }
      const flash = reducedMotion ? reducedFlash : playing ? Math.max(0, 1 - sinceOnset / Math.max(minFlashS, note.duration)) : 0;
      const breath = playing && !reducedMotion ? 2 * Math.sin(3 * s + 2 * note.offset) : 0;
      const widen = !reducedMotion && sinceOnset < ringWidenS ? ringWidenPx * sinceOnset : 0;
      this.drawGlyph(g, phrase.kind, note, flash, breath, widen);
    });
  }

  private drawLine(layout: SoundStrokeLayout): void {
    const g = this.line;
    g.clear();
    const [first, ...rest] = layout.line;
    if (!first || rest.length === 0) return;
    g.moveTo(first.x, first.y);
    for (const p of rest) g.lineTo(p.x, p.y);
    g.stroke({ width: 2.5, color: this.colour, alpha: 0.5, cap: 'round', join: 'round' });
  }

  private drawGlyph(g: Graphics, kind: 'tone' | 'melody' | 'rhythm', note: PhraseNote, flash: number, breath: number, widen: number): void {
    const c = this.colour;
    const { x, y } = note;
    const p = 3 + 3 * note.level;
    g.circle(x, y, p * (2 + flash)).fill({ color: c, alpha: 0.07 + 0.13 * flash });
    if (kind === 'rhythm') {
      g.circle(x, y, p).fill({ color: c, alpha: 0.8 });
      g.circle(x, y, p + 3 + widen).stroke({ width: 1.1, color: c, alpha: 0.3 + 0.4 * flash });
    } else if (kind === 'melody') {
      g.ellipse(x, y, p + 1, 0.68 * p).fill({ color: c, alpha: 0.9 });
      const stemX = x + p + 1;
      g.moveTo(stemX, y)
        .lineTo(stemX, y - (15 + 5 * note.level))
        .stroke({ width: 1.5, color: c, alpha: 0.9 });
    } else {
      g.circle(x, y, 0.55 * p).fill({ color: toneCoreColour });
      const r = p + 4 + breath;
      const normal = note.angle + Math.PI / 2;
      for (const side of [normal, normal + Math.PI]) {
        const a0 = side - arcHalfSpan;
        g.moveTo(x + r * Math.cos(a0), y + r * Math.sin(a0))
          .arc(x, y, r, a0, side + arcHalfSpan)
          .stroke({ width: 1.3, color: c, alpha: 0.55 });
      }
    }
    if (flash > 0.05) g.circle(x, y, 0.5 * p).fill({ color: flashCoreColour, alpha: 0.9 * flash });
  }

  resting(): boolean {
    return this.heldFor !== undefined;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
