// Which way imports may point inside frontend/; run by scripts/checkLayering.mjs.
const tests = '\\.test\\.tsx?$';
const testOnly = `(${tests})|^frontend/testSupport/`;

// Every room of frontend/ by rank: a room imports only rooms of lower ranks (and
// itself). Rooms of one rank do not import each other. The families rank above
// the contract and the shared drawing below it, but are imported only by the
// composition root (below).
const ranks = [
  ['model', 'platform', 'i18n', 'boot', 'widgets'],
  ['creations/drawing'],
  ['creations/contract'],
  ['creations/families'],
  ['scenery', 'sound', 'storage'],
  ['finishes', 'library'],
  ['canvas', 'online'],
  ['app'],
  ['main'],
];
const roomPath = (room) =>
  room === 'creations/families' ? '^frontend/creations/(?!contract/|drawing/)[^/]+/' : room === 'main' ? '^frontend/main\\.tsx$' : `^frontend/${room}/`;
const familiesRank = ranks.findIndex((rooms) => rooms.includes('creations/families'));
const below = (rank) => ranks.slice(0, rank).flat().filter((room) => room !== 'creations/families');

// The composition root hands the families to the canvas; nothing else sees them.
const compositionRoot = ['^frontend/app/composeCreations\\.ts$', '^frontend/app/strokeSounds\\.ts$', '^frontend/main\\.tsx$'];
// The palette draws its letter icons from the letters' own shapes.
const letterIconMakers = '^frontend/app/palette/glyphs/(fitLetter|letterIcons)\\.ts$';

const rankRules = ranks.flatMap((rooms, rank) =>
  rooms.map((room) => ({
    name: `${room.replace('/', '-')}-imports-only-lower-ranks`,
    comment: `${room} (rank ${rank}) imports only ${below(rank).join(', ') || 'itself'}.`,
    severity: 'error',
    from: { path: roomPath(room), pathNot: testOnly },
    to: {
      path: '^frontend/',
      pathNot: [roomPath(room), ...below(rank).map(roomPath), '^frontend/testSupport/', ...(rank > familiesRank ? [roomPath('creations/families')] : [])],
    },
  })),
);

/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
    ...rankRules,
    {
      name: 'rooms-are-ranked',
      comment: 'Every file of frontend/ belongs to a ranked room.',
      severity: 'error',
      from: { path: '^frontend/', pathNot: [testOnly, ...ranks.flat().map(roomPath)] },
      to: { path: '^frontend/' },
    },
    {
      name: 'only-the-composition-root-imports-families',
      comment: 'A family reaches the program through the composition root, which hands its manifest in.',
      severity: 'error',
      from: { path: '^frontend/', pathNot: [tests, '^frontend/creations/', '^frontend/testSupport/', letterIconMakers, ...compositionRoot] },
      to: { path: roomPath('creations/families') },
    },
    {
      name: 'model-stays-pure',
      comment: 'frontend/model imports no other frontend folder, no PixiJS, React or DOM library.',
      severity: 'error',
      from: { path: '^frontend/model/', pathNot: tests },
      to: { pathNot: '^frontend/model/' },
    },
    {
      name: 'model-tests-stay-pure',
      comment: "The model's tests may add only the test support.",
      severity: 'error',
      from: { path: `^frontend/model/.*${tests}` },
      to: { pathNot: '^frontend/(model|testSupport)/|node_modules/vitest/|^node:' },
    },
    {
      name: 'creations-see-contract-model-pixi',
      comment: 'A creation family imports only the contract, the shared drawing, the model, PixiJS and its own folder.',
      severity: 'error',
      from: { path: '^frontend/creations/([^/]+)/', pathNot: [tests, '^frontend/creations/(trees|lights)/'] },
      to: { pathNot: ['^frontend/creations/(contract|drawing|$1)/', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'trees-see-contract-model-pixi-plant-scheme',
      comment: 'The trees share the plant scheme (moisture and wind at a foot) and otherwise import as every family does.',
      severity: 'error',
      from: { path: '^frontend/creations/trees/', pathNot: tests },
      to: { pathNot: ['^frontend/creations/(contract|drawing|trees)/', '^frontend/creations/plants/plantScheme\\.ts$', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'lights-see-contract-model-pixi-metal-scheme',
      comment: 'The lights share the metal scheme their lamps stand on, and nothing else of the metals.',
      severity: 'error',
      from: { path: '^frontend/creations/lights/', pathNot: tests },
      to: { pathNot: ['^frontend/creations/(contract|drawing|lights)/', '^frontend/creations/metals/metalScheme\\.ts$', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'creation-tests-see-contract-model-pixi',
      comment: "A family's tests may add the test support and vitest.",
      severity: 'error',
      from: { path: `^frontend/creations/([^/]+)/.*${tests}` },
      to: {
        pathNot: ['^frontend/creations/(contract|drawing|$1)/', '^frontend/(model|testSupport)/', 'node_modules/(pixi\\.js|vitest)/'],
      },
    },
    {
      name: 'no-test-support-in-the-program',
      comment: 'Test doubles and fixtures serve tests only.',
      severity: 'error',
      from: { path: '^frontend/', pathNot: testOnly },
      to: { path: '^frontend/testSupport/' },
    },
    {
      name: 'no-circles',
      comment: 'No import circle, type-only imports included.',
      severity: 'error',
      from: { path: '^frontend/' },
      to: { circular: true },
    },
  ],
  options: {
    tsPreCompilationDeps: true,
    tsConfig: { fileName: 'tsconfig.json' },
    doNotFollow: { path: 'node_modules' },
    exclude: { path: '\\.(css|svg|png|ico|html|json)$' },
    enhancedResolveOptions: { extensions: ['.ts', '.tsx', '.js', '.mjs'] },
  },
};
