import { encodePicture, scaledPicture } from './scaledPicture';

/** World previews are at most this wide, px. */
const previewWidthPx = 360;
/** JPEG qualities tried for a world preview, best first. */
const previewQualities = [0.82, 0.7, 0.55, 0.4];

/** A JPEG data URL of the picture at most 360 px wide and `maxBytes` large, or none. */
export async function previewDataUrl(png: Blob, maxBytes = 40000): Promise<string | undefined> {
  try {
    const { canvas } = await scaledPicture(png, previewWidthPx);
    for (const quality of previewQualities) {
      const jpeg = await encodePicture(canvas, 'image/jpeg', quality);
      if (jpeg && jpeg.type === 'image/jpeg' && jpeg.size <= maxBytes) return await dataUrl(jpeg);
    }
    return undefined;
  } catch {
    return undefined;
  }
}

function dataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('Could not read the preview'));
    reader.readAsDataURL(blob);
  });
}
