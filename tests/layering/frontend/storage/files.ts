import { canvasParts } from '../canvas/PaintingCanvas';

export const saved = canvasParts.length;
