import { createRoot } from 'react-dom/client';
import { GlyphIcon } from '../frontend/app/palette/GlyphIcon';
import { composePalette } from '../frontend/app/composeCreations';
import { glyphColours } from '../frontend/app/palette/glyphColours';
import { PaletteContext } from '../frontend/app/palette/PaletteContext';

// Every glyph in the colour its category draws it in, for looking over by eye.
const palette = composePalette();
const { glyphs } = palette;
const colours = glyphColours(palette.categories);
const perPage = 120;
const page = Number(new URLSearchParams(location.search).get('page') ?? '0');
// sorted, so the sheet stays the same picture whichever table a glyph comes from
const keys = Object.keys(glyphs)
  .sort()
  .slice(page * perPage, (page + 1) * perPage);
const host = document.getElementById('sheet');
if (host) {
  createRoot(host).render(
    <PaletteContext.Provider value={palette}>
      {keys.map((key) => (
        <figure key={key} style={{ color: colours.get(key) ?? '#e8e8e8' }}>
          <GlyphIcon glyph={key} />
          <figcaption>{key}</figcaption>
        </figure>
      ))}
    </PaletteContext.Provider>,
  );
  document.body.dataset.count = String(Object.keys(glyphs).length);
  document.body.dataset.pages = String(Math.ceil(Object.keys(glyphs).length / perPage));
}
