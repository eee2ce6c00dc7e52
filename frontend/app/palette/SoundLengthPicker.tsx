import { translate } from '../../i18n';
import { soundLengths, soundSeconds, type SoundLength } from '../../sound/soundCatalogue';

export const soundLengthNames: Readonly<Record<SoundLength, string>> = { short: 'Short', mid: 'Mid', long: 'Long' };

/** The Short, Mid and Long choice of the Sounds tray, each with its length in seconds. */
export function SoundLengthPicker({ length, onChange }: { length: SoundLength; onChange: (length: SoundLength) => void }) {
  return (
    <div role="radiogroup" aria-label={translate('Sound length')} className="palette-segments">
      {soundLengths.map((option) => (
        <button key={option} type="button" role="radio" aria-checked={length === option} onClick={() => onChange(option)}>
          {translate(soundLengthNames[option])} <span className="palette-seconds">{translate('{{seconds}} s', { seconds: soundSeconds[option] })}</span>
        </button>
      ))}
    </div>
  );
}
