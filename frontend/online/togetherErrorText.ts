import { translate } from '../i18n/translate';
import { isTogetherErrorCode, togetherErrorTexts } from '../model/togetherErrors';

/**
 * The paint-together error to show, in the current language: the client's own reasons by
 * their code, the server's sentences (which it names with codes of its own) by their text.
 */
export function togetherErrorText(code: string | undefined, text: string | undefined): string | undefined {
  if (isTogetherErrorCode(code)) return translate(togetherErrorTexts[code]);
  return text === undefined || text === '' ? undefined : translate(text);
}
