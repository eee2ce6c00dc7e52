/** The scaled size of a picture: never up, at most `limit` wide, rounded, at least 1 px. */
export function thumbnailSize(width: number, height: number, limit: number): { width: number; height: number } {
  const factor = Math.min(1, limit / width);
  return { width: Math.max(1, Math.round(width * factor)), height: Math.max(1, Math.round(height * factor)) };
}

/** A page canvas where there is a page, else an offscreen one. */
export function pictureCanvas(width: number, height: number): HTMLCanvasElement | OffscreenCanvas {
  if (typeof document === 'undefined') return new OffscreenCanvas(width, height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

export function encodePicture(canvas: HTMLCanvasElement | OffscreenCanvas, type: string, quality: number): Promise<Blob | undefined> {
  if ('convertToBlob' in canvas) return canvas.convertToBlob({ type, quality }).catch(() => undefined);
  return new Promise((resolve) => canvas.toBlob((blob) => resolve(blob ?? undefined), type, quality));
}

/** The picture drawn at most `limit` px wide, with its full size. */
export async function scaledPicture(image: Blob, limit: number): Promise<{ canvas: HTMLCanvasElement | OffscreenCanvas; width: number; height: number }> {
  const bitmap = await createImageBitmap(image);
  try {
    const size = thumbnailSize(bitmap.width, bitmap.height, limit);
    const canvas = pictureCanvas(size.width, size.height);
    const context = canvas.getContext('2d') as CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D | null;
    if (!context) throw new Error('Could not draw the picture');
    context.drawImage(bitmap, 0, 0, size.width, size.height);
    return { canvas, width: bitmap.width, height: bitmap.height };
  } finally {
    bitmap.close();
  }
}
