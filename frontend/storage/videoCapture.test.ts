import { afterEach, describe, expect, it, vi } from 'vitest';
import { createVideoRecorder, recorderStartLimitMs } from './videoCapture';

/** A MediaRecorder stand-in that the test drives by hand. */
class FakeRecorder {
  static last: FakeRecorder | undefined;
  state: 'inactive' | 'recording' = 'inactive';
  ondataavailable: ((event: { data: Blob }) => void) | null = null;
  onstart: (() => void) | null = null;
  onstop: (() => void) | null = null;
  onerror: (() => void) | null = null;
  constructor() {
    FakeRecorder.last = this;
  }
  start() {
    this.state = 'recording';
  }
  stop() {
    this.state = 'inactive';
    this.onstop?.();
  }
}

function fakeStream() {
  const track = { stop: vi.fn() };
  return { stream: { getTracks: () => [track] } as unknown as MediaStream, track };
}

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('createVideoRecorder', () => {
  it('answers at once that a recorder failing before its start did not start, and frees the stream', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('MediaRecorder', FakeRecorder);
    const { stream, track } = fakeStream();
    const recorder = createVideoRecorder(stream, 'video/mp4', 2500000);
    FakeRecorder.last!.onerror?.();
    const outcome = await Promise.race([recorder.started.then((at) => ({ at })), Promise.resolve().then(() => 'waiting')]);
    expect(outcome).toEqual({ at: undefined });
    expect(await recorder.stopAfter(6000)).toBeUndefined();
    expect(track.stop).toHaveBeenCalled();
  });

  it('gives up a recorder that never starts after its limit', async () => {
    vi.useFakeTimers();
    vi.stubGlobal('MediaRecorder', FakeRecorder);
    const { stream } = fakeStream();
    const recorder = createVideoRecorder(stream, 'video/mp4', 2500000);
    let settled = false;
    void recorder.started.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(recorderStartLimitMs - 1);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await recorder.started).toBeUndefined();
    expect(FakeRecorder.last!.state).toBe('inactive');
  });

  it('answers the chunks as one video of the type up to its first ";"', async () => {
    vi.stubGlobal('MediaRecorder', FakeRecorder);
    const { stream } = fakeStream();
    const recorder = createVideoRecorder(stream, 'video/mp4;codecs=avc1', 2500000);
    const fake = FakeRecorder.last!;
    fake.onstart?.();
    expect(typeof (await recorder.started)).toBe('number');
    fake.ondataavailable?.({ data: new Blob(['ab']) });
    fake.ondataavailable?.({ data: new Blob([]) });
    fake.ondataavailable?.({ data: new Blob(['cd']) });
    const video = await recorder.stop();
    expect(video?.type).toBe('video/mp4');
    expect(await video?.text()).toBe('abcd');
  });
});
