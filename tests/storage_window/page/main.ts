// Runs inside the real program's web view: records a 3-second video and takes
// a screenshot into the media library, moves bytes through the file commands
// and writes what happened to ~/Vorn/storage-probe.json; then closes.
import { composeCreations } from '../../../frontend/app/composeCreations';
import { PaintingCanvas } from '../../../frontend/canvas/PaintingCanvas';
import { currentWindow, fs, path } from '../../../frontend/platform';
import { hasBytePath } from '../../../frontend/platform/shell';
import { addScreenshot, addVideo, listScreenshots, listVideos, videoFile } from '../../../frontend/storage/mediaLibrary';
import { preferredVideoFormat, videoMime } from '../../../frontend/storage/videoCapture';
import { fileKinds } from '../../../frontend/storage/files';

const results: Record<string, unknown> = {};
const settle = async <T>(work: () => Promise<T>) => {
  try {
    return { ok: true, value: await work() };
  } catch (error) {
    return { ok: false, error: String(error) };
  }
};

// What a bare MediaRecorder on a small canvas reports in one second: for a failure message.
async function recorderEvents(mime: string): Promise<string[]> {
  const events: string[] = [];
  const canvas = document.createElement('canvas');
  canvas.width = 320;
  canvas.height = 180;
  const context = canvas.getContext('2d')!;
  const stream = canvas.captureStream(30);
  const draw = setInterval(() => context.fillRect(Math.random() * 300, Math.random() * 160, 20, 20), 33);
  try {
    const recorder = new MediaRecorder(stream, { mimeType: mime });
    const stopped = new Promise<void>((resolve) => {
      recorder.onstart = () => events.push('start');
      recorder.ondataavailable = (event) => events.push(`data ${event.data.size}`);
      recorder.onerror = (event) => events.push(`error ${String((event as ErrorEvent).error ?? (event as ErrorEvent).message)}`);
      recorder.onstop = () => {
        events.push('stop');
        resolve();
      };
    });
    recorder.start(250);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    recorder.stop();
    await Promise.race([stopped, new Promise((resolve) => setTimeout(resolve, 5000))]);
  } catch (error) {
    events.push(`throws ${String(error)}`);
  } finally {
    clearInterval(draw);
    stream.getTracks().forEach((track) => track.stop());
  }
  return events;
}

async function run(): Promise<void> {
  const home = await path.homeDir();
  const vorn = await path.join(home, 'Vorn');
  results.bytePath = hasBytePath();

  // Bytes through the file commands: every byte value, in and out, within scope only.
  const bytes = new Uint8Array(4 * 1024 * 1024).map((_, i) => (i * 7 + (i >> 11)) & 255);
  const inside = await path.join(vorn, 'bytes.bin');
  const wrote = await settle(() => fs.writeFile(inside, bytes));
  const back = await settle(() => fs.readFile(inside));
  results.bytes = {
    wrote,
    same: back.ok && back.value !== undefined && back.value.length === bytes.length && back.value.every((b, i) => b === bytes[i]),
  };
  results.outside = await settle(async () => fs.writeFile(await path.join(home, 'outside.bin'), bytes));
  results.outsideRead = await settle(async () => fs.readFile(await path.join(home, 'notes.txt')));

  const canvas = new PaintingCanvas(
    document.getElementById('host')!,
    composeCreations(() => undefined),
    () => undefined,
  );
  await canvas.init();
  canvas.setOutputResolution('720p');
  const t0 = performance.now() - 4000;
  canvas.engine.begin({ material: 'river', x: 80, y: 260, pressure: 0.5, startedAt: t0, seed: 11 });
  for (let p = 1; p < 80; p += 1) canvas.engine.append(80 + p * 10, 260 + Math.sin(p / 7) * 60, 0.5, t0 + p * 16);
  canvas.engine.end();

  const format = preferredVideoFormat();
  results.format = { format, mime: format ? videoMime(format) : undefined };
  results.recorderEvents = format ? await recorderEvents(videoMime(format)!) : [];
  const shot = await canvas.screenshot();
  if (shot) results.screenshot = await settle(() => addScreenshot(shot, 'island').then((r) => ({ width: r.width, height: r.height })));
  const video = await canvas.record(3000, () => undefined);
  results.video = video ? { mime: video.mime, width: video.width, height: video.height, size: video.blob.size, poster: video.poster !== undefined } : null;
  if (video) {
    const record = await addVideo(video.blob, { mime: video.mime, durationMs: video.durationMs, width: video.width, height: video.height, world: 'island' }, video.poster);
    const stored = await videoFile(record.id);
    const kind = video.mime.startsWith('video/mp4') ? 'mp4' : 'webm';
    // The library's copy goes out through the file commands for a decoder to read.
    if (stored)
      results.videoFile = await settle(async () => {
        const out = await path.join(vorn, `probe-video.${fileKinds[kind].extension}`);
        await fs.writeFile(out, new Uint8Array(await stored.arrayBuffer()));
        return out;
      });
  }
  results.library = { screenshots: (await listScreenshots()).length, videos: (await listVideos()).length };
  canvas.destroy();
  await fs.writeTextFile(await path.join(vorn, 'storage-probe.json'), JSON.stringify(results));
}

run()
  .catch(async (error: unknown) => {
    results.error = `${String(error)}\n${(error as Error)?.stack ?? ''}`;
    await fs.writeTextFile(await path.join(await path.homeDir(), 'Vorn', 'storage-probe.json'), JSON.stringify(results)).catch(() => undefined);
  })
  .finally(() => void currentWindow().destroy());
