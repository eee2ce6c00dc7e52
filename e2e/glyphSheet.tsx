import { createRoot } from 'react-dom/client';
import { GlyphIcon } from '../frontend/app/palette/GlyphIcon';
import { glyphs } from '../frontend/app/palette/glyphs/glyphs';
import { glyphColours } from '../frontend/app/palette/glyphColours';

// Every glyph in the colour its category draws it in, for looking over by eye.
const perPage = 120;
const page = Number(new URLSearchParams(location.search).get('page') ?? '0');
const keys = Object.keys(glyphs).slice(page * perPage, (page + 1) * perPage);
const host = document.getElementById('sheet');
if (host) {
  createRoot(host).render(
    <>
      {keys.map((key) => (
        <figure key={key} style={{ color: glyphColours.get(key) ?? '#e8e8e8' }}>
          <GlyphIcon glyph={key} />
          <figcaption>{key}</figcaption>
        </figure>
      ))}
    </>,
  );
  document.body.dataset.count = String(Object.keys(glyphs).length);
  document.body.dataset.pages = String(Math.ceil(Object.keys(glyphs).length / perPage));
}
