import { simplifiedChineseTexts } from './simplifiedChineseTexts';

/**
 * Whether the Simplified Chinese table holds the exact English text.
 * Modules that keep their own interface texts (the material registry, the palette) use it
 * in their tests to show that every text they pass to `translate` has a translation.
 */
export function hasChineseText(text: string): boolean {
  return Object.hasOwn(simplifiedChineseTexts, text);
}

/** Whether `translateInContext` (context, label) finds a Chinese entry: in context or bare. */
export function hasChineseTextInContext(context: string, label: string): boolean {
  return hasChineseText(`${label}_${context}`) || hasChineseText(label);
}

/** The `{{name}}` placeholder names of a text, sorted, without repeats. */
export function placeholderNames(text: string): string[] {
  const names = new Set<string>();
  for (const match of text.matchAll(/\{\{\s*([^{}]*?)\s*\}\}/g)) names.add(match[1] ?? '');
  return [...names].sort();
}
