import type { Inscriptions } from '../creations/contract/Lettering';
import { isLetterMaterial } from '../model/letterMaterials';
import type { Stroke } from '../model/Stroke';
import type { WorldDocument } from '../model/WorldDocument';
import type { WorldId } from '../model/worldIds';
import type { Navigation } from '../scenery/Navigation';
import type { SoundEngine } from '../sound/SoundEngine';

/** After a change of world, layout or history the scene's answer chime keeps quiet this long, ms. */
const hushMs = 1200;
/** Answers only sound this soon after the last painting, ms. */
const answerWindowMs = 6000;
/** A letter's sound plays only this soon after it settles, ms. */
const letterWindowMs = 1500;
/** The heard-letter set is emptied past this many ids. */
const heardCap = 600;

/** What the cues listen to besides the document: the scene's count of answering parts. */
export interface AnsweringScene {
  answers(): number;
}

/**
 * The canvas's sound cues: the music of the sound strokes each frame, the
 * scene's answers to fresh painting and the sound of a settled letter, each
 * with its throttle, played on the sound engine.
 */
export class SoundCues {
  private readonly answered = { world: undefined as WorldId | undefined, count: 0, quietUntil: 0, lastPainted: -Infinity };
  private readonly heardFormed = new Set<number>();
  /** Ids of letter strokes seen recognised before their letter settled: only these are letters just formed. */
  private readonly forming = new Set<number>();

  constructor(
    readonly sound: SoundEngine,
    private readonly document: WorldDocument,
    private readonly navigation: Navigation,
    private readonly inscriptions: Inscriptions,
  ) {}

  /** Keeps the scene's answers quiet for a while. */
  hush(ms = hushMs): void {
    this.answered.quietUntil = performance.now() + ms;
  }

  /** Drives the music lanes of the sound strokes: committed ones and those held for the server's echo, so their music runs on through pen-up. */
  painting(now: number): void {
    const doc = this.document;
    const strokes = doc.waiting.length === 0 ? doc.strokes : [...doc.strokes, ...doc.waiting];
    this.sound.painting(doc.world, strokes, doc.active, now);
  }

  /** Plays the scene's answer when more of its parts answer soon after painting. */
  answers(scene: AnsweringScene, now: number): void {
    const doc = this.document;
    const count = scene.answers();
    const answered = this.answered;
    if (doc.active) answered.lastPainted = now;
    if (answered.world !== doc.world) {
      answered.world = doc.world;
      answered.count = count;
      this.hush();
      return;
    }
    const grown = count - answered.count;
    answered.count = count;
    if (grown > 0 && now > answered.quietUntil && now - answered.lastPainted < answerWindowMs) {
      this.sound.answer(doc.world, grown);
    }
  }

  /**
   * Plays each letter's sound once, when its first stroke settles as a
   * recognised letter; true while one is yet to settle. Only a letter seen
   * before it settled sounds: one that is already settled when first seen
   * (strokes read from a file or a shared world, brought back by undo, or
   * read again when text prediction is turned on) was not just formed.
   */
  letters(shown: readonly Stroke[], now: number): boolean {
    let waiting = false;
    for (const stroke of shown) {
      if (!isLetterMaterial(stroke.material) || this.heardFormed.has(stroke.id)) continue;
      const letter = this.inscriptions.recognisedLetter(stroke);
      if (!letter || letter.index !== 0) continue;
      if (now < letter.settles) {
        this.forming.add(stroke.id);
        waiting = true;
        continue;
      }
      this.heardFormed.add(stroke.id);
      const formed = this.forming.delete(stroke.id);
      if (formed && now - letter.settles < letterWindowMs && !this.navigation.paused) {
        this.sound.formed(this.document.world, stroke.material, letter.confidence, stroke.seed);
      }
    }
    if (this.heardFormed.size > heardCap) this.heardFormed.clear();
    if (this.forming.size > heardCap) this.forming.clear();
    return waiting;
  }
}
