import { useEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import type { ColourMode } from '../../canvas/CanvasTools';
import { translate, translateInContext, useTranslation } from '../../i18n';
import { finishColour, isColourFinish, type FinishId } from '../../model/finishIds';
import type { MaterialId } from '../../model/materialIds';
import type { MoodId } from '../../model/moodIds';
import type { PaintStyle } from '../../model/paintStyles';
import type { WorldId } from '../../model/worldIds';
import { CategoryTray } from './CategoryTray';
import { ConfigureTray } from './ConfigureTray';
import { GlyphIcon } from './GlyphIcon';
import { usePalette } from './PaletteContext';
import { subcategoryOf, type PaletteCategory, type PaletteChoice } from './PaletteCatalog';
import { libraryWidth, palettePlacement } from './palettePlacement';
import { PaletteTooltip, usePaletteTooltip } from './PaletteTooltip';
import { soundLengthNames } from './SoundLengthPicker';
import { configureTray, usePaletteTray } from './usePaletteTray';
import { useTrayKeys } from './useTrayKeys';
import { useStripOverflow } from './useStripOverflow';
import { useTrayPointer } from './useTrayPointer';
import './palette.css';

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
  const { activeFinish, activeMood, activeColour, colourMode, paintStyle, ready, hidden } = props;
  useTranslation();
  const tray = usePaletteTray(props);
  const { openTray, remembered } = tray;
  const { tooltip, hideTooltip, tooltipProps } = usePaletteTooltip(openTray !== undefined);
  const panelRef = useRef<HTMLDivElement>(null);
  const trayRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const gridRef = useRef<HTMLDivElement>(null);
  const stripRef = useRef<HTMLDivElement>(null);
  const windowWidth = useWindowWidth();
  useTrayKeys(openTray, tray.closeTray, trayRef, searchRef);
  const pointerX = useTrayPointer(openTray, tray.buttons, panelRef, trayRef);

  const catalog = usePalette().categories;
  const visible = useMemo(() => catalog.filter((entry) => !hidden.includes(entry.id)), [catalog, hidden]);
  const strip = useStripOverflow(stripRef, visible);
  const pageStrip = (direction: -1 | 1) => {
    hideTooltip();
    strip.page(direction);
  };

  const openCategory = (id: string) => {
    hideTooltip();
    tray.openCategory(id);
  };

  const rememberedChoice = (entry: PaletteCategory): PaletteChoice | undefined => entry.choices.find((choice) => choice.id === remembered[entry.id]);

  const choose = (entry: PaletteCategory, choice: PaletteChoice) => {
    tray.remember(entry.id, choice.id);
    if (choice.brush) props.onBrushChange(choice.brush);
    else if (entry.id === 'colour' && choice.finish && isColourFinish(choice.finish)) {
      const hex = finishColour(choice.finish);
      tray.chooseColour(hex);
      props.onColourChange(hex, colourMode, paintStyle);
    } else if (choice.finish) props.onFinishChange(choice.finish);
    else if (choice.mood) props.onMoodChange(choice.mood);
    else if (choice.world) props.onWorldChange(choice.world);
    tray.closeTray(entry.id);
  };

  const categoryPressed = (entry: PaletteCategory): boolean => {
    if (entry.id === 'colour') return activeColour !== undefined;
    const choice = rememberedChoice(entry);
    if (!choice) return false;
    if (choice.mood) return choice.mood === activeMood;
    if (activeFinish !== undefined) return choice.finish === activeFinish;
    return choice.brush !== undefined && choice.brush === props.activeBrush;
  };

  const categoryName = (entry: PaletteCategory): string => {
    const label = translate(entry.label);
    const choice = rememberedChoice(entry);
    if (entry.id === 'colour' || !choice) return label;
    const named = `${label}: ${translateInContext(subcategoryOf(entry, choice).id, choice.label)}`;
    return choice.soundLength ? `${named} · ${translate(soundLengthNames[choice.soundLength])}` : named;
  };

  const clickCategory = (entry: PaletteCategory) => {
    if (openTray !== entry.id) {
      const choice = rememberedChoice(entry);
      if (entry.id === 'colour') {
        if (tray.colourChosen) props.onColourChange(tray.colour, colourMode, paintStyle);
      } else if (choice?.brush) props.onBrushChange(choice.brush);
      else if (choice?.finish) props.onFinishChange(choice.finish);
      openCategory(entry.id);
    } else tray.closeTray();
  };

  const library = libraryWidth(windowWidth, typeof window === 'undefined' ? 800 : window.innerHeight);
  const placement = palettePlacement(windowWidth, props.libraryOpen, library);
  const panelStyle: CSSProperties = {
    maxWidth: placement.maxWidth,
    transform: `translateX(calc(-50% + ${placement.shiftX}px))`,
  };

  const openEntry = openTray && openTray !== configureTray ? catalog.find((e) => e.id === openTray) : undefined;

  return (
    <>
      {openTray && <div className="palette-shield" onPointerDown={() => tray.closeTray()} />}
      <div
        ref={panelRef}
        className="palette-panel"
        style={panelStyle}
        onBlur={(event) => {
          const next = event.relatedTarget;
          if (openTray && next instanceof Node && !event.currentTarget.contains(next)) tray.closeTray();
        }}
      >
        {openEntry && (
          <CategoryTray
            trayRef={trayRef}
            searchRef={searchRef}
            gridRef={gridRef}
            entry={openEntry}
            pointerX={pointerX}
            search={tray.search}
            setSearch={tray.setSearch}
            subcategory={tray.subcategories[openEntry.id]}
            setSubcategory={(id) => tray.chooseSubcategory(openEntry.id, id)}
            soundLength={tray.soundLength}
            setSoundLength={tray.chooseSoundLength}
            ready={ready}
            remembered={remembered[openEntry.id]}
            colour={tray.colourChosen ? tray.colour : undefined}
            colourMode={colourMode}
            paintStyle={paintStyle}
            onColourMode={(mode) => props.onColourChange(tray.colour, mode, paintStyle)}
            onPaintStyle={(style) => props.onColourChange(tray.colour, colourMode, style)}
            choose={(choice) => choose(openEntry, choice)}
          />
        )}
        {openTray === configureTray && <ConfigureTray trayRef={trayRef} pointerX={pointerX} hidden={hidden} onShownChange={props.onShownChange} />}
        <div className="palette-toolbar" role="toolbar" aria-label={translate('Painting tools')}>
          <button
            ref={tray.buttonRef(configureTray)}
            type="button"
            className="palette-configure"
            aria-label={translate('Choose what the palette shows')}
            aria-expanded={openTray === configureTray}
            aria-controls="choices-configure"
            onClick={() => (openTray === configureTray ? tray.closeTray() : openCategory(configureTray))}
            {...tooltipProps(translate('Choose what the palette shows'))}
          >
            <span />
            <span />
            <span />
          </button>
          <div className="palette-strip-frame" data-more-before={strip.overflow.before} data-more-after={strip.overflow.after}>
            <div ref={stripRef} className="palette-strip" data-tray-open={openTray === undefined ? undefined : ''}>
              {visible.map((entry, i) => {
                const choice = rememberedChoice(entry);
                const disabled = !ready && (entry.id === 'colour' || choice?.brush !== undefined || choice?.finish !== undefined);
                const before = visible[i - 1];
                return (
                  <span key={entry.id} className="palette-slot">
                    {before && before.group !== entry.group && <span className="palette-separator" aria-hidden="true" />}
                    <button
                      ref={tray.buttonRef(entry.id)}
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
            {strip.overflow.before && <StripArrow side="before" onPage={pageStrip} tooltipProps={tooltipProps} />}
            {strip.overflow.after && <StripArrow side="after" onPage={pageStrip} tooltipProps={tooltipProps} />}
          </div>
        </div>
      </div>
      {tooltip && !openTray && <PaletteTooltip tooltip={tooltip} windowWidth={windowWidth} />}
    </>
  );
}

/**
 * The sign over an end of the strip that hides categories; pressing it scrolls them into
 * view. Keyboard focus brings each category into view by itself, so the arrows stay out of
 * the Tab order.
 */
function StripArrow({
  side,
  onPage,
  tooltipProps,
}: {
  readonly side: 'before' | 'after';
  readonly onPage: (direction: -1 | 1) => void;
  readonly tooltipProps: ReturnType<typeof usePaletteTooltip>['tooltipProps'];
}) {
  const label = side === 'before' ? translate('More tools to the left') : translate('More tools to the right');
  return (
    <button
      type="button"
      tabIndex={-1}
      className={`palette-more palette-more-${side}`}
      aria-label={label}
      onClick={() => onPage(side === 'before' ? -1 : 1)}
      {...tooltipProps(label)}
    >
      <svg viewBox="0 0 16 16" aria-hidden="true">
        <path d={side === 'before' ? 'M10 3 5 8l5 5' : 'm6 3 5 5-5 5'} />
      </svg>
    </button>
  );
}
