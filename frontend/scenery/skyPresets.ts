import type { WorldId } from '../model/worldIds';
import type { Sky } from '../model/Scene';

/** The sky of each built-in world. */
export const skyPresets: Readonly<Record<WorldId, Sky>> = {
  blank: {
    base: '#f5f3e9',
    glows: [
      { x: 0.12, y: 0.77, color: '221,230,211', alpha: 0.48, reach: 0.48 },
      { x: 0.85, y: 0.22, color: '237,225,196', alpha: 0.42, reach: 0.43 },
      { x: 0.45, y: 0.48, color: '255,252,246', alpha: 0.7, reach: 0.65 },
    ],
  },
  island: {
    base: '#d6e8f2',
    gradient: [
      [0, '#bcd9ee'],
      [0.48, '#d6e8f2'],
      [0.82, '#eef1e4'],
      [1, '#f6efdc'],
    ],
    glows: [{ x: 0.82, y: 0.15, color: '255,243,209', alpha: 0.6, reach: 0.45 }],
  },
  valley: {
    base: '#dfe8d4',
    gradient: [
      [0, '#a7c3d8'],
      [0.3, '#c7dbd9'],
      [0.52, '#e9eed6'],
      [0.7, '#f8ecc6'],
      [1, '#e4e8bf'],
    ],
    glows: [{ x: 0.5, y: 0.32, color: '255,240,196', alpha: 0.7, reach: 0.5 }],
  },
  night: {
    base: '#16224a',
    gradient: [
      [0, '#0a1129'],
      [0.46, '#16224a'],
      [0.8, '#2a3b69'],
      [1, '#44547f'],
    ],
    glows: [{ x: 0.2, y: 0.2, color: '170,183,238', alpha: 0.2, reach: 0.38 }],
  },
  dreamscape: {
    base: '#2a5a66',
    gradient: [
      [0, '#15324a'],
      [0.3, '#1f4d5e'],
      [0.5, '#3f6c7c'],
      [0.64, '#a5c8cc'],
      [0.8, '#7f8fb6'],
      [1, '#556796'],
    ],
    glows: [{ x: 0.64, y: 0.33, color: '216,255,226', alpha: 0.26, reach: 0.4 }],
  },
  dawn: {
    base: '#d9e8b0',
    gradient: [
      [0, '#bfe0d2'],
      [0.26, '#d9ead2'],
      [0.46, '#f8e9c2'],
      [0.5, '#eaf0c6'],
      [0.7, '#c3dc9b'],
      [1, '#a8cc84'],
    ],
    glows: [{ x: 0.19, y: 0.17, color: '255,238,190', alpha: 0.6, reach: 0.5 }],
  },
  dusk: {
    base: '#e4e4df',
    gradient: [
      [0, '#c4c9d0'],
      [0.28, '#d7dadb'],
      [0.46, '#e9e7df'],
      [0.56, '#f3ebd9'],
      [0.62, '#dde0dd'],
      [1, '#a9b4bd'],
    ],
    glows: [{ x: 0.62, y: 0.46, color: '255,238,205', alpha: 0.45, reach: 0.5 }],
  },
  cavern: {
    base: '#e2dad0',
    gradient: [
      [0, '#b0a5a3'],
      [0.2, '#cbc6c3'],
      [0.42, '#dddad6'],
      [0.58, '#e0dcd3'],
      [0.8, '#d9cbb9'],
      [1, '#cdb99f'],
    ],
    glows: [
      { x: 0.62, y: 0.3, color: '255,226,160', alpha: 0.55, reach: 0.5 },
      { x: 0.25, y: 0.5, color: '208,226,236', alpha: 0.4, reach: 0.4 },
    ],
  },
  reef: {
    base: '#9cc8ee',
    gradient: [
      [0, '#eaf6fc'],
      [0.1, '#cfe8f8'],
      [0.3, '#a4cdf0'],
      [0.5, '#8fc0ee'],
      [0.6, '#bddaf3'],
      [0.72, '#d3e1ee'],
      [1, '#e9dcc5'],
    ],
    glows: [
      { x: 0.3, y: 0, color: '255,248,226', alpha: 0.7, reach: 0.6 },
      { x: 0.62, y: 0.58, color: '236,246,255', alpha: 0.5, reach: 0.45 },
    ],
  },
  desert: {
    base: '#ecdfc2',
    gradient: [
      [0, '#a6cade'],
      [0.3, '#c9dde0'],
      [0.5, '#eee3c6'],
      [0.62, '#f4e0b4'],
      [1, '#e3bd8b'],
    ],
    glows: [{ x: 0.74, y: 0.2, color: '255,238,196', alpha: 0.65, reach: 0.45 }],
  },
  tundra: {
    base: '#e6e8f2',
    gradient: [
      [0, '#b4bde6'],
      [0.3, '#cdd0ec'],
      [0.5, '#eddde8'],
      [0.62, '#ebe4f0'],
      [1, '#c4cde6'],
    ],
    glows: [{ x: 0.3, y: 0.42, color: '255,214,196', alpha: 0.7, reach: 0.55 }],
  },
  mountains: {
    base: '#cfdde9',
    gradient: [
      [0, '#8fb4dc'],
      [0.3, '#b8d2e8'],
      [0.55, '#dfe8ee'],
      [0.7, '#f1eee5'],
      [1, '#cdd7d5'],
    ],
    glows: [{ x: 0.7, y: 0.28, color: '255,240,208', alpha: 0.6, reach: 0.45 }],
  },
  meadow: {
    base: '#cfe6c4',
    gradient: [
      [0, '#8dc3ea'],
      [0.4, '#c2e0f1'],
      [0.6, '#e9f1cf'],
      [0.78, '#cfe5a1'],
      [1, '#9fcc7b'],
    ],
    glows: [{ x: 0.2, y: 0.12, color: '255,244,206', alpha: 0.6, reach: 0.5 }],
  },
  planet: {
    base: '#e8dff0',
    gradient: [
      [0, '#c3c1ea'],
      [0.45, '#e3d9f0'],
      [0.78, '#f6dde3'],
      [1, '#fbe9d6'],
    ],
    glows: [{ x: 0.5, y: 0.5, color: '255,246,230', alpha: 0.55, reach: 0.5 }],
  },
};
