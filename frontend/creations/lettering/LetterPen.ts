import type { InscriptionPen, Inscriptions } from '../contract/Lettering';

/** The canvas's letter pen; until letters are built every stroke takes a random seed. */
export function createInscriptionPen(): InscriptionPen {
  return { seed: () => undefined, end: () => undefined, reset: () => undefined };
}

/** The canvas's letter recogniser; recognises nothing until letters are built. */
export function createInscriptions(): Inscriptions {
  return { setEnabled: () => undefined, sync: () => undefined, recognisedLetter: () => undefined };
}
