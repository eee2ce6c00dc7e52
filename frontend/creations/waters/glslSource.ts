/** A number as a GLSL float literal. */
export const glslFloat = (value: number): string => (Number.isInteger(value) ? value.toFixed(1) : String(value));

/** GLSL `const float` lines, one per value. */
export function glslFloats(values: Readonly<Record<string, number>>): string {
  return Object.entries(values)
    .map(([name, value]) => `const float ${name} = ${glslFloat(value)};`)
    .join('\n');
}

/** GLSL `const int` lines, one per value. */
export function glslInts(values: Readonly<Record<string, number>>): string {
  return Object.entries(values)
    .map(([name, value]) => `const int ${name} = ${Math.trunc(value)};`)
    .join('\n');
}

/**
 * A shader's source from its file: each line `#include <name>` is replaced by
 * the piece of that name (the shared GLSL of the water's parts, or constants
 * shared with the layouts); a name without a piece throws.
 */
export function withIncludes(source: string, pieces: Readonly<Record<string, string>>): string {
  return source.replace(/^#include <(\w+)>$/gm, (_, name: string) => {
    const piece = pieces[name];
    if (piece === undefined) throw new Error(`the shader includes a piece that is not given: ${name}`);
    return piece;
  });
}

/** A whole GLSL ES 3.00 shader from its file and pieces. */
export function glslShader(source: string, pieces: Readonly<Record<string, string>> = {}): string {
  return `#version 300 es\n${withIncludes(source, pieces)}`;
}
