import { describe, expect, it } from 'vitest';
import { glslFloats, glslShader } from './glslSource';

describe('glslShader', () => {
  it('puts each included piece where its line stands, after the version line', () => {
    const source = 'precision highp float;\n#include <constants>\nvoid main() {}\n';
    expect(glslShader(source, { constants: glslFloats({ lagMs: 35, rate: 1.1 }) })).toBe(
      '#version 300 es\nprecision highp float;\nconst float lagMs = 35.0;\nconst float rate = 1.1;\nvoid main() {}\n',
    );
  });

  it('refuses a source that includes a piece it was not given', () => {
    expect(() => glslShader('#include <partVertex>\n', {})).toThrow(/partVertex/);
  });
});
