import { composeCreations } from '../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../frontend/canvas/PaintingCanvas';
import { WorldDocument } from '../../frontend/model/WorldDocument';
import { createAutosave } from '../../frontend/storage/Autosave';
import { convertImage } from '../../frontend/storage/files';
import { addScreenshot, addVideo, deleteScreenshot, listScreenshots, listVideos, renameScreenshot, screenshotImage, videoFile } from '../../frontend/storage/mediaLibrary';
import { previewDataUrl } from '../../frontend/storage/previewDataUrl';
import { convertVideo, createVideoRecorder, preferredVideoFormat, videoMime } from '../../frontend/storage/videoCapture';
import { drawWatermark, SignatureFont, signatureFontFamily } from '../../frontend/storage/watermark';

interface Check {
  name: string;
  ok: boolean;
  detail: string;
}

type Draw = (c: CanvasRenderingContext2D, w: number, h: number) => void;

function picture(width: number, height: number, draw: Draw, type = 'image/png'): Promise<Blob> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  draw(canvas.getContext('2d')!, width, height);
  return new Promise((resolve) => canvas.toBlob((b) => resolve(b!), type));
}

const gradient: Draw = (c, w, h) => {
  const g = c.createLinearGradient(0, 0, w, h);
  g.addColorStop(0, '#1d6fa5');
  g.addColorStop(1, '#f2c14e');
  c.fillStyle = g;
  c.fillRect(0, 0, w, h);
};

/** Random noise that no JPEG quality squeezes small. */
const noise: Draw = (c, w, h) => {
  const image = c.createImageData(w, h);
  for (let i = 0; i < image.data.length; i++) image.data[i] = (i % 4 === 3 ? 255 : Math.random() * 256) | 0;
  c.putImageData(image, 0, 0);
};

async function sizeOf(blob: Blob): Promise<string> {
  const bitmap = await createImageBitmap(blob);
  const size = `${bitmap.width}x${bitmap.height}`;
  bitmap.close();
  return size;
}

async function pixelOf(blob: Blob, x: number, y: number): Promise<number[]> {
  const bitmap = await createImageBitmap(blob);
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const c = canvas.getContext('2d')!;
  c.drawImage(bitmap, 0, 0);
  return Array.from(c.getImageData(x, y, 1, 1).data);
}

function videoLength(blob: Blob): Promise<{ width: number; height: number; seconds: number }> {
  return new Promise((resolve, reject) => {
    const v = document.createElement('video');
    v.muted = true;
    v.preload = 'auto';
    v.onerror = () => reject(new Error('the video does not decode'));
    v.onloadedmetadata = () => {
      // Recorded WebM carries no duration until the end is seen.
      if (Number.isFinite(v.duration)) return resolve({ width: v.videoWidth, height: v.videoHeight, seconds: v.duration });
      v.ontimeupdate = () => {
        v.ontimeupdate = null;
        resolve({ width: v.videoWidth, height: v.videoHeight, seconds: v.duration });
      };
      v.currentTime = 1e6;
    };
    v.src = URL.createObjectURL(blob);
  });
}

async function run(): Promise<Check[]> {
  const checks: Check[] = [];
  const check = (name: string, ok: boolean, detail: unknown = '') => checks.push({ name, ok, detail: String(detail) });

  // Media library on the browser's own IndexedDB.
  const wide = await picture(1920, 1080, gradient);
  const small = await picture(200, 100, gradient);
  const first = await addScreenshot(wide, 'reef');
  // The listing orders by the clock: the second is taken once it has moved on.
  while (Date.now() <= first.takenAt) await new Promise((resolve) => setTimeout(resolve, 1));
  const second = await addScreenshot(small, 'island');
  check('a 1920 by 1080 screenshot gets a 360 by 203 JPEG thumbnail', (await sizeOf(first.thumb)) === '360x203' && first.thumb.type === 'image/jpeg', await sizeOf(first.thumb));
  check('a 200 by 100 screenshot keeps a 200 by 100 thumbnail', (await sizeOf(second.thumb)) === '200x100' && second.width === 200, await sizeOf(second.thumb));
  const listed = await listScreenshots();
  check(
    'screenshots list newest first with their full size',
    listed.map((r) => r.id).join() === [second.id, first.id].join() && listed[1]!.width === 1920,
    JSON.stringify(listed.map((r) => [r.id, r.takenAt])),
  );
  check('the full image reads back whole', (await screenshotImage(first.id))?.size === wide.size);
  await renameScreenshot(first.id, 'Reef at dusk');
  check('a rename sets the name only', (await listScreenshots()).find((r) => r.id === first.id)?.name === 'Reef at dusk');
  await deleteScreenshot(first.id);
  const renameGone = await renameScreenshot(first.id, 'ghost').then(
    () => 'resolved',
    (e: unknown) => `rejected ${String(e)}`,
  );
  const after = await listScreenshots();
  check(
    'renaming a deleted screenshot fails and changes nothing',
    renameGone.startsWith('rejected') && after.length === 1 && (await screenshotImage(first.id)) === undefined,
    renameGone,
  );

  const clip = new Blob([new Uint8Array([1, 2, 3, 4])], { type: 'video/webm' });
  const noPoster = await addVideo(clip, { mime: 'video/webm', durationMs: 3000, width: 1280, height: 720, world: 'reef' });
  while (Date.now() <= noPoster.takenAt) await new Promise((resolve) => setTimeout(resolve, 1));
  const badPoster = await addVideo(clip, { mime: 'video/webm', durationMs: 3000, width: 1280, height: 720, world: 'reef' }, new Blob(['not an image']));
  const placeholderPixel = await pixelOf(noPoster.thumb, 180, 100);
  check(
    'a video without a usable poster gets the 360 by 203 placeholder',
    (await sizeOf(noPoster.thumb)) === '360x203' &&
      (await sizeOf(badPoster.thumb)) === '360x203' &&
      Math.abs(placeholderPixel[0]! - 0x1a) <= 3 &&
      Math.abs(placeholderPixel[2]! - 0x1c) <= 3,
    placeholderPixel,
  );
  const videos = await listVideos();
  check('videos list newest first apart from screenshots', videos.map((v) => v.id).join() === [badPoster.id, noPoster.id].join() && (await listScreenshots()).length === 1);
  check('a video file reads back', (await videoFile(noPoster.id))?.size === 4);

  // World previews and image conversion.
  const preview = await previewDataUrl(wide);
  const previewBytes = preview ? atob(preview.split(',')[1]!).length : 0;
  check('a world preview is a small JPEG data URL', preview?.startsWith('data:image/jpeg;base64,') === true && previewBytes <= 40000, previewBytes);
  check('a picture no JPEG quality makes small enough gives no preview', (await previewDataUrl(await picture(360, 1600, noise))) === undefined);
  const clear = await picture(40, 40, (c) => {
    c.fillStyle = 'rgba(255,0,0,1)';
    c.fillRect(0, 0, 20, 40);
  });
  const jpeg = await convertImage(clear, 'jpeg');
  const white = jpeg ? await pixelOf(jpeg, 35, 20) : [];
  check('converting to JPEG turns transparency white', jpeg?.type === 'image/jpeg' && white.slice(0, 3).every((v) => v > 245), white);

  // Watermark in the signature font.
  await new SignatureFont().load();
  check(
    'the signature face is registered',
    document.fonts.check(`60px "${signatureFontFamily}"`) && [...document.fonts].some((f) => f.family.replace(/"/g, '') === signatureFontFamily && f.status === 'loaded'),
  );
  const mark = drawWatermark(1920, 1080);
  const markPixels = mark.canvas.getContext('2d')!.getImageData(0, 0, mark.canvas.width, mark.canvas.height).data;
  let inked = 0;
  for (let i = 3; i < markPixels.length; i += 4) if (markPixels[i]! > 128) inked++;
  check(
    'the watermark is drawn bottom-left with ink in it',
    mark.x === 27 && mark.y === 1080 - 27 - mark.canvas.height && inked > 500,
    `${mark.x},${mark.y} ${mark.canvas.width}x${mark.canvas.height} inked ${inked}`,
  );
  document.body.append(mark.canvas);
  mark.canvas.id = 'watermark';
  mark.canvas.style.background = '#35506b';

  // Recovery across a restart on the real database.
  const world = new WorldDocument(640, 360);
  world.begin({ material: 'river', x: 10, y: 10, pressure: 0.5, startedAt: 0, seed: 3 });
  world.append(200, 40, 0.5, 50);
  world.end();
  const draft = () => {
    const text = JSON.stringify({ format: 'vorn', ...world.export() });
    return { key: text, checkpoint: { version: 1 as const, savedAt: Date.now(), dirty: true, file: null, text } };
  };
  const running = createAutosave(draft, () => undefined);
  await running.start();
  await running.flush();
  running.stop();
  const restarted = createAutosave(draft, () => undefined);
  const offer = await restarted.start();
  check('a restarted autosave offers the checkpoint from IndexedDB', offer !== undefined && JSON.parse(offer.text).strokes.length === 1);
  await restarted.resolve();
  restarted.stop();

  // Video: a recorder over a canvas stream, then a conversion.
  const format = preferredVideoFormat();
  const mime = format ? videoMime(format) : undefined;
  check('the browser offers a recordable format', mime !== undefined, `${format} ${mime}`);
  if (mime) {
    const source = document.createElement('canvas');
    source.width = 320;
    source.height = 180;
    const c = source.getContext('2d')!;
    let frame = 0;
    const paint = window.setInterval(() => {
      c.fillStyle = `hsl(${(frame += 7) % 360} 70% 50%)`;
      c.fillRect(0, 0, 320, 180);
    }, 33);
    const recorder = createVideoRecorder(source.captureStream(30), mime, 2500000);
    const started = await recorder.started;
    const video = await recorder.stopAfter(1500);
    window.clearInterval(paint);
    const decoded = video ? await videoLength(video).catch((e: unknown) => String(e)) : 'no video';
    check(
      'a 1.5 s recording decodes at its size and about its length',
      started !== undefined && typeof decoded === 'object' && decoded.width === 320 && decoded.height === 180 && decoded.seconds > 1 && decoded.seconds < 3,
      JSON.stringify(decoded),
    );
    const target = format === 'mp4' ? 'webm' : 'mp4';
    if (video && videoMime(target)) {
      const converted = await convertVideo(video, target, 1500);
      check(`a recording converts to ${target}`, converted !== undefined && converted.type.startsWith(`video/${target}`), converted?.type);
      // A limit that runs out half a second in, long before the 1.5 s video ends: a stall.
      const stalled = await convertVideo(video, target, 500 - 8000);
      check('a conversion that does not reach the end answers none, not a shorter video', stalled === undefined, stalled?.size);
    }
  }

  // The canvas's own recording through an output copy.
  const canvas = new PaintingCanvas(
    document.getElementById('host')!,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.setOutputResolution('720p');
  const recorded = await canvas.record(1000, () => undefined);
  const shown = recorded ? await videoLength(recorded.blob).catch((e: unknown) => String(e)) : 'none';
  check(
    'the canvas records a 720p video with a poster',
    recorded?.width === 1280 && recorded.height === 720 && recorded.poster !== undefined && typeof shown === 'object' && shown.width === 1280,
    JSON.stringify(shown),
  );
  canvas.destroy();
  return checks;
}

run().then(
  (checks) => ((window as unknown as { storageChecks: Check[] }).storageChecks = checks),
  (error: unknown) => ((window as unknown as { storageError: string }).storageError = String((error as Error)?.stack ?? error)),
);
