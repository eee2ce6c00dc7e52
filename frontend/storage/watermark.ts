import { scriptFontUrl } from '../boot/scriptFont';

export const signatureFontFamily = 'Vorn Signature';

/** The signature face, loaded and registered once by whoever draws marks; a failed load is tried again next time. */
export class SignatureFont {
  private loading: Promise<void> | undefined;

  constructor(private readonly fonts: FontFaceSet | undefined = globalThis.document?.fonts) {}

  load(): Promise<void> {
    this.loading ??= (async () => {
      if (!this.fonts || typeof FontFace === 'undefined') throw new Error('Fonts cannot load here');
      const face = new FontFace(signatureFontFamily, `url(${scriptFontUrl})`);
      await face.load();
      this.fonts.add(face);
    })();
    const attempt = this.loading;
    attempt.catch(() => {
      if (this.loading === attempt) this.loading = undefined;
    });
    return attempt;
  }
}

/** What the layout needs of a text's measures; missing bounds read as unknown. */
export interface TextMeasure {
  readonly width: number;
  readonly actualBoundingBoxLeft?: number;
  readonly actualBoundingBoxRight?: number;
  readonly fontBoundingBoxAscent?: number;
  readonly actualBoundingBoxAscent?: number;
  readonly actualBoundingBoxDescent?: number;
}

/** Where every part of the mark goes, px. */
export interface WatermarkLayout {
  /** name, caption and padding sizes */
  readonly name: number;
  readonly caption: number;
  readonly padding: number;
  readonly margin: number;
  readonly width: number;
  readonly height: number;
  readonly captionX: number;
  readonly captionBaseline: number;
  readonly nameX: number;
  readonly nameBaseline: number;
  readonly flourish: { readonly x1: number; readonly y0: number; readonly x2: number; readonly d: number };
}

const known = (n: number | undefined): n is number => typeof n === 'number' && Number.isFinite(n);

/** The mark's layout for a capture of height H, from the measures of "Vorn" and "Made in". */
export function watermarkLayout(height: number, nameMeasure: TextMeasure, captionWidth: number): WatermarkLayout {
  const r = height / 18;
  const c = r * 0.25;
  const a = Math.ceil(r * 0.22);
  const u = Math.max(0, known(nameMeasure.actualBoundingBoxLeft) ? nameMeasure.actualBoundingBoxLeft : 0);
  const d = Math.max(nameMeasure.width, known(nameMeasure.actualBoundingBoxRight) ? nameMeasure.actualBoundingBoxRight : 0);
  const f = known(nameMeasure.actualBoundingBoxAscent) ? nameMeasure.actualBoundingBoxAscent : r * 0.8;
  const p = known(nameMeasure.actualBoundingBoxDescent) ? nameMeasure.actualBoundingBoxDescent : r * 0.15;
  const h = a + c;
  const g = h + f + r * 0.09;
  const y0 = g + p + r * 0.12;
  const width = Math.ceil(Math.max(captionWidth, u + d + r * 0.15) + 2 * a);
  return {
    name: r,
    caption: c,
    padding: a,
    margin: Math.round(height * 0.025),
    width,
    height: Math.ceil(y0 + r * 0.08 + a),
    captionX: a + u + r * 0.04,
    captionBaseline: h,
    nameX: a + u,
    nameBaseline: g,
    flourish: { x1: a + u + r * 0.06, y0, x2: a + u + d + r * 0.1, d },
  };
}

/** The bottom-left place of a mark in a W by H capture; a narrow capture pushes it left so its right edge fits. */
export function watermarkPosition(captureWidth: number, captureHeight: number, layout: WatermarkLayout): { x: number; y: number } {
  return { x: Math.min(layout.margin, captureWidth - layout.width), y: captureHeight - layout.margin - layout.height };
}

const outline = 'rgba(12,18,24,0.55)';
const fill = 'rgba(255,255,255,0.95)';

/** Draws the "Made in Vorn" mark for a W by H capture; answers the canvas and its place. */
export function drawWatermark(width: number, height: number, canvas: HTMLCanvasElement = document.createElement('canvas')): { canvas: HTMLCanvasElement; x: number; y: number } {
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Could not draw the capture watermark');
  const r = height / 18;
  const nameFont = `400 ${r}px "${signatureFontFamily}"`;
  const captionFont = `500 ${r * 0.25}px "Segoe UI", sans-serif`;
  context.font = nameFont;
  const nameMeasure = context.measureText('Vorn');
  context.font = captionFont;
  const captionWidth = context.measureText('Made in').width;
  const layout = watermarkLayout(height, nameMeasure, captionWidth);
  canvas.width = layout.width;
  canvas.height = layout.height;
  // Resizing resets the context.
  context.lineJoin = 'round';
  context.lineCap = 'round';
  context.textBaseline = 'alphabetic';
  const text = (words: string, font: string, x: number, y: number, lineWidth: number) => {
    context.font = font;
    context.shadowColor = 'rgba(0,0,0,0.5)';
    context.shadowBlur = r * 0.08;
    context.strokeStyle = outline;
    context.lineWidth = lineWidth;
    context.strokeText(words, x, y);
    context.shadowColor = 'transparent';
    context.shadowBlur = 0;
    context.fillStyle = fill;
    context.fillText(words, x, y);
  };
  text('Made in', captionFont, layout.captionX, layout.captionBaseline, Math.max(1, r * 0.025));
  text('Vorn', nameFont, layout.nameX, layout.nameBaseline, Math.max(1, r * 0.035));
  const { x1, y0, x2, d } = layout.flourish;
  context.beginPath();
  context.moveTo(x1, y0);
  context.bezierCurveTo(x1 + d * 0.35, y0 + r * 0.08, x2 - d * 0.28, y0 - r * 0.08, x2, y0 - r * 0.06);
  context.lineWidth = Math.max(0.8, r * 0.022);
  context.strokeStyle = 'rgba(255,255,255,0.78)';
  context.shadowColor = 'rgba(0,0,0,0.5)';
  context.shadowBlur = r * 0.05;
  context.stroke();
  return { canvas, ...watermarkPosition(width, height, layout) };
}

/** The mark for a capture once the signature font is loaded; none while the font fails. */
export async function watermarkPicture(font: SignatureFont, width: number, height: number): Promise<{ canvas: HTMLCanvasElement; x: number; y: number } | undefined> {
  try {
    await font.load();
    return drawWatermark(width, height);
  } catch {
    return undefined;
  }
}
