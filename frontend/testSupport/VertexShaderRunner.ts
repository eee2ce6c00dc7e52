import { chromium, type Browser, type Page } from 'playwright-core';

/** Debian's chromium, headless, with WebGL on its software rasteriser: as the browser tests run it. */
const chromiumPath = '/usr/bin/chromium';
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update', '--no-first-run'];

/**
 * One instanced draw of a vertex shader: `corners` floats per vertex of the
 * shared quad (read as `cornerAttribute`), and `instances` records of
 * `stride` floats read as `attributes` (name to offset and size in floats).
 * Every uniform the program uses takes its value from `uniforms` (a float, a
 * vec4 or a mat3 by length) or `textures` (RGBA float texels by row), and the
 * outputs named in `outputs` are captured for every vertex of every instance.
 */
export interface VertexShaderDraw {
  readonly vertex: string;
  readonly fragment: string;
  readonly cornerAttribute: string;
  readonly corners: readonly number[];
  readonly cornerSize: number;
  readonly records: readonly number[];
  readonly stride: number;
  readonly attributes: Readonly<Record<string, readonly [number, number]>>;
  readonly uniforms: Readonly<Record<string, number | readonly number[]>>;
  readonly textures: Readonly<Record<string, { readonly width: number; readonly height: number; readonly texels: readonly number[] }>>;
  /** Output variables with their float counts, captured in this order. */
  readonly outputs: readonly (readonly [string, number])[];
}

/** The captured outputs of one vertex: output name to its floats. */
export type VertexOutputs = Record<string, number[]>;

/**
 * Runs vertex shaders in a real WebGL2 context, with transform feedback
 * instead of drawing, so that a test reads where a shader puts every vertex
 * for the inputs it was given.
 */
export class VertexShaderRunner {
  private constructor(
    private readonly browser: Browser,
    private readonly page: Page,
  ) {}

  static async open(): Promise<VertexShaderRunner> {
    const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
    const page = await browser.newPage();
    return new VertexShaderRunner(browser, page);
  }

  /** Each draw's vertices in order, instance by instance and corner by corner; fails with the compiler's log. */
  async run(draws: readonly VertexShaderDraw[]): Promise<VertexOutputs[][]> {
    const answers = await this.page.evaluate(inPage, draws);
    return answers.map((floats, i) => {
      const draw = draws[i]!;
      const width = draw.outputs.reduce((sum, [, n]) => sum + n, 0);
      const vertices: VertexOutputs[] = [];
      for (let at = 0; at < floats.length; at += width) {
        const vertex: VertexOutputs = {};
        let o = at;
        for (const [name, n] of draw.outputs) {
          vertex[name] = floats.slice(o, o + n);
          o += n;
        }
        vertices.push(vertex);
      }
      return vertices;
    });
  }

  async close(): Promise<void> {
    await this.browser.close();
  }
}

/** Runs in the page: compiles, binds and draws each case with its rasteriser off, and reads the captured floats back. */
function inPage(draws: readonly VertexShaderDraw[]): number[][] {
  const gl = document.createElement('canvas').getContext('webgl2');
  if (!gl) throw new Error('no WebGL2 context');
  const compile = (type: number, source: string) => {
    const shader = gl.createShader(type)!;
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader) ?? 'does not compile');
    return shader;
  };
  // Software GL compiles slowly: draws of one shader share its program.
  const programs = new Map<string, WebGLProgram>();
  const programOf = (draw: VertexShaderDraw) => {
    const names = draw.outputs.map(([name]) => name);
    const key = [draw.vertex, draw.fragment, ...names].join('\0');
    const known = programs.get(key);
    if (known) return known;
    const program = gl.createProgram()!;
    gl.attachShader(program, compile(gl.VERTEX_SHADER, draw.vertex));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, draw.fragment));
    gl.transformFeedbackVaryings(program, names, gl.INTERLEAVED_ATTRIBS);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program) ?? 'does not link');
    programs.set(key, program);
    return program;
  };
  return draws.map((draw) => {
    const program = programOf(draw);
    gl.useProgram(program);
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    const bind = (name: string, data: readonly number[], size: number, stride: number, offset: number, perInstance: boolean) => {
      const location = gl.getAttribLocation(program, name);
      if (location < 0) return;
      const buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(data), gl.STATIC_DRAW);
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, size, gl.FLOAT, false, stride * 4, offset * 4);
      gl.vertexAttribDivisor(location, perInstance ? 1 : 0);
    };
    bind(draw.cornerAttribute, draw.corners, draw.cornerSize, draw.cornerSize, 0, false);
    for (const [name, [offset, size]] of Object.entries(draw.attributes)) bind(name, draw.records, size, draw.stride, offset, true);
    let unit = 0;
    for (let u = 0, n = gl.getProgramParameter(program, gl.ACTIVE_UNIFORMS) as number; u < n; u += 1) {
      const info = gl.getActiveUniform(program, u)!;
      const location = gl.getUniformLocation(program, info.name);
      const texture = draw.textures[info.name];
      if (texture) {
        gl.activeTexture(gl.TEXTURE0 + unit);
        gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA32F, texture.width, texture.height, 0, gl.RGBA, gl.FLOAT, new Float32Array(texture.texels));
        gl.uniform1i(location, unit);
        unit += 1;
        continue;
      }
      const value = draw.uniforms[info.name];
      if (value === undefined) throw new Error(`no value for the uniform ${info.name}`);
      const values = typeof value === 'number' ? [value] : [...value];
      if (values.length === 1) gl.uniform1f(location, values[0]!);
      else if (values.length === 4) gl.uniform4fv(location, values);
      else if (values.length === 9) gl.uniformMatrix3fv(location, false, values);
      else throw new Error(`the uniform ${info.name} takes 1, 4 or 9 floats`);
    }
    const corners = draw.corners.length / draw.cornerSize;
    const instances = draw.records.length / draw.stride;
    const width = draw.outputs.reduce((sum, [, n]) => sum + n, 0);
    const captured = gl.createBuffer();
    gl.bindBuffer(gl.TRANSFORM_FEEDBACK_BUFFER, captured);
    gl.bufferData(gl.TRANSFORM_FEEDBACK_BUFFER, corners * instances * width * 4, gl.STATIC_READ);
    gl.bindBufferBase(gl.TRANSFORM_FEEDBACK_BUFFER, 0, captured);
    gl.enable(gl.RASTERIZER_DISCARD);
    gl.beginTransformFeedback(gl.POINTS);
    gl.drawArraysInstanced(gl.POINTS, 0, corners, instances);
    gl.endTransformFeedback();
    gl.disable(gl.RASTERIZER_DISCARD);
    const floats = new Float32Array(corners * instances * width);
    gl.getBufferSubData(gl.TRANSFORM_FEEDBACK_BUFFER, 0, floats);
    gl.bindBufferBase(gl.TRANSFORM_FEEDBACK_BUFFER, 0, null);
    gl.deleteProgram(program);
    return Array.from(floats);
  });
}
