import { Graphics } from 'pixi.js';

export const shape = new Graphics();
