// The layering check: first shows on a small tree that each rule refuses its
// wrong import, then cruises frontend/ and fails on any violation.
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const config = join(root, '.dependency-cruiser.cjs');
const cli = join(root, 'node_modules/dependency-cruiser/bin/dependency-cruise.mjs');

/** Every violation in `cwd`'s frontend/ as "rule: from -> to". */
function violations(cwd) {
  let out;
  try {
    out = execFileSync(process.execPath, [cli, 'frontend', '--config', config, '--output-type', 'json'], {
      cwd,
      encoding: 'utf8',
      maxBuffer: 64 << 20,
    });
  } catch (error) {
    // exits non-zero when it finds violations; the report is still on stdout
    if (!error.stdout) throw error;
    out = error.stdout;
  }
  const packageOf = (to) => to.replace(/^.*node_modules\/((@[^/]+\/)?[^/]+).*$/, '$1');
  return JSON.parse(out).summary.violations.map((v) => `${v.rule.name}: ${v.from} -> ${packageOf(v.to)}`).sort();
}

const expected = [
  'canvas-imports-only-lower-ranks: frontend/canvas/PaintingCanvas.ts -> frontend/app/SaveDialog.ts',
  'creations-families-imports-only-lower-ranks: frontend/creations/fires/FireView.ts -> frontend/canvas/Stage.ts',
  // a family's glyphs draw with the contract's shapes, never the palette's
  'creations-families-imports-only-lower-ranks: frontend/creations/fires/fireGlyphs.ts -> frontend/app/palette/glyphShapes.ts',
  'creations-see-contract-model-pixi: frontend/creations/fires/fireGlyphs.ts -> frontend/app/palette/glyphShapes.ts',
  'creations-see-contract-model-pixi: frontend/creations/fires/FireView.ts -> frontend/canvas/Stage.ts',
  'creations-see-contract-model-pixi: frontend/creations/fires/FireView.ts -> frontend/creations/waters/riverLayout.ts',
  'model-imports-only-lower-ranks: frontend/model/readsCanvas.ts -> frontend/canvas/Stage.ts',
  'model-stays-pure: frontend/model/drawsPixi.ts -> pixi.js',
  'model-stays-pure: frontend/model/readsCanvas.ts -> frontend/canvas/Stage.ts',
  'no-circles: frontend/scenery/a.ts -> frontend/scenery/b.ts',
  'no-test-support-in-the-program: frontend/app/main.ts -> frontend/testSupport/FakeRelay.ts',
  'online-imports-only-lower-ranks: frontend/online/GiftDialog.ts -> frontend/app/ModalDialog.ts',
  'only-the-composition-root-imports-families: frontend/app/palette/glyphTable.ts -> frontend/creations/fires/fireGlyphs.ts',
  'only-the-composition-root-imports-families: frontend/canvas/Stage.ts -> frontend/creations/waters/RiverView.ts',
  'only-the-composition-root-imports-families: frontend/scenery/c.ts -> frontend/creations/waters/RiverView.ts',
  'rooms-are-ranked: frontend/extras/loose.ts -> frontend/model/Stroke.ts',
  'scenery-imports-only-lower-ranks: frontend/scenery/c.ts -> frontend/app/SaveDialog.ts',
  'sound-imports-only-lower-ranks: frontend/sound/engine.ts -> frontend/storage/files.ts',
  'storage-imports-only-lower-ranks: frontend/storage/files.ts -> frontend/canvas/PaintingCanvas.ts',
].sort();

let failed = false;
const seen = violations(join(root, 'tests/layering'));
for (const line of expected.filter((e) => !seen.includes(e))) {
  console.log(`the check let a wrong import through: ${line}`);
  failed = true;
}
for (const line of seen.filter((s) => !expected.includes(s))) {
  console.log(`the check refused a right import: ${line}`);
  failed = true;
}
if (!failed) console.log(`the check refuses all ${expected.length} wrong imports of the sample tree`);

const found = violations(root);
for (const line of found) console.log(`wrong import: ${line}`);
if (found.length === 0) console.log('frontend/ imports point the right way');
process.exit(failed || found.length > 0 ? 1 : 0);
