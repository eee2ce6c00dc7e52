/**
 * Counts the fragments one render writes into the window, in windows (1 = every
 * pixel of the window once). During the render every draw into the window
 * increments the stencil buffer where it writes (the renderer's own stencil
 * work is held off, so masked parts count whole); the count is then turned into
 * colour bit by bit, eight passes of a full-window quad, and read back.
 *
 * The counting render leaves the renderer's cached GL state stale: count in the
 * last frame before the canvas is closed. Draws into off-screen targets (filter
 * passes, textures made once) are not counted here: the bench's `offscreen`
 * column counts those passes. With a multisampled window the read-back is the
 * mean over each pixel's samples, so edge pixels count their coverage.
 */
export function countFragments(gl: WebGL2RenderingContext, render: () => void): number {
  const width = gl.drawingBufferWidth;
  const height = gl.drawingBufferHeight;
  const state = {
    enable: gl.enable,
    disable: gl.disable,
    stencilFunc: gl.stencilFunc,
    stencilOp: gl.stencilOp,
    stencilMask: gl.stencilMask,
    clear: gl.clear,
    bindFramebuffer: gl.bindFramebuffer,
  };
  let onWindow = true;
  const counting = () => {
    if (!onWindow) {
      state.disable.call(gl, gl.STENCIL_TEST);
      return;
    }
    state.enable.call(gl, gl.STENCIL_TEST);
    state.stencilFunc.call(gl, gl.ALWAYS, 0, 0xff);
    state.stencilOp.call(gl, gl.KEEP, gl.KEEP, gl.INCR_WRAP);
    state.stencilMask.call(gl, 0xff);
  };
  const patched = gl as unknown as Record<string, unknown>;
  patched.enable = (cap: number) => (cap === gl.STENCIL_TEST ? undefined : state.enable.call(gl, cap));
  patched.disable = (cap: number) => (cap === gl.STENCIL_TEST ? undefined : state.disable.call(gl, cap));
  patched.stencilFunc = () => undefined;
  patched.stencilOp = () => undefined;
  patched.stencilMask = () => undefined;
  patched.clear = (mask: number) => state.clear.call(gl, onWindow ? mask & ~gl.STENCIL_BUFFER_BIT : mask);
  patched.bindFramebuffer = (target: number, framebuffer: WebGLFramebuffer | null) => {
    state.bindFramebuffer.call(gl, target, framebuffer);
    if (target === gl.FRAMEBUFFER || target === gl.DRAW_FRAMEBUFFER) {
      onWindow = framebuffer === null;
      counting();
    }
  };
  state.bindFramebuffer.call(gl, gl.FRAMEBUFFER, null);
  state.stencilMask.call(gl, 0xff);
  gl.clearStencil(0);
  state.clear.call(gl, gl.STENCIL_BUFFER_BIT);
  counting();
  try {
    render();
  } finally {
    Object.assign(patched, state);
  }
  return readCount(gl, width, height);
}

function readCount(gl: WebGL2RenderingContext, width: number, height: number): number {
  const program = quadProgram(gl);
  const vao = gl.createVertexArray();
  gl.bindVertexArray(vao);
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  gl.viewport(0, 0, width, height);
  gl.disable(gl.SCISSOR_TEST);
  gl.colorMask(true, true, true, true);
  gl.clearColor(0, 0, 0, 0);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.useProgram(program);
  gl.enable(gl.BLEND);
  gl.blendEquation(gl.FUNC_ADD);
  gl.blendFunc(gl.ONE, gl.ONE);
  gl.enable(gl.STENCIL_TEST);
  gl.stencilOp(gl.KEEP, gl.KEEP, gl.KEEP);
  gl.stencilMask(0);
  const level = gl.getUniformLocation(program, 'level');
  for (let bit = 0; bit < 8; bit += 1) {
    gl.stencilFunc(gl.EQUAL, 1 << bit, 1 << bit);
    gl.uniform1f(level, (1 << bit) / 255);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  }
  const pixels = new Uint8Array(width * height * 4);
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  let sum = 0;
  for (let i = 0; i < pixels.length; i += 4) sum += pixels[i]!;
  gl.deleteBuffer(buffer);
  gl.deleteVertexArray(vao);
  gl.deleteProgram(program);
  gl.disable(gl.STENCIL_TEST);
  return sum / (width * height);
}

function quadProgram(gl: WebGL2RenderingContext): WebGLProgram {
  const shader = (type: number, source: string) => {
    const s = gl.createShader(type)!;
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s) ?? 'shader');
    return s;
  };
  const program = gl.createProgram()!;
  gl.attachShader(program, shader(gl.VERTEX_SHADER, '#version 300 es\nlayout(location=0) in vec2 p;\nvoid main(){gl_Position=vec4(p,0.,1.);}'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, '#version 300 es\nprecision highp float;\nuniform float level;\nout vec4 c;\nvoid main(){c=vec4(level,0.,0.,1.);}'));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program) ?? 'program');
  return program;
}
