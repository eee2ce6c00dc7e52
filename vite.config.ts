import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { chineseFont } from './tools/chineseFont';
import { chooseServerBase, serverAddressProblem } from './frontend/online/serverAddress';

const fontLicencePath = fileURLToPath(new URL('./node_modules/@expo-google-fonts/allura/LICENSE_FONT', import.meta.url));

// The watermark font's licence travels with the font.
function fontLicence(): Plugin {
  return {
    name: 'vorn-font-licence',
    generateBundle() {
      this.emitFile({
        type: 'asset',
        fileName: 'licenses/Allura-OFL.txt',
        source: readFileSync(fontLicencePath),
      });
    },
  };
}

// A release build refuses a server address that would carry the sign-in token in the clear.
function serverAddressCheck(): Plugin {
  return {
    name: 'vorn-server-address',
    configResolved(config) {
      if (config.command !== 'build' || !config.isProduction) return;
      const problem = serverAddressProblem(chooseServerBase(config.env.VITE_VORN_SERVER as string | undefined, false));
      if (problem) throw new Error(problem);
    },
  };
}

export default defineConfig({
  root: 'frontend',
  publicDir: 'public',
  base: '/',
  plugins: [fontLicence(), chineseFont(), serverAddressCheck()],
  server: { port: 1420, strictPort: true },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    rollupOptions: {
      output: {
        assetFileNames: (info) => ((info.names ?? []).some((n) => n.startsWith('Allura')) ? 'assets/Allura-Regular-[hash][extname]' : 'assets/[name]-[hash][extname]'),
      },
    },
  },
  test: {
    root: '.',
    include: ['frontend/**/*.test.ts', 'frontend/**/*.test.tsx'],
    environment: 'node',
    // a limit, not a wait: on a machine busy with other work a test may take far longer than usual
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
