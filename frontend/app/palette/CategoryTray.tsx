import type { ColourMode } from '../../canvas/CanvasTools';
import { translate, translateInContext } from '../../i18n';
import { colourFinish } from '../../model/finishIds';
import { isLetterMaterial } from '../../model/letterMaterials';
import type { PaintStyle } from '../../model/paintStyles';
import type { SoundLength } from '../../sound/soundCatalogue';
import { GlyphIcon } from './GlyphIcon';
import { letterStyleNames } from './letterStyleNames';
import { matchesSearch, searchWords } from './matchesSearch';
import { PaintStylePicker } from './PaintStylePicker';
import { subcategoryOf, type PaletteCategory, type PaletteChoice } from './PaletteCatalog';
import { SoundLengthPicker } from './SoundLengthPicker';

export const isActionable = (choice: PaletteChoice): boolean =>
  choice.brush !== undefined || choice.world !== undefined || choice.finish !== undefined || choice.mood !== undefined;

const letterStyle = (choice: PaletteChoice) => (choice.brush && isLetterMaterial(choice.brush) ? letterStyleNames[choice.brush] : undefined);

export interface CategoryTrayProps {
  readonly trayRef: React.RefObject<HTMLDivElement | null>;
  readonly searchRef: React.RefObject<HTMLInputElement | null>;
  readonly gridRef: React.RefObject<HTMLDivElement | null>;
  readonly entry: PaletteCategory;
  readonly pointerX: number;
  readonly search: string;
  readonly setSearch: (text: string) => void;
  readonly subcategory: string | undefined;
  readonly setSubcategory: (id: string) => void;
  readonly soundLength: SoundLength;
  readonly setSoundLength: (length: SoundLength) => void;
  readonly ready: boolean;
  readonly remembered: string | undefined;
  /** the chosen colour, none before one is chosen */
  readonly colour: string | undefined;
  readonly colourMode: ColourMode;
  readonly paintStyle: PaintStyle;
  readonly onColourMode: (mode: ColourMode) => void;
  readonly onPaintStyle: (style: PaintStyle) => void;
  readonly choose: (choice: PaletteChoice) => void;
}

/** The open category's tray: its search, its pickers and its grid of choices. */
export function CategoryTray(props: CategoryTrayProps) {
  const { entry, ready, search } = props;
  const label = translate(entry.label);
  const subs = entry.subcategories;
  const source = subs?.find((sub) => sub.id === props.subcategory) ?? subs?.[0] ?? entry;
  const words = searchWords(search);
  const shown = source.choices.filter(
    (choice) =>
      choice.world !== 'island' && (choice.soundLength === undefined || choice.soundLength === props.soundLength) && matchesSearch(choice, subcategoryOf(entry, choice).id, words),
  );
  const matteFinish = props.colour ? colourFinish(props.colour) : undefined;

  const keyDown = (event: React.KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      props.gridRef.current?.querySelector<HTMLButtonElement>('button:not(:disabled)')?.focus();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const first = shown.find(isActionable);
      if (first && ready) props.choose(first);
    }
  };

  return (
    <div ref={props.trayRef} id={`choices-${entry.id}`} className="palette-tray" role="dialog" aria-label={translate('{{category}} choices', { category: label })}>
      <div className="palette-tray-header">
        <span className="palette-tray-title">{label}</span>
        <label className="palette-search">
          <svg viewBox="0 0 16 16" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth={1.5} strokeLinecap="round">
            <circle cx="7" cy="7" r="4.5" />
            <path d="M10.5 10.5 14 14" />
          </svg>
          <input
            ref={props.searchRef}
            type="search"
            value={search}
            placeholder={translate('Search {{category}}', { category: label })}
            aria-label={translate('Search {{category}}', { category: label })}
            autoComplete="off"
            spellCheck={false}
            onChange={(event) => props.setSearch(event.target.value)}
            onKeyDown={keyDown}
          />
        </label>
      </div>
      {entry.id === 'colour' && <PaintStylePicker mode={props.colourMode} style={props.paintStyle} ready={ready} onMode={props.onColourMode} onStyle={props.onPaintStyle} />}
      {subs && (
        <div className="palette-controls">
          <div role="radiogroup" aria-label={translate('Sound category')} className="palette-segments">
            {subs.map((sub) => (
              <button key={sub.id} type="button" role="radio" aria-checked={sub.id === source.id} onClick={() => props.setSubcategory(sub.id)}>
                <GlyphIcon glyph={sub.glyph} className="glyph-14" style={{ color: sub.color }} />
                {translate(sub.label)}
              </button>
            ))}
          </div>
          {entry.id === 'sounds' && <SoundLengthPicker length={props.soundLength} onChange={props.setSoundLength} />}
        </div>
      )}
      <div ref={props.gridRef} className="palette-grid" role="group" aria-label={translate(source.label)}>
        {shown.length === 0 && <p className="palette-empty">{translate('Nothing matches “{{query}}”', { query: search.trim() })}</p>}
        {shown.map((choice) => {
          const style = letterStyle(choice);
          const owner = subcategoryOf(entry, choice);
          const choiceLabel = style ? choice.label : translateInContext(owner.id, choice.label);
          const styleName = style ? translate(style.name) : '';
          const pressed = entry.id === 'colour' ? matteFinish !== undefined && choice.finish === matteFinish : props.remembered === choice.id;
          return (
            <button
              key={choice.id}
              type="button"
              className="palette-choice"
              data-choice={choice.id}
              aria-label={style ? `${choiceLabel} ${styleName}` : choiceLabel}
              title={style ? `${choiceLabel} · ${styleName}. ${translate(style.hint)}` : choiceLabel}
              aria-pressed={pressed}
              disabled={!isActionable(choice) || !ready}
              onClick={() => props.choose(choice)}
            >
              <GlyphIcon glyph={choice.glyph} className={style ? 'glyph-24' : 'glyph-18'} style={{ color: owner.color }} />
              <span className="palette-choice-label">{style ? styleName : choiceLabel}</span>
            </button>
          );
        })}
      </div>
      <span className="palette-pointer" style={{ left: props.pointerX }} aria-hidden="true" />
    </div>
  );
}
