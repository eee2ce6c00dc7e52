import { saveDialogTitle } from '../app/SaveDialog';
import type { RiverView } from '../creations/waters/RiverView';

export type Titled = RiverView & { title: typeof saveDialogTitle };
