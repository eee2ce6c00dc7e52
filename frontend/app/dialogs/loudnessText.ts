import { translate } from '../../i18n';

/** How the loudness slider reads a level of 0..100, shown and spoken. */
export function loudnessText(level: number): string {
  if (level === 0) return translate('Sound muted');
  if (level === 50) return translate('Normal');
  if (level === 100) return translate('Maximum');
  return translate('{{level}}%', { level });
}
