/**
 * Interface languages. Write every interface text in English and pass it to `translate`
 * (palette labels to `translateInContext` with their category or subcategory id); add its
 * Chinese to `simplifiedChineseTexts.ts` with the same `{{name}}` placeholders. The test
 * in `translationCalls.test.ts` lists every literal text without an entry; texts kept in
 * tables (such as the material registry's) can be checked with `hasChineseText`.
 */
export { languages, languageSetting, storedLanguage, setPageLanguage, type LanguageCode } from './languages';
export { setUpLanguages, translate, translateInContext, currentLanguage, setLanguage, type TextValues } from './translate';
export { hasChineseText, hasChineseTextInContext } from './chineseTable';
export { simplifiedChineseTexts } from './simplifiedChineseTexts';
/** The translation hook: a component that calls it renders again when the language changes. */
export { useTranslation } from 'react-i18next';
