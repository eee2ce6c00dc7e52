import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';

interface Check {
  name: string;
  ok: boolean;
  detail: string;
}

const frames = (n: number) =>
  new Promise<void>((resolve) => {
    const step = (left: number) => (left <= 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(n);
  });

async function run(): Promise<Check[]> {
  const checks: Check[] = [];
  const check = (name: string, ok: boolean, detail: unknown = '') => checks.push({ name, ok, detail: String(detail) });
  // the WebGL contexts the window's canvas makes to start: its own, and no throwaway probes
  let contexts = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, type: string, ...rest: unknown[]) {
    if (type.startsWith('webgl')) contexts += 1;
    return (getContext as (...args: unknown[]) => RenderingContext | null).call(this, type, ...rest);
  } as typeof getContext;
  const canvas = new PaintingCanvas(
    document.getElementById('host')!,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  HTMLCanvasElement.prototype.getContext = getContext;
  check('the canvas starts its renderer on one WebGL context', contexts === 1, `${contexts} contexts`);
  const limits = (canvas.app?.renderer as { limits?: { maxBatchableTextures: number } } | undefined)?.limits;
  check('a batch draws from at most 8 textures', (limits?.maxBatchableTextures ?? 99) <= 8, limits?.maxBatchableTextures);
  const t0 = performance.now() - 5000;
  canvas.engine.begin({ material: 'river', x: 100, y: 250, pressure: 0.5, startedAt: t0, seed: 7 });
  for (let p = 1; p < 60; p += 1) canvas.engine.append(100 + p * 10, 250 + Math.sin(p / 6) * 40, 0.5, t0 + p * 16);
  canvas.engine.end();
  await frames(10);

  // A PNG's width and height stand in its header.
  const pngSize = async (blob: Blob | undefined) => {
    if (!blob) return 'none';
    const head = new DataView(await blob.slice(0, 24).arrayBuffer());
    return `${head.getUint32(16)}x${head.getUint32(20)}`;
  };
  for (const [id, size] of [
    ['720p', '1280x720'],
    ['1080p', '1920x1080'],
  ] as const) {
    canvas.setOutputResolution(id);
    const got = await pngSize(await canvas.screenshot());
    check(`a ${id} screenshot is ${size} pixels`, got === size, got);
  }
  canvas.setOutputResolution('720p');
  const shown = `${canvas.app?.canvas.width}x${canvas.app?.canvas.height}`;
  const drawn = await pngSize(await canvas.capture());
  check("the canvas's own picture has its pixel size", drawn === shown && shown === '800x500', `${drawn} of ${shown}`);

  const sizes: number[] = [];
  for (let i = 0; i < 24; i += 1) sizes.push((await canvas.screenshot())?.size ?? 0);
  check(
    '24 screenshots in a row each give a picture',
    sizes.every((n) => n > 2000),
    sizes.join(','),
  );
  const gl = (canvas.app?.renderer as { gl?: WebGLRenderingContext } | undefined)?.gl;
  check('the canvas keeps its WebGL context', gl !== undefined && !gl.isContextLost());
  check('the copies leave the shared document, client and clock alive', canvas.engine.strokes.length === 1 && canvas.together.ready && !canvas.destroyed);
  await frames(3);
  const own = await canvas.capture();
  check('the canvas still draws after the captures', (own?.size ?? 0) > 2000, own?.size);

  // The window's sky: a page element under the surface while nothing filters the stage, back in the graph under a mood.
  const host = document.getElementById('host')!;
  const pageSky = () => (host.firstElementChild !== canvas.surface ? (host.firstElementChild as HTMLCanvasElement | null) : null);
  const sprite = () => canvas.stage.activeScene().background;
  const isSky = ([r, , b]: readonly number[]) => b! >= r! + 16;
  const skyAt = async (blob: Blob | undefined) => {
    if (!blob) return [0, 0, 0, 0];
    const bitmap = await createImageBitmap(blob);
    const read = document.createElement('canvas');
    read.width = bitmap.width;
    read.height = bitmap.height;
    const g = read.getContext('2d')!;
    g.drawImage(bitmap, 0, 0);
    return Array.from(g.getImageData(20, 20, 1, 1).data);
  };
  await frames(2);
  check(
    'with nothing filtering the stage the page shows the sky and the graph leaves it out',
    pageSky() !== null && sprite()?.visible === false,
    `page sky ${pageSky() !== null}, sprite ${sprite()?.visible}`,
  );
  const withPageSky = await skyAt(await canvas.capture());
  check("the canvas's own picture holds the sky the page shows", isSky(withPageSky) && sprite()?.visible === false, withPageSky);
  canvas.setMood('dusk');
  await frames(3);
  check(
    'a mood grades the sky in the graph, so the page shows none',
    pageSky() === null && sprite()?.visible === true,
    `page sky ${pageSky() !== null}, sprite ${sprite()?.visible}`,
  );
  canvas.setMood('natural');
  await frames(3);
  check('without the mood the page shows the sky again', pageSky() !== null && sprite()?.visible === false);

  const copy = await canvas.createOutput();
  check('an output copy has the capture size', copy.surface?.width === 1280 && copy.surface?.height === 720, `${copy.surface?.width}x${copy.surface?.height}`);
  check('an output copy shares the document and the world clock', copy.document === canvas.engine && copy.navigation === canvas.navigation);
  copy.destroy();
  check('destroying a copy keeps the canvas painting', !canvas.destroyed && canvas.engine.strokes.length === 1 && canvas.app !== undefined);
  canvas.destroy();
  return checks;
}

run().then(
  (checks) => ((window as unknown as { captureChecks: Check[] }).captureChecks = checks),
  (error: unknown) => ((window as unknown as { captureError: string }).captureError = String(error)),
);
