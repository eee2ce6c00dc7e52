import type { FigureCase } from './FigureTable';

/**
 * The cases of the bench page, chosen by `?case=`. A family adds its own
 * case as a module of this folder and a line here.
 */
const cases: Record<string, () => Promise<FigureCase>> = {
  canvas: () => import('./canvasFigures'),
  mixed: () => import('./mixedFigures'),
  kinds: () => import('./kindFigures'),
  ticker: () => import('./tickerFigures'),
  idle: () => import('./idleFigures'),
  scenes: () => import('./sceneFigures'),
  finishes: () => import('./finishFigures'),
  moods: () => import('./moodFigures'),
  worlds: () => import('./worldFigures'),
  shaders: () => import('./shaderFigures'),
  metals: () => import('./metalFigures'),
  minerals: () => import('./mineralFigures'),
  lights: () => import('./lightFigures'),
  animals: () => import('./animalFigures'),
  plants: () => import('./plantFigures'),
  trees: () => import('./treeFigures'),
  grounds: () => import('./groundFigures'),
  fireWind: () => import('./fireWindFigures'),
  brushStrokes: () => import('./brushStrokeFigures'),
  letters: () => import('./letterFigures'),
};

async function report(body: unknown): Promise<void> {
  await fetch('/__figures', { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
}

const query = new URLSearchParams(location.search);
const name = query.get('case') ?? 'canvas';
const load = cases[name];
(load ? load().then((c) => c.figures(query)) : Promise.reject(new Error(`no case ${name}; the cases: ${Object.keys(cases).join(', ')}`)))
  .then((table) => report({ table }))
  .catch((error: unknown) => report({ error: error instanceof Error ? `${error.message}\n${error.stack ?? ''}` : String(error) }));
