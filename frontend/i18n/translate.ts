import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { defaultLanguage, isLanguageCode, setPageLanguage, storeLanguage, storedLanguage, type LanguageCode } from './languages';
import { simplifiedChineseTexts } from './simplifiedChineseTexts';

/** Values for the `{{name}}` placeholders of a text. */
export type TextValues = Readonly<Record<string, string | number>>;

/**
 * Sets up translation with the stored language and applies it to the page.
 * Runs once while the main script loads; a later call re-applies the stored language.
 */
export function setUpLanguages(): void {
  if (i18next.isInitialized) {
    void i18next.changeLanguage(storedLanguage());
  } else {
    void i18next.use(initReactI18next).init({
      resources: { 'zh-CN': { translation: simplifiedChineseTexts } },
      lng: storedLanguage(),
      fallbackLng: defaultLanguage,
      // English texts are the keys: dots and colons in them are plain characters.
      keySeparator: false,
      nsSeparator: false,
      // React escapes interpolated values when it renders them.
      interpolation: { escapeValue: false },
      react: { useSuspense: false },
      // The resources are built in, so set-up finishes before init returns.
      initAsync: false,
      showSupportNotice: false,
    });
  }
  setPageLanguage(currentLanguage());
}

function ensureSetUp(): void {
  if (!i18next.isInitialized) setUpLanguages();
}

/** The text in the current language, its `{{name}}` placeholders filled from `values`. */
export function translate(text: string, values?: TextValues): string {
  ensureSetUp();
  return i18next.t(text, values ? { replace: values } : undefined);
}

/**
 * A palette label in the current language: the entry of the label, an underscore and the
 * context first, then the bare label, then the label itself.
 */
export function translateInContext(context: string, label: string, values?: TextValues): string {
  ensureSetUp();
  return i18next.t(label, values ? { context, replace: values } : { context });
}

/** The listed code equal to the active language, else English. */
export function currentLanguage(): LanguageCode {
  const active = i18next.language;
  return isLanguageCode(active) ? active : defaultLanguage;
}

/**
 * Chooses a language: stores it, sets the page language and switches every component that
 * uses the translation hook. An unlisted code changes nothing.
 */
export function setLanguage(code: LanguageCode): void {
  if (!isLanguageCode(code)) return;
  ensureSetUp();
  storeLanguage(code);
  setPageLanguage(code);
  void i18next.changeLanguage(code);
}
