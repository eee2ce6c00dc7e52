import alluraUrl from '@expo-google-fonts/allura/400Regular/Allura_400Regular.ttf';

/** The script font of the capture watermark, shipped with the page and loaded when a capture needs it. */
export const scriptFontUrl: string = alluraUrl;
