import { translate, translateInContext } from '../../i18n/translate';
import type { HistoryEntry } from '../../model/HistoryChange';
import { finishColour, isColourFinish } from '../../model/finishIds';
import { subcategoryOf, type PaletteCatalog, type PaletteChoice } from '../palette/PaletteCatalog';

const lengthNames = { short: 'Short', mid: 'Mid', long: 'Long' } as const;

const matchers: Partial<Record<HistoryEntry['kind'], (choice: PaletteChoice, id: string) => boolean>> = {
  stroke: (choice, id) => choice.brush === id,
  finish: (choice, id) => choice.finish === id,
  mood: (choice, id) => choice.mood === id,
  'new-world': (choice, id) => choice.world === id,
};

/** The translated name of a step's choice: the palette's label, else a colour, else the id. */
function choiceName(catalog: PaletteCatalog, kind: HistoryEntry['kind'], id: string | undefined): string {
  if (id === undefined) return '';
  const matches = matchers[kind];
  if (matches) {
    for (const owner of catalog) {
      const choice = owner.choices.find((c) => matches(c, id));
      if (!choice) continue;
      const name = translateInContext(subcategoryOf(owner, choice).id, choice.label);
      return choice.soundLength ? translate('{{choice}} · {{length}}', { choice: name, length: translate(lengthNames[choice.soundLength]) }) : name;
    }
  }
  if (isColourFinish(id)) return finishColour(id);
  if (id === 'colour') return translate('Colour');
  return id;
}

/** The text naming one history step, in the Edit panel's lists and the History dialog. */
export function historyStepLabel(catalog: PaletteCatalog, step: Pick<HistoryEntry, 'kind' | 'choice'>): string {
  switch (step.kind) {
    case 'erase':
      return translate('Erase');
    case 'clear':
      return translate('Clear');
    case 'open-world':
      return translate('Open a World');
    case 'new-world':
      return translate('New world · {{choice}}', { choice: choiceName(catalog, step.kind, step.choice) });
    case 'mood':
      return translate('Mood · {{choice}}', { choice: choiceName(catalog, step.kind, step.choice) });
    case 'finish':
      return translate('Repaint · {{choice}}', { choice: choiceName(catalog, step.kind, step.choice) });
    case 'stroke':
      return translate('Paint · {{choice}}', { choice: choiceName(catalog, step.kind, step.choice) });
  }
}
