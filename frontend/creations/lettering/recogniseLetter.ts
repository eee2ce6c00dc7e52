import { deslant } from './deslant';
import { glyphCloud, type CloudPoint } from './glyphCloud';
import { glyphBounds, type GlyphPolyline } from './glyphPath';
import { fitPacked } from './fitToTemplate';
import { preparedTemplates, type PreparedTemplate } from './letterTemplates';
import { findNearest, nearest, packCloud, plainNearest, repack, type PackedCloud } from './packedCloud';

/** What the recogniser read. */
export interface LetterReading {
  /** one character, capital or small */
  readonly letter: string;
  /** 0 to 1 */
  readonly confidence: number;
}

/** A drawing whose cloud has fewer points than this is too small to read. */
const minimumCloud = 5;
/** A template point or middle farther than this from the fitted drawing counts as missed, box units. */
const missDistance = 0.18;
/** The weight of the share of template points left uncovered. */
const coverageWeight = 0.1;
/** The weight of the share of template middles left missing. */
const missingWeight = 0.08;
/** A best score above this reads as no letter. */
const worstScore = 0.22;
/** Another letter scoring within this factor of the best makes the drawing too close to call. */
const closeFactor = 1.04;
/**
 * A best template that leaves more than this share of the drawing far from
 * it reads as no letter: a scribble over the whole box covers most templates,
 * but most of its ink belongs to none.
 */
const strayLimit = 0.15;
/** A round letter under this share of the line height before it is a small letter. */
const smallShare = 0.76;
/** The letters whose small form has the capital's shape, told apart only by size. */
const sameShapeSmall = new Set('CKOSVWXZ');

/** How well a drawing's cloud matches one template. */
export interface TemplateScore {
  readonly letter: string;
  readonly error: number;
  readonly score: number;
  /** the share of the drawing's points that the template leaves far away, 0 to 1 */
  readonly stray: number;
}

/** Scores a drawing's packed cloud against one prepared template; lower is better. The drawing is left as it was. */
function scorePacked(drawing: PackedCloud, template: PreparedTemplate): TemplateScore {
  const moved: PackedCloud = { length: drawing.length, x: drawing.x.slice(), y: drawing.y.slice(), a: drawing.a.slice() };
  const model = template.packed.cloud;
  fitPacked(moved, model);
  const fitted = repack(moved);
  let drawn = 0;
  let strays = 0;
  for (let i = 0; i < fitted.length; i += 1) {
    findNearest(fitted.x[i]!, fitted.y[i]!, fitted.a[i]!, model);
    const distance = Math.sqrt(nearest.squared);
    drawn += distance;
    if (distance >= missDistance) strays += 1;
  }
  let missed = 0;
  let covered = 0;
  for (let i = 0; i < model.length; i += 1) {
    findNearest(model.x[i]!, model.y[i]!, model.a[i]!, fitted);
    const miss = Math.sqrt(nearest.squared);
    missed += miss;
    if (miss < missDistance) covered += 1;
  }
  const error = (drawn / Math.max(1, fitted.length) + missed / Math.max(1, model.length)) / 2;
  const coverage = covered / Math.max(1, model.length);
  const middles = template.packed.middles;
  let missing = 0;
  for (let i = 0; i < middles.length; i += 1) if (plainNearest(middles.x[i]!, middles.y[i]!, fitted) >= missDistance) missing += 1;
  const missingShare = missing / Math.max(1, middles.length);
  return {
    letter: template.letter,
    error,
    score: error + coverageWeight * (1 - coverage) + missingWeight * missingShare,
    stray: strays / Math.max(1, fitted.length),
  };
}

/** Scores a drawing's cloud against one prepared template: its fit, then how far apart the two are and how much of the template it misses; lower is better. */
export function scoreTemplate(cloud: readonly CloudPoint[], template: PreparedTemplate): TemplateScore {
  return scorePacked(packCloud(cloud), template);
}

/**
 * The best template of every letter, best first. A letter's capital and small
 * templates are one letter here (I and i, A and a): they are two ways of
 * writing the same letter, so they never stand against each other; the one
 * that scores better names the letter and its case.
 */
export function letterScores(cloud: readonly CloudPoint[], templates: readonly PreparedTemplate[] = preparedTemplates): TemplateScore[] {
  const drawing = packCloud(cloud);
  const best = new Map<string, TemplateScore>();
  for (const template of templates) {
    const scored = scorePacked(drawing, template);
    const key = template.letter.toUpperCase();
    const kept = best.get(key);
    if (!kept || scored.score < kept.score) best.set(key, scored);
  }
  return [...best.values()].sort((a, b) => a.score - b.score);
}

/**
 * Reads one hand-written letter from its strokes' polylines:
 * nothing for a dot, a drawing like no template, one whose ink mostly lies
 * off its best template, or one too close to call between two letters. The
 * drawing's slant is sheared out first, as the templates' is. With the line height of the letter before it on its
 * line, a small-sized C K O S V W X Z reads as the small letter.
 */
export function recogniseLetter(polylines: readonly GlyphPolyline[], lineHeight?: number): LetterReading | undefined {
  if (polylines.length === 0 || !polylines.some((line) => line.length >= 2)) return undefined;
  const cloud = glyphCloud(deslant(polylines));
  if (cloud.length < minimumCloud) return undefined;
  const ranked = letterScores(cloud);
  const first = ranked[0];
  if (!first || first.score > worstScore || first.stray > strayLimit) return undefined;
  const second = ranked[1];
  if (second && second.score < closeFactor * first.score) return undefined;
  let letter = first.letter;
  if (lineHeight !== undefined && sameShapeSmall.has(letter) && glyphBounds(polylines).height < smallShare * lineHeight) {
    letter = letter.toLowerCase();
  }
  return { letter, confidence: Math.max(0, 1 - first.error / worstScore) };
}
