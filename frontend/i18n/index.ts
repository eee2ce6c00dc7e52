export { languages, languageSetting, storedLanguage, setPageLanguage, type LanguageCode } from './languages';
export {
  setUpLanguages,
  translate,
  translateInContext,
  currentLanguage,
  setLanguage,
  type TextValues,
} from './translate';
export { hasChineseText, hasChineseTextInContext } from './chineseTable';
export { simplifiedChineseTexts } from './simplifiedChineseTexts';
/** The translation hook: a component that calls it renders again when the language changes. */
export { useTranslation } from 'react-i18next';
