// Which way imports may point inside frontend/; run by scripts/checkLayering.mjs.
const tests = '\\.test\\.tsx?$';
const testOnly = `(${tests})|^frontend/testSupport/`;

/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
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
      comment: 'A creation family imports only the contract, the model, PixiJS and its own folder.',
      severity: 'error',
      from: { path: '^frontend/creations/([^/]+)/', pathNot: [tests, '^frontend/creations/(trees|lights)/'] },
      to: { pathNot: ['^frontend/creations/(contract|$1)/', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'trees-see-contract-model-pixi-plant-scheme',
      comment: 'The trees share the plant scheme (moisture and wind at a foot) and otherwise import as every family does.',
      severity: 'error',
      from: { path: '^frontend/creations/trees/', pathNot: tests },
      to: { pathNot: ['^frontend/creations/(contract|trees)/', '^frontend/creations/plants/plantScheme\\.ts$', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'lights-see-contract-model-pixi-metal-scheme',
      comment: 'The lights share the metal scheme their lamps stand on, and nothing else of the metals.',
      severity: 'error',
      from: { path: '^frontend/creations/lights/', pathNot: tests },
      to: { pathNot: ['^frontend/creations/(contract|lights)/', '^frontend/creations/metals/metalScheme\\.ts$', '^frontend/model/', 'node_modules/pixi\\.js/'] },
    },
    {
      name: 'creation-tests-see-contract-model-pixi',
      comment: "A family's tests may add the test support and vitest.",
      severity: 'error',
      from: { path: `^frontend/creations/([^/]+)/.*${tests}` },
      to: {
        pathNot: ['^frontend/creations/(contract|$1)/', '^frontend/(model|testSupport)/', 'node_modules/(pixi\\.js|vitest)/'],
      },
    },
    {
      name: 'canvas-sees-no-family',
      comment: 'The canvas is handed the families by the app; it imports only their contract.',
      severity: 'error',
      from: { path: '^frontend/canvas/' },
      to: { path: '^frontend/creations/', pathNot: '^frontend/creations/contract/' },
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
