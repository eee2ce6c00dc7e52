// Put into the page's head by the start-up bench: times the page's phases and
// takes its performance marks, the stretches where its thread was busy (a
// short timer's gaps), the WebGL contexts made, the calls where shaders
// compile and textures upload, the script of animation-frame callbacks, and
// the resources, then posts them after the first two frames past the canvas's
// start.
(() => {
  const t = { head: performance.now() };
  const frames = { script: 0, longest: 0, count: 0 };
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    requestFrame((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        const took = performance.now() - start;
        frames.script += took;
        frames.longest = Math.max(frames.longest, took);
        frames.count += 1;
      }
    });
  // Gaps of a short timer: where the page's thread was busy.
  const busy = [];
  let last = performance.now();
  const beat = () => {
    const now = performance.now();
    if (now - last > 150) busy.push([Math.round(last), Math.round(now - last)]);
    last = now;
    if (busy.length < 60 && now < 120000) setTimeout(beat, 20);
  };
  setTimeout(beat, 20);
  const gl = { byName: {}, shaders: 0, shaderCalls: 0, textures: 0, textureCalls: 0, contexts: 0, contextMs: 0 };
  const timed = { compileShader: 'shaders', linkProgram: 'shaders', getShaderParameter: 'shaders', getProgramParameter: 'shaders', texImage2D: 'textures', texSubImage2D: 'textures' };
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const start = performance.now();
    const context = getContext.call(this, type, ...rest);
    if (context && /webgl/.test(type) && !context.__timed) {
      gl.contexts += 1;
      gl.contextMs += performance.now() - start;
      context.__timed = true;
      // every call timed by name; the shader and texture ones also summed
      for (let proto = Object.getPrototypeOf(context); proto && proto !== Object.prototype; proto = Object.getPrototypeOf(proto)) {
        for (const name of Object.getOwnPropertyNames(proto)) {
          const descriptor = Object.getOwnPropertyDescriptor(proto, name);
          if (typeof descriptor?.value !== 'function' || name === 'constructor' || Object.hasOwn(context, name)) continue;
          const call = descriptor.value.bind(context);
          const sum = timed[name];
          context[name] = (...args) => {
            const start = performance.now();
            try {
              return call(...args);
            } finally {
              const took = performance.now() - start;
              gl.byName[name] = (gl.byName[name] ?? 0) + took;
              if (sum) {
                gl[sum] += took;
                gl[sum === 'shaders' ? 'shaderCalls' : 'textureCalls'] += 1;
              }
            }
          };
        }
      }
    }
    return context;
  };
  addEventListener('DOMContentLoaded', () => (t.domContentLoaded = performance.now()));
  document.fonts.ready.then(() => (t.fontsReady = performance.now()));
  addEventListener(
    'vorn:first-frame',
    () => {
      t.canvasStarted = performance.now();
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          t.twoFrames = performance.now();
          const nav = performance.getEntriesByType('navigation')[0];
          const marks = performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]);
          const resources = performance.getEntriesByType('resource').map((r) => ({ name: r.name, start: r.startTime, end: r.responseEnd }));
          fetch('/__timeline', {
            method: 'POST',
            body: JSON.stringify({ origin: performance.timeOrigin, t, gl, frames, marks, busy, nav: nav && { responseEnd: nav.responseEnd, domInteractive: nav.domInteractive, loadEventEnd: nav.loadEventEnd }, resources }),
          });
        }),
      );
    },
    { once: true },
  );
})();
