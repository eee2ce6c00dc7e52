import { createElement, memo, type ReactElement } from 'react';
import type { GlyphAttributes, GlyphPart } from '../../creations/drawing/glyphShapes';
import { usePalette } from './PaletteContext';

/** SVG attribute names as React spells them (fill-opacity → fillOpacity). */
function reactAttributes(attributes: GlyphAttributes): Record<string, string | number> {
  const props: Record<string, string | number> = {};
  for (const [name, value] of Object.entries(attributes)) {
    props[name.replace(/-([a-z])/g, (_, c: string) => c.toUpperCase())] = value;
  }
  return props;
}

function partElement(part: GlyphPart, key: number): ReactElement {
  if (typeof part === 'string') return <path key={key} d={part} />;
  const [element, attributes] = part;
  return createElement(element, { key, ...reactAttributes(attributes) });
}

export interface GlyphIconProps {
  /** a key of `glyphs`; an unknown key draws an empty icon */
  readonly glyph: string;
  /** sets the size; 24 px without one */
  readonly className?: string;
  readonly style?: React.CSSProperties;
}

/** A palette glyph as an inline line icon in the current text colour. */
export const GlyphIcon = memo(function GlyphIcon({ glyph, className, style }: GlyphIconProps) {
  const parts = usePalette().glyphs[glyph] ?? [];
  return (
    <svg
      className={className ?? 'glyph-icon'}
      style={style}
      viewBox="0 0 32 32"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.3}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {parts.map(partElement)}
    </svg>
  );
});
