import type { CanvasState } from '../canvas/CanvasState';
import type { MaterialId } from '../model/materialIds';
import { translate } from '../i18n/translate';

export interface StatusFacts {
  readonly state: CanvasState;
  readonly ready: boolean;
  readonly failed: boolean;
  /** the English status text of a material being painted */
  readonly materialStatus: (material: MaterialId) => string;
}

function pauseSentence({ state }: StatusFacts): string {
  if (state.moving) return translate('World paused while moving the view.');
  if (state.paused) return translate('World paused. Editing is available. Resume from Edit when ready.');
  return '';
}

function stateSentence({ state, ready, failed, materialStatus }: StatusFacts): string {
  if (failed) return translate('Canvas unavailable');
  if (!ready) return translate('Preparing canvas');
  if (state.moving) return translate('Move ready. Drag left or right to bring offscreen artwork into view.');
  if (state.erasing && state.drawing) return translate('Erasing');
  if (state.erasing) return translate('Eraser ready. Drag across objects to erase.');
  if (state.drawing && state.material) return translate(materialStatus(state.material));
  if (state.count > 0) {
    const strokes = state.count === 1 ? translate('1 brush stroke') : translate('{{number}} brush strokes', { number: state.count });
    return state.dirty ? translate('{{strokes}}, not saved to a file', { strokes }) : translate('{{strokes}}, saved to a file', { strokes });
  }
  return translate('Canvas ready. Choose something from the palette to paint with.');
}

/** The screen reader's status line: the pause sentence, two spaces, the state sentence. */
export function statusSentence(facts: StatusFacts): string {
  return `${pauseSentence(facts)}  ${stateSentence(facts)}`;
}
