import { describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';

describe('page', () => {
  it('holds the root element and loads the main script', () => {
    const html = readFileSync(new URL('../index.html', import.meta.url), 'utf8');
    expect(html).toContain('<div id="root"></div>');
    expect(html).toContain('src="/main.tsx"');
  });
});
