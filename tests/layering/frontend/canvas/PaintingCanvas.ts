// The canvas may import scenery below it; an app dialog is above it.
import { a } from '../scenery/a';
import { saveDialogTitle } from '../app/SaveDialog';

export const canvasParts = [a, saveDialogTitle];
