import type { MoodId } from '../model/moodIds';

/** How a mood grades the picture; absent keys do nothing. */
export interface MoodPreset {
  /** 24-bit colour multiplied into the picture */
  readonly tint?: number;
  /** 0 keeps saturation; -1 is grey */
  readonly saturation?: number;
  /** 0 keeps contrast */
  readonly contrast?: number;
  /** 1 keeps brightness */
  readonly brightness?: number;
  /** degrees about the grey axis */
  readonly hue?: number;
  /** red, green and blue added after the grade, 0-1 units */
  readonly lift?: readonly [number, number, number];
  readonly sepia?: true;
  /** black and white */
  readonly mono?: true;
}

/** The grade of every mood but "natural". */
export const moodPresets: Readonly<Record<Exclude<MoodId, 'natural'>, MoodPreset>> = {
  dawn: { tint: 0xffe8e0, saturation: 0.1, brightness: 1.03, lift: [0.04, 0.02, 0.03] },
  golden: { tint: 0xfff0c8, saturation: 0.25, contrast: 0.05, brightness: 1.02 },
  sunset: { tint: 0xffd2b0, saturation: 0.3, contrast: 0.1, lift: [0.05, 0, -0.02] },
  dusk: { tint: 0xd2c4ec, saturation: -0.1, contrast: 0.05, brightness: 0.85 },
  moonlit: { tint: 0xb4c4f0, saturation: -0.3, contrast: 0.1, brightness: 0.8 },
  foggy: { saturation: -0.5, contrast: -0.35, brightness: 1.05, lift: [0.1, 0.1, 0.11] },
  overcast: { tint: 0xe4ecf4, saturation: -0.4, contrast: -0.1, brightness: 0.92 },
  stormy: { tint: 0xc4ccd8, saturation: -0.4, contrast: 0.2, brightness: 0.72 },
  dreamy: { tint: 0xf4e2ff, saturation: 0.2, contrast: -0.2, brightness: 1.06, lift: [0.05, 0.03, 0.07] },
  warm: { tint: 0xffe3c4, saturation: 0.1 },
  cool: { tint: 0xcfe2ff },
  vivid: { saturation: 0.6, contrast: 0.15 },
  muted: { saturation: -0.5, contrast: -0.05 },
  vintage: { tint: 0xf6ead6, saturation: -0.2, contrast: -0.1, lift: [0.04, 0.03, 0], sepia: true },
  sepia: { sepia: true },
  noir: { contrast: 0.35, brightness: 0.9, mono: true },
  pastel: { saturation: -0.25, contrast: -0.25, brightness: 1.08, lift: [0.07, 0.06, 0.08] },
  eerie: { tint: 0xcceedd, saturation: -0.35, contrast: 0.15, brightness: 0.82, hue: -10 },
  morning: { tint: 0xf4f5e4, saturation: 0.12, brightness: 1.07, lift: [0.025, 0.035, 0.03] },
  noon: { saturation: 0.08, contrast: 0.12, brightness: 1.1 },
  twilight: { tint: 0xbebbe8, saturation: 0.08, brightness: 0.81, lift: [0.025, 0.015, 0.055] },
  midnight: { tint: 0x809acb, saturation: -0.28, contrast: 0.08, brightness: 0.65, lift: [0.015, 0.02, 0.05] },
  misty: { tint: 0xe6f1f0, saturation: -0.2, contrast: -0.18, brightness: 1.03, lift: [0.045, 0.055, 0.055] },
  hazy: { tint: 0xffeacb, saturation: -0.12, contrast: -0.2, lift: [0.065, 0.045, 0.025] },
  rainy: { tint: 0xbdd3dd, saturation: -0.25, contrast: -0.08, brightness: 0.88, lift: [0.015, 0.03, 0.045] },
  snowy: { tint: 0xe5f0ff, saturation: -0.28, contrast: -0.13, brightness: 1.12, lift: [0.045, 0.055, 0.07] },
  frozen: { tint: 0xb6e8f7, saturation: -0.12, contrast: 0.18, brightness: 1.02 },
  cozy: { tint: 0xffd7af, saturation: -0.08, contrast: -0.07, brightness: 0.97, lift: [0.045, 0.02, 0.005] },
  fiery: { tint: 0xffbf8f, saturation: 0.35, contrast: 0.22, lift: [0.04, 0.005, -0.015] },
  faded: { saturation: -0.38, contrast: -0.22, brightness: 1.03, lift: [0.06, 0.055, 0.04] },
  neon: { tint: 0xebd6ff, saturation: 0.9, contrast: 0.3, brightness: 0.94, hue: -8 },
  gloomy: { tint: 0xa8b7c8, saturation: -0.55, contrast: -0.08, brightness: 0.76 },
  cheerful: { tint: 0xfff5dc, saturation: 0.38, contrast: 0.04, brightness: 1.08 },
  calm: { tint: 0xd4ece9, saturation: -0.15, contrast: -0.12, brightness: 1.01, lift: [0.02, 0.035, 0.04] },
  mysterious: { tint: 0xc7b9e2, saturation: -0.14, contrast: 0.18, brightness: 0.78, lift: [0.025, 0.005, 0.045] },
  haunted: { tint: 0xa8d1c3, saturation: -0.6, contrast: 0.24, brightness: 0.7, lift: [0.015, 0.04, 0.03] },
  tropical: { tint: 0xe3ffe5, saturation: 0.42, contrast: 0.12, brightness: 1.04, hue: -4 },
  spring: { tint: 0xedf5da, saturation: 0.18, contrast: -0.06, brightness: 1.07, lift: [0.025, 0.035, 0.015] },
  summer: { tint: 0xffecc0, saturation: 0.32, contrast: 0.12, brightness: 1.08 },
  autumn: { tint: 0xffd1a1, saturation: 0.18, contrast: 0.1, hue: -6, lift: [0.025, 0.005, -0.015] },
  winter: { tint: 0xcddff5, saturation: -0.35, contrast: 0.04, brightness: 0.96, lift: [0.025, 0.035, 0.06] },
};
