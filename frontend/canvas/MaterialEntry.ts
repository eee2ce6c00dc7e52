import type { KindEntry } from '../creations/contract/KindManifest';

export type { MaterialLayer } from '../creations/contract/KindManifest';

/** An entry of `materialRegistry`; a creation kind's comes from its family's manifest. */
export type MaterialEntry = Pick<KindEntry, 'action' | 'status' | 'colour' | 'layer' | 'view'>;
