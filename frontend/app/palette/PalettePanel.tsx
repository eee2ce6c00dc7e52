import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import type { ColourMode } from '../../canvas/CanvasTools';
import { translate, translateInContext, useTranslation } from '../../i18n';
import { defaultColour } from '../../model/colourSwatches';
import { colourFinish, finishColour, isColourFinish, type FinishId } from '../../model/finishIds';
import { isLetterMaterial } from '../../model/letterMaterials';
import type { MaterialId } from '../../model/materialIds';
import type { MoodId } from '../../model/moodIds';
import { paintStyles, type PaintStyle } from '../../model/paintStyles';
import type { WorldId } from '../../model/worldIds';
import { soundLengths, soundSeconds, type SoundLength } from '../../sound/soundCatalogue';
import { ConfigureTray } from './ConfigureTray';
import { GlyphIcon } from './GlyphIcon';
import { letterStyleNames } from './letterStyleNames';
import { matchesSearch, searchWords } from './matchesSearch';
import { PaletteCatalog, subcategoryOf, type PaletteCategory, type PaletteChoice } from './PaletteCatalog';
import { libraryWidth, palettePlacement, tooltipCentre } from './palettePlacement';

export interface PalettePanelProps {
  readonly onBrushChange: (material: MaterialId) => void;
  readonly onFinishChange: (finish: FinishId) => void;
  readonly onMoodChange: (mood: MoodId) => void;
  readonly onWorldChange: (world: WorldId) => void;
  readonly onColourChange: (hex: string, mode: ColourMode, style: PaintStyle) => void;
  /** none while erasing or moving */
  readonly activeBrush: MaterialId | undefined;
  readonly activeFinish: FinishId | undefined;
  readonly activeMood: MoodId | undefined;
  readonly activeWorld: WorldId;
  readonly activeColour: string | undefined;
  readonly colourMode: ColourMode;
  readonly paintStyle: PaintStyle;
  readonly ready: boolean;
  readonly hidden: readonly string[];
  readonly onShownChange: (ids: readonly string[], shown: boolean) => void;
  readonly libraryOpen: boolean;
}

interface Tooltip {
  readonly label: string;
  readonly x: number;
  /** from the window's bottom, px */
  readonly bottom: number;
}

const configureTray = 'configure';
const lengthNames: Readonly<Record<SoundLength, string>> = { short: 'Short', mid: 'Mid', long: 'Long' };
const styleNames: Readonly<Record<PaintStyle, string>> = { matte: 'Matte', metallic: 'Metallic', pastel: 'Pastel', glossy: 'Glossy' };

const isActionable = (choice: PaletteChoice): boolean =>
  choice.brush !== undefined || choice.world !== undefined || choice.finish !== undefined || choice.mood !== undefined;

const letterStyle = (choice: PaletteChoice) =>
  choice.brush && isLetterMaterial(choice.brush) ? letterStyleNames[choice.brush] : undefined;

function useWindowWidth(): number {
  const [width, setWidth] = useState(() => (typeof window === 'undefined' ? 1280 : window.innerWidth));
  useEffect(() => {
    const resized = () => setWidth(window.innerWidth);
    window.addEventListener('resize', resized);
    return () => window.removeEventListener('resize', resized);
  }, []);
  return width;
}

/** The toolbar at the bottom of the window through which the user picks what to paint with. */
export function PalettePanel(props: PalettePanelProps) {
  const { activeBrush, activeFinish, activeMood, activeWorld, activeColour, colourMode, paintStyle, ready, hidden } = props;
  useTranslation();
  const [openTray, setOpenTray] = useState<string | undefined>(undefined);
  const [soundLength, setSoundLength] = useState<SoundLength>('mid');
  const [search, setSearch] = useState('');
  const [subcategories, setSubcategories] = useState<Readonly<Record<string, string>>>({});
  const [remembered, setRemembered] = useState<Readonly<Record<string, string>>>({});
  const [colour, setColour] = useState(defaultColour);
  const [colourChosen, setColourChosen] = useState(false);
  const [tooltip, setTooltip] = useState<Tooltip | undefined>(undefined);
  const [pointerX, setPointerX] = useState(20);
  const panelRef = useRef<HTMLDivElement>(null);
  const trayRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const gridRef = useRef<HTMLDivElement>(null);
  const buttons = useRef(new Map<string, HTMLButtonElement>());
  const windowWidth = useWindowWidth();

  const visible = useMemo(() => PaletteCatalog.filter((entry) => !hidden.includes(entry.id)), [hidden]);
  const remember = useCallback((categoryId: string, choiceId: string | undefined) => {
    setRemembered((current) => {
      if (current[categoryId] === choiceId) return current;
      const next = { ...current };
      if (choiceId === undefined) delete next[categoryId];
      else next[categoryId] = choiceId;
      return next;
    });
  }, []);

  // Following the canvas.
  useEffect(() => {
    if (!activeBrush) return;
    for (const entry of PaletteCatalog) {
      const choice = entry.choices.find((c) => c.brush === activeBrush);
      if (!choice) continue;
      remember(entry.id, choice.id);
      if (choice.soundLength) setSoundLength(choice.soundLength);
      const sub = subcategoryOf(entry, choice);
      if (sub !== entry) setSubcategories((current) => ({ ...current, [entry.id]: sub.id }));
      return;
    }
  }, [activeBrush, remember]);
  useEffect(() => {
    remember('world', PaletteCatalog[0]!.choices.find((c) => c.world === activeWorld)?.id);
  }, [activeWorld, remember]);
  useEffect(() => {
    remember('mood', PaletteCatalog.find((e) => e.id === 'mood')!.choices.find((c) => activeMood !== undefined && c.mood === activeMood)?.id);
  }, [activeMood, remember]);
  useEffect(() => {
    if (activeColour === undefined) return;
    setColour(activeColour);
    setColourChosen(true);
  }, [activeColour]);
  useEffect(() => {
    if (openTray && openTray !== configureTray && hidden.includes(openTray)) setOpenTray(undefined);
  }, [hidden, openTray]);

  const closeTray = useCallback((focusCategory?: string) => {
    setOpenTray(undefined);
    if (focusCategory) buttons.current.get(focusCategory)?.focus();
  }, []);

  const openCategory = (id: string) => {
    setSearch('');
    setTooltip(undefined);
    setOpenTray(id);
  };

  // Escape closes the tray before any other key handler sees it.
  useEffect(() => {
    if (!openTray) return;
    const keyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      closeTray(openTray);
    };
    window.addEventListener('keydown', keyDown, true);
    return () => window.removeEventListener('keydown', keyDown, true);
  }, [openTray, closeTray]);

  // The focus goes to the search field, or the first checkbox of the configure tray.
  useEffect(() => {
    if (!openTray) return;
    if (openTray === configureTray) trayRef.current?.querySelector<HTMLInputElement>('input[type="checkbox"]')?.focus();
    else searchRef.current?.focus();
  }, [openTray]);

  // The tray's pointer sits under the open category's button.
  useLayoutEffect(() => {
    if (!openTray) return;
    const measure = () => {
      const panel = panelRef.current?.getBoundingClientRect();
      const button = buttons.current.get(openTray)?.getBoundingClientRect();
      if (panel && button) setPointerX(button.left + button.width / 2 - panel.left);
    };
    measure();
    const watch = new ResizeObserver(measure);
    if (panelRef.current) watch.observe(panelRef.current);
    if (trayRef.current) watch.observe(trayRef.current);
    window.addEventListener('resize', measure);
    return () => {
      watch.disconnect();
      window.removeEventListener('resize', measure);
    };
  }, [openTray]);

  useEffect(() => {
    const hide = () => setTooltip(undefined);
    window.addEventListener('resize', hide);
    return () => window.removeEventListener('resize', hide);
  }, []);

  const tooltipProps = (label: string) => {
    const show = (element: HTMLElement) => {
      if (openTray) return;
      const box = element.getBoundingClientRect();
      setTooltip({ label, x: box.left + box.width / 2, bottom: window.innerHeight - box.top + 8 });
    };
    const hide = (related: EventTarget | null, element: HTMLElement) => {
      if (related instanceof Node && element.contains(related)) return;
      setTooltip(undefined);
    };
    return {
      onPointerEnter: (event: React.PointerEvent<HTMLElement>) => show(event.currentTarget),
      onFocus: (event: React.FocusEvent<HTMLElement>) => show(event.currentTarget),
      onPointerLeave: (event: React.PointerEvent<HTMLElement>) => hide(event.relatedTarget, event.currentTarget),
      onBlur: (event: React.FocusEvent<HTMLElement>) => hide(event.relatedTarget, event.currentTarget),
    };
  };

  const rememberedChoice = (entry: PaletteCategory): PaletteChoice | undefined =>
    entry.choices.find((choice) => choice.id === remembered[entry.id]);

  const choose = (entry: PaletteCategory, choice: PaletteChoice) => {
    remember(entry.id, choice.id);
    if (choice.brush) props.onBrushChange(choice.brush);
    else if (entry.id === 'colour' && choice.finish && isColourFinish(choice.finish)) {
      const hex = finishColour(choice.finish);
      setColour(hex);
      setColourChosen(true);
      props.onColourChange(hex, colourMode, paintStyle);
    } else if (choice.finish) props.onFinishChange(choice.finish);
    else if (choice.mood) props.onMoodChange(choice.mood);
    else if (choice.world) props.onWorldChange(choice.world);
    closeTray(entry.id);
  };

  const categoryPressed = (entry: PaletteCategory): boolean => {
    if (entry.id === 'colour') return activeColour !== undefined;
    const choice = rememberedChoice(entry);
    if (!choice) return false;
    if (choice.mood) return choice.mood === activeMood;
    if (activeFinish !== undefined) return choice.finish === activeFinish;
    return choice.brush !== undefined && choice.brush === activeBrush;
  };

  const categoryName = (entry: PaletteCategory): string => {
    const label = translate(entry.label);
    const choice = rememberedChoice(entry);
    if (entry.id === 'colour' || !choice) return label;
    const named = `${label}: ${translateInContext(subcategoryOf(entry, choice).id, choice.label)}`;
    return choice.soundLength ? `${named} · ${translate(lengthNames[choice.soundLength])}` : named;
  };

  const clickCategory = (entry: PaletteCategory) => {
    if (openTray !== entry.id) {
      const choice = rememberedChoice(entry);
      if (entry.id === 'colour') {
        if (colourChosen) props.onColourChange(colour, colourMode, paintStyle);
      } else if (choice?.brush) props.onBrushChange(choice.brush);
      else if (choice?.finish) props.onFinishChange(choice.finish);
      openCategory(entry.id);
    } else closeTray();
  };

  const library = libraryWidth(windowWidth, typeof window === 'undefined' ? 800 : window.innerHeight);
  const placement = palettePlacement(windowWidth, props.libraryOpen, library);
  const panelStyle: CSSProperties = {
    maxWidth: placement.maxWidth,
    transform: `translateX(calc(-50% + ${placement.shiftX}px))`,
  };

  const openEntry = openTray && openTray !== configureTray ? PaletteCatalog.find((e) => e.id === openTray) : undefined;

  return (
    <>
      {openTray && <div className="palette-shield" onPointerDown={() => closeTray()} />}
      <div
        ref={panelRef}
        className="palette-panel"
        style={panelStyle}
        onBlur={(event) => {
          const next = event.relatedTarget;
          if (openTray && next instanceof Node && !event.currentTarget.contains(next)) closeTray();
        }}
      >
        {openEntry && (
          <CategoryTray
            trayRef={trayRef}
            searchRef={searchRef}
            gridRef={gridRef}
            entry={openEntry}
            pointerX={pointerX}
            search={search}
            setSearch={setSearch}
            subcategory={subcategories[openEntry.id]}
            setSubcategory={(id) => {
              setSubcategories((current) => ({ ...current, [openEntry.id]: id }));
              setSearch('');
            }}
            soundLength={soundLength}
            setSoundLength={(length) => {
              setSoundLength(length);
              setSearch('');
            }}
            ready={ready}
            remembered={remembered[openEntry.id]}
            colour={colourChosen ? colour : undefined}
            colourMode={colourMode}
            paintStyle={paintStyle}
            onColourMode={(mode) => props.onColourChange(colour, mode, paintStyle)}
            onPaintStyle={(style) => props.onColourChange(colour, colourMode, style)}
            choose={(choice) => choose(openEntry, choice)}
          />
        )}
        {openTray === configureTray && (
          <ConfigureTray trayRef={trayRef} pointerX={pointerX} hidden={hidden} onShownChange={props.onShownChange} />
        )}
        <div className="palette-toolbar" role="toolbar" aria-label={translate('Painting tools')}>
          <button
            ref={(element) => {
              if (element) buttons.current.set(configureTray, element);
              else buttons.current.delete(configureTray);
            }}
            type="button"
            className="palette-configure"
            aria-label={translate('Choose what the palette shows')}
            aria-expanded={openTray === configureTray}
            aria-controls="choices-configure"
            onClick={() => (openTray === configureTray ? closeTray() : openCategory(configureTray))}
            {...tooltipProps(translate('Choose what the palette shows'))}
          >
            <span />
            <span />
            <span />
          </button>
          <div className="palette-strip">
            {visible.map((entry, i) => {
              const choice = rememberedChoice(entry);
              const disabled = !ready && (entry.id === 'colour' || choice?.brush !== undefined || choice?.finish !== undefined);
              const before = visible[i - 1];
              return (
                <span key={entry.id} className="palette-slot">
                  {before && before.group !== entry.group && <span className="palette-separator" aria-hidden="true" />}
                  <button
                    ref={(element) => {
                      if (element) buttons.current.set(entry.id, element);
                      else buttons.current.delete(entry.id);
                    }}
                    type="button"
                    className="palette-category"
                    data-category={entry.id}
                    style={{ color: entry.color }}
                    aria-label={categoryName(entry)}
                    aria-pressed={categoryPressed(entry)}
                    aria-expanded={openTray === entry.id}
                    aria-controls={`choices-${entry.id}`}
                    disabled={disabled}
                    onClick={() => clickCategory(entry)}
                    {...tooltipProps(translate(entry.label))}
                  >
                    <GlyphIcon glyph={entry.glyph} className="glyph-19" />
                    <span className="palette-corner-dot" />
                  </button>
                </span>
              );
            })}
          </div>
        </div>
      </div>
      {tooltip && !openTray && <PaletteTooltip tooltip={tooltip} windowWidth={windowWidth} />}
    </>
  );
}

function PaletteTooltip({ tooltip, windowWidth }: { tooltip: Tooltip; windowWidth: number }) {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => setWidth(ref.current?.offsetWidth ?? 0), [tooltip.label]);
  return (
    <div
      ref={ref}
      className="palette-tooltip"
      role="tooltip"
      style={{ left: tooltipCentre(tooltip.x, width, windowWidth) - width / 2, bottom: tooltip.bottom }}
    >
      {tooltip.label}
    </div>
  );
}

interface CategoryTrayProps {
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

function CategoryTray(props: CategoryTrayProps) {
  const { entry, ready, search } = props;
  const label = translate(entry.label);
  const subs = entry.subcategories;
  const source = subs?.find((sub) => sub.id === props.subcategory) ?? subs?.[0] ?? entry;
  const words = searchWords(search);
  const shown = source.choices.filter(
    (choice) =>
      choice.world !== 'island' &&
      (choice.soundLength === undefined || choice.soundLength === props.soundLength) &&
      matchesSearch(choice, subcategoryOf(entry, choice).id, words),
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
    <div
      ref={props.trayRef}
      id={`choices-${entry.id}`}
      className="palette-tray"
      role="dialog"
      aria-label={translate('{{category}} choices', { category: label })}
    >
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
      {entry.id === 'colour' && (
        <div className="palette-controls">
          <div role="group" aria-label={translate('Colour painting')} className="palette-segments">
            {(['paint', 'recolour'] as const).map((mode) => (
              <button key={mode} type="button" aria-pressed={props.colourMode === mode} disabled={!ready} onClick={() => props.onColourMode(mode)}>
                {mode === 'paint' ? translate('Paint') : translate('Repaint')}
              </button>
            ))}
          </div>
          <div role="radiogroup" aria-label={translate('Paint style')} className="palette-segments" id="paint-style">
            {paintStyles.map((style) => (
              <button
                key={style}
                type="button"
                role="radio"
                aria-checked={props.paintStyle === style}
                disabled={!ready}
                onClick={() => props.onPaintStyle(style)}
              >
                {translate(styleNames[style])}
              </button>
            ))}
          </div>
        </div>
      )}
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
          {entry.id === 'sounds' && (
            <div role="radiogroup" aria-label={translate('Sound length')} className="palette-segments">
              {soundLengths.map((length) => (
                <button key={length} type="button" role="radio" aria-checked={props.soundLength === length} onClick={() => props.setSoundLength(length)}>
                  {translate(lengthNames[length])} <span className="palette-seconds">{translate('{{seconds}} s', { seconds: soundSeconds[length] })}</span>
                </button>
              ))}
            </div>
          )}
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
