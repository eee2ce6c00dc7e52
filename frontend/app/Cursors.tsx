import { forwardRef } from 'react';
import { GlyphIcon } from './palette/GlyphIcon';

export interface BrushCursorProps {
  /** the chosen colour for the colour brush, else the category colour */
  readonly colour: string;
  /** the category colour of the badge glyph */
  readonly badgeColour: string;
  /** the choice's glyph; none draws a dot of the colour */
  readonly glyph: string | undefined;
}

/** The brush under the pointer, its tip at the pointer, with the choice's glyph in a badge above. */
export const BrushCursor = forwardRef<HTMLDivElement, BrushCursorProps>(function BrushCursor({ colour, badgeColour, glyph }, ref) {
  return (
    <div ref={ref} className="app-cursor brush-cursor" data-testid="brush-cursor" aria-hidden="true">
      <svg className="brush-cursor-brush" viewBox="0 0 48 48" width="48" height="48" fill="none" strokeLinecap="round" strokeLinejoin="round">
        <path d="M44 4 17 31M17 31l-5 5" stroke="#ffffff" strokeWidth={7} opacity={0.9} />
        <path d="M44 4 17 31" stroke="#2b2b2d" strokeWidth={4} />
        <path d="m17 31-5 5" stroke="#c3ccd1" strokeWidth={4.6} />
        <path d="M10.2 34.2l5.6 5.6Q12 44 3 47Q5 38 10.2 34.2Z" fill={colour} stroke="#ffffff" strokeWidth={3} strokeOpacity={0.9} />
        <path d="M10.2 34.2l5.6 5.6Q12 44 3 47Q5 38 10.2 34.2Z" fill={colour} stroke="#1a1a1c" strokeWidth={1} />
      </svg>
      <span className="brush-cursor-badge" style={{ color: badgeColour }}>
        {glyph ? <GlyphIcon glyph={glyph} className="glyph-17" /> : <span className="brush-cursor-dot" style={{ background: colour }} />}
      </span>
    </div>
  );
});

/** The eraser under the pointer. */
export const EraserCursor = forwardRef<HTMLDivElement>(function EraserCursor(_props, ref) {
  return (
    <div ref={ref} className="app-cursor eraser-cursor" data-testid="eraser-cursor" aria-hidden="true">
      <svg viewBox="0 0 24 24" width="28" height="28" strokeLinecap="round" strokeLinejoin="round">
        <path d="m3 15 10-11a2 2 0 0 1 3 0l5 5a2 2 0 0 1 0 3l-8 9H8l-5-4a2 2 0 0 1 0-2Zm5-6 10 9M13 21h9" fill="#242426" stroke="#e8e0d6" strokeWidth={1.5} />
      </svg>
    </div>
  );
});
