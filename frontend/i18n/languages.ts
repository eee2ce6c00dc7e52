/** The interface languages, in the order the Settings dialog lists them; names are shown untranslated. */
export const languages = [
  { code: 'en', name: 'English' },
  { code: 'zh-CN', name: '简体中文' },
] as const;

export type LanguageCode = (typeof languages)[number]['code'];

/** Local-storage key of the chosen language. */
export const languageSetting = 'vorn.language';

export const defaultLanguage: LanguageCode = 'en';

export function isLanguageCode(value: unknown): value is LanguageCode {
  return languages.some((language) => language.code === value);
}

/** The stored language when it is a listed code, else English; a storage error also gives English. */
export function storedLanguage(): LanguageCode {
  try {
    const value = globalThis.localStorage?.getItem(languageSetting);
    return isLanguageCode(value) ? value : defaultLanguage;
  } catch {
    return defaultLanguage;
  }
}

/** Writes the language setting; a storage error loses the write. */
export function storeLanguage(code: LanguageCode): void {
  try {
    globalThis.localStorage?.setItem(languageSetting, code);
  } catch {
    // The choice still applies for this run.
  }
}

/** Sets the `lang` attribute of the page's root element, when there is a page. */
export function setPageLanguage(code: string): void {
  if (typeof document === 'undefined') return;
  document.documentElement.lang = code;
}
