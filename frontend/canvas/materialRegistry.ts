import { waterBodyViews } from '../creations/waters/waterBodyViews';
import { buildMaterialRegistry } from './buildMaterialRegistry';

export const materialRegistry = buildMaterialRegistry([waterBodyViews]).registry;
