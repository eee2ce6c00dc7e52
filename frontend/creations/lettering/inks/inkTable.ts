import type { LetterMaterialId } from '../../../model/letterMaterials';
import type { InkStyle } from '../InkStyle';
import { auroraInk } from './auroraInk';
import { inksBToI } from './inksBToI';
import { inksJToR } from './inksJToR';
import { inksSToZ } from './inksSToZ';

/** Every lettering brush's ink, by material id. */
export const inkTable: Readonly<Partial<Record<LetterMaterialId, InkStyle>>> = {
  'text-a': auroraInk,
  ...inksBToI,
  ...inksJToR,
  ...inksSToZ,
};
