import { useEffect, useRef } from 'react';
import { Application, Graphics } from 'pixi.js';

const maxPixelRatio = 2;

/** A window-filling WebGL canvas: proves the road from start-up to a drawn frame. */
export function FirstFrame() {
  const hostRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    const app = new Application();
    let alive = true;
    let started = false;
    void app
      .init({
        preference: 'webgl',
        antialias: true,
        resizeTo: host,
        background: 0xf5f3e9,
        resolution: Math.min(window.devicePixelRatio || 1, maxPixelRatio),
        autoDensity: true,
      })
      .then(() => {
        started = true;
        if (!alive) {
          app.destroy(true);
          return;
        }
        host.appendChild(app.canvas);
        const leaf = new Graphics();
        app.stage.addChild(leaf);
        app.ticker.add(() => {
          const w = app.screen.width;
          const h = app.screen.height;
          const t = app.ticker.lastTime / 1000;
          leaf.clear();
          leaf.ellipse(w / 2, h / 2, Math.min(w, h) * 0.2, Math.min(w, h) * (0.1 + 0.01 * Math.sin(t)));
          leaf.fill(0x4f8a3c);
        });
        document.documentElement.dataset.firstFrame = 'drawn';
        window.dispatchEvent(new CustomEvent('vorn:first-frame', { detail: { renderer: app.renderer.name } }));
      });
    return () => {
      alive = false;
      if (started) app.destroy(true);
    };
  }, []);

  return <div ref={hostRef} style={{ width: '100%', height: '100%' }} />;
}
