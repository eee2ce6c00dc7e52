import { translate } from '../../i18n';
import type { LibraryWorld } from '../../library/LibraryCatalog';
import { fs } from '../../platform';
import { saveFile, type FileKind } from '../../storage/files';
import { screenshotImage, videoFile } from '../../storage/mediaLibrary';
import { videoFormatOf } from '../../storage/videoCapture';
import { itemFileName, type LibraryItem } from './libraryItems';

/** The item's bytes and the kind to save them as. */
async function itemContent(item: LibraryItem): Promise<{ kind: FileKind; blob: Blob | undefined }> {
  if (item.kind === 'world') {
    const bytes = await fs.readFile(item.record.native);
    return { kind: 'painting', blob: new Blob([bytes as BlobPart], { type: 'application/json' }) };
  }
  if (item.kind === 'screenshot') return { kind: 'screenshot', blob: await screenshotImage(item.record.id) };
  return { kind: videoFormatOf(item.record.mime), blob: await videoFile(item.record.id) };
}

/** Offers a Library item as a file; answers the notice to show, none when the user cancelled. */
export async function downloadItem(item: LibraryItem): Promise<string | undefined> {
  const failed = translate("Couldn't download that Library item.");
  try {
    const { kind, blob } = await itemContent(item);
    if (!blob) return failed;
    const name = itemFileName(item);
    const result = await saveFile(kind, name, blob);
    if (result.status === 'cancelled') return undefined;
    return result.status === 'failed' ? failed : translate('Downloaded {{name}}', { name: result.file?.name ?? name });
  } catch {
    return failed;
  }
}

/** Writes a world's path to the clipboard; answers the notice to show. */
export async function copyWorldPath(world: LibraryWorld): Promise<string> {
  try {
    await navigator.clipboard.writeText(world.native);
    return translate('Path copied');
  } catch {
    return translate("Couldn't copy the path.");
  }
}
