/** A small data URL preview of a PNG picture, or none; none until the media library is built. */
export async function previewDataUrl(_png: Blob, _maxBytes = 40000): Promise<string | undefined> {
  return undefined;
}
