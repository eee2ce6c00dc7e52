import { Texture } from 'pixi.js';
import type { SpriteKind } from './InkStyle';

/** Side of every sprite texture, px. */
export const spriteTexturePx = 64;

type Paint = (g: CanvasRenderingContext2D, size: number) => void;

function radial(g: CanvasRenderingContext2D, size: number, stops: readonly [number, number][]): void {
  const half = size / 2;
  const gradient = g.createRadialGradient(half, half, 0, half, half, half);
  for (const [at, alpha] of stops) gradient.addColorStop(at, `rgba(255,255,255,${alpha})`);
  g.fillStyle = gradient;
  g.fillRect(0, 0, size, size);
}

const painters: Readonly<Record<SpriteKind, Paint>> = {
  glow: (g, s) =>
    radial(g, s, [
      [0, 1],
      [0.25, 0.55],
      [0.6, 0.14],
      [1, 0],
    ]),
  dot: (g, s) =>
    radial(g, s, [
      [0, 1],
      [0.62, 1],
      [0.8, 0.35],
      [1, 0],
    ]),
  star: (g, s) => {
    radial(g, s, [
      [0, 1],
      [0.12, 0.9],
      [0.3, 0.25],
      [0.55, 0],
    ]);
    const half = s / 2;
    for (const horizontal of [true, false]) {
      const bar = horizontal ? g.createLinearGradient(0, 0, s, 0) : g.createLinearGradient(0, 0, 0, s);
      bar.addColorStop(0, 'rgba(255,255,255,0)');
      bar.addColorStop(0.5, 'rgba(255,255,255,1)');
      bar.addColorStop(1, 'rgba(255,255,255,0)');
      g.fillStyle = bar;
      if (horizontal) g.fillRect(0, half - 1.5, s, 3);
      else g.fillRect(half - 1.5, 0, 3, s);
    }
  },
  ring: (g, s) => {
    g.strokeStyle = '#fff';
    g.lineWidth = 3;
    g.beginPath();
    g.arc(s / 2, s / 2, 28, 0, Math.PI * 2);
    g.stroke();
  },
  petal: (g, s) => {
    const fill = g.createLinearGradient(0, 0, 0, s);
    fill.addColorStop(0, 'rgba(255,255,255,0.78)');
    fill.addColorStop(1, 'rgba(255,255,255,1)');
    g.fillStyle = fill;
    g.beginPath();
    g.moveTo(s / 2, 3);
    g.quadraticCurveTo(s * 0.9, s * 0.55, s / 2, s - 3);
    g.quadraticCurveTo(s * 0.1, s * 0.55, s / 2, 3);
    g.fill();
  },
  leaf: (g, s) => {
    g.fillStyle = '#fff';
    g.beginPath();
    g.moveTo(s / 2, 2);
    g.quadraticCurveTo(s * 0.95, s / 2, s / 2, s - 2);
    g.quadraticCurveTo(s * 0.05, s / 2, s / 2, 2);
    g.fill();
    g.strokeStyle = 'rgba(120,120,120,1)';
    g.lineWidth = 2.5;
    g.beginPath();
    g.moveTo(s / 2, 6);
    g.lineTo(s / 2, s - 6);
    g.stroke();
  },
  bubble: (g, s) => {
    const half = s / 2;
    g.fillStyle = 'rgba(255,255,255,0.16)';
    g.beginPath();
    g.arc(half, half, half - 3, 0, Math.PI * 2);
    g.fill();
    g.strokeStyle = 'rgba(255,255,255,0.95)';
    g.lineWidth = 2.5;
    g.stroke();
    g.lineWidth = 3.5;
    g.beginPath();
    g.arc(half, half, half - 11, Math.PI * 1.1, Math.PI * 1.45);
    g.stroke();
  },
  drop: (g, s) => {
    g.fillStyle = '#fff';
    g.beginPath();
    g.moveTo(s / 2, 3);
    g.bezierCurveTo(s * 0.62, s * 0.3, s * 0.82, s * 0.5, s * 0.82, s * 0.66);
    g.arc(s / 2, s * 0.66, s * 0.32, 0, Math.PI);
    g.bezierCurveTo(s * 0.18, s * 0.5, s * 0.38, s * 0.3, s / 2, 3);
    g.fill();
  },
  flake: (g, s) => {
    const half = s / 2;
    g.strokeStyle = '#fff';
    g.lineWidth = 3;
    g.lineCap = 'round';
    g.beginPath();
    for (let i = 0; i < 6; i += 1) {
      const a = (i * Math.PI) / 3;
      const ax = Math.cos(a);
      const ay = Math.sin(a);
      g.moveTo(half, half);
      g.lineTo(half + ax * 28, half + ay * 28);
      for (const side of [-1, 1]) {
        const bx = half + ax * 17;
        const by = half + ay * 17;
        const b = a + side * 0.7;
        g.moveTo(bx, by);
        g.lineTo(bx + Math.cos(b) * 9, by + Math.sin(b) * 9);
      }
    }
    g.stroke();
  },
  shard: (g, s) => {
    g.fillStyle = '#fff';
    g.beginPath();
    g.moveTo(s / 2, 2);
    g.lineTo(s - 14, s / 2);
    g.lineTo(s / 2, s - 2);
    g.lineTo(14, s / 2);
    g.closePath();
    g.fill();
  },
  chip: (g, s) => {
    g.fillStyle = '#fff';
    g.fillRect((s - 48) / 2, (s - 48) / 2, 48, 48);
  },
};

/** A 2D canvas to draw on, or none where the platform gives none (as in Node). */
function drawingCanvas(): { canvas: HTMLCanvasElement | OffscreenCanvas; g: CanvasRenderingContext2D } | undefined {
  try {
    if (typeof navigator !== 'undefined' && /jsdom/i.test(navigator.userAgent)) return undefined;
    if (typeof document !== 'undefined') {
      const canvas = document.createElement('canvas');
      canvas.width = spriteTexturePx;
      canvas.height = spriteTexturePx;
      const g = canvas.getContext('2d');
      return g ? { canvas, g } : undefined;
    }
    if (typeof OffscreenCanvas !== 'undefined') {
      const canvas = new OffscreenCanvas(spriteTexturePx, spriteTexturePx);
      const g = canvas.getContext('2d') as unknown as CanvasRenderingContext2D | null;
      return g ? { canvas, g } : undefined;
    }
  } catch {
    return undefined;
  }
  return undefined;
}

/** The sprites' textures, each drawn once for whoever made these and shared by every view handed them; plain white without a 2D canvas. */
export class SpriteTextures {
  private readonly made = new Map<SpriteKind, Texture>();

  texture(kind: SpriteKind): Texture {
    let texture = this.made.get(kind);
    if (!texture) {
      const surface = drawingCanvas();
      if (surface) {
        painters[kind](surface.g, spriteTexturePx);
        texture = Texture.from(surface.canvas as HTMLCanvasElement);
      } else {
        texture = Texture.WHITE;
      }
      this.made.set(kind, texture);
    }
    return texture;
  }
}
