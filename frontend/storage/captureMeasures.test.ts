import { describe, expect, it } from 'vitest';
import { thumbnailSize } from './scaledPicture';
import { evenSize, outputResolution, videoBitrate, videoFormatOf } from './videoCapture';
import { watermarkLayout, watermarkPosition } from './watermark';

describe('capture measures', () => {
  it.each([
    [200, 100, 200, 100],
    [1920, 1080, 360, 203],
    [360, 2000, 360, 2000],
    [4000, 3, 360, 1],
  ])('a %i by %i picture gets a %i by %i thumbnail', (w, h, tw, th) => expect(thumbnailSize(w, h, 360)).toEqual({ width: tw, height: th }));

  it.each([
    [1280, 720, 2764800],
    [640, 360, 2500000],
    [3840, 2160, 16000000],
  ])('records %i by %i at %i bits per second', (w, h, rate) => expect(videoBitrate(w, h)).toBe(rate));

  it('converts onto an even canvas of at least 2 px', () => {
    expect(evenSize(1921, 1081)).toEqual({ width: 1920, height: 1080 });
    expect(evenSize(1, 0)).toEqual({ width: 2, height: 2 });
  });

  it('reads resolutions and formats, unknown ids as 1440p', () => {
    expect(outputResolution('720p')).toEqual({ id: '720p', width: 1280, height: 720 });
    expect(outputResolution('8k').id).toBe('1440p');
    expect(videoFormatOf('video/mp4;codecs=avc1')).toBe('mp4');
    expect(videoFormatOf('video/webm')).toBe('webm');
  });
});

describe('watermark layout', () => {
  const name = { width: 120, actualBoundingBoxLeft: 3, actualBoundingBoxRight: 125, actualBoundingBoxAscent: 40, actualBoundingBoxDescent: 12 };

  it('sizes the mark from the capture height', () => {
    const layout = watermarkLayout(1080, name, 50);
    expect([layout.name, layout.caption, layout.padding, layout.margin]).toEqual([60, 15, 14, 27]);
    // caption baseline a + c; name baseline below it by the ascent and a gap; width covers the overhang and the name
    expect(layout.captionBaseline).toBe(29);
    expect(layout.nameBaseline).toBeCloseTo(29 + 40 + 5.4);
    expect(layout.width).toBe(Math.ceil(3 + 125 + 9 + 28));
    expect(layout.height).toBe(Math.ceil(29 + 40 + 5.4 + 12 + 7.2 + 4.8 + 14));
  });

  it('falls back to font-relative measures when the browser gives no bounds', () => {
    const layout = watermarkLayout(1080, { width: 100 }, 200);
    expect(layout.nameX).toBe(14);
    expect(layout.nameBaseline).toBeCloseTo(29 + 48 + 5.4);
    expect(layout.width).toBe(200 + 28);
  });

  it('sits in the bottom-left corner, pushed left on a capture narrower than the mark', () => {
    const layout = watermarkLayout(1080, name, 50);
    expect(watermarkPosition(1920, 1080, layout)).toEqual({ x: 27, y: 1080 - 27 - layout.height });
    expect(watermarkPosition(150, 1080, layout).x).toBe(150 - layout.width);
    expect(watermarkPosition(150, 1080, layout).x).toBeLessThan(0);
  });
});
