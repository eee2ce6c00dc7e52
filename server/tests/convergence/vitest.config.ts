// The paint-together convergence run once more with real clients through vorn-server;
// run by ctest, which gives the server binary in VORN_SERVER_BIN.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    root: '.',
    include: ['server/tests/convergence/*.test.ts'],
    environment: 'node',
    testTimeout: 120000,
  },
});
