import type { ColourMode } from '../../canvas/CanvasTools';
import { translate } from '../../i18n';
import { paintStyles, type PaintStyle } from '../../model/paintStyles';

const styleNames: Readonly<Record<PaintStyle, string>> = { matte: 'Matte', metallic: 'Metallic', pastel: 'Pastel', glossy: 'Glossy' };

export interface PaintStylePickerProps {
  readonly mode: ColourMode;
  readonly style: PaintStyle;
  readonly ready: boolean;
  readonly onMode: (mode: ColourMode) => void;
  readonly onStyle: (style: PaintStyle) => void;
}

/** The Colours tray's Paint or Repaint choice and its paint style. */
export function PaintStylePicker({ mode, style, ready, onMode, onStyle }: PaintStylePickerProps) {
  return (
    <div className="palette-controls">
      <div role="group" aria-label={translate('Colour painting')} className="palette-segments">
        {(['paint', 'recolour'] as const).map((option) => (
          <button key={option} type="button" aria-pressed={mode === option} disabled={!ready} onClick={() => onMode(option)}>
            {option === 'paint' ? translate('Paint') : translate('Repaint')}
          </button>
        ))}
      </div>
      <div role="radiogroup" aria-label={translate('Paint style')} className="palette-segments" id="paint-style">
        {paintStyles.map((option) => (
          <button key={option} type="button" role="radio" aria-checked={style === option} disabled={!ready} onClick={() => onStyle(option)}>
            {translate(styleNames[option])}
          </button>
        ))}
      </div>
    </div>
  );
}
