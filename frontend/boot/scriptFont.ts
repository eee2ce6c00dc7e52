import alluraUrl from '@expo-google-fonts/allura/400Regular/Allura_400Regular.ttf';

/** The script font of the capture watermark, shipped with the page. */
export const scriptFontFamily = 'Allura';
export const scriptFontUrl: string = alluraUrl;

/** Starts loading the script font; resolves false where fonts cannot load. */
export async function loadScriptFont(fonts: FontFaceSet | undefined = globalThis.document?.fonts): Promise<boolean> {
  if (!fonts || typeof FontFace === 'undefined') return false;
  try {
    const face = new FontFace(scriptFontFamily, `url(${scriptFontUrl})`);
    fonts.add(face);
    await face.load();
    return true;
  } catch {
    return false;
  }
}
