import { paintedTexture } from './paintedTexture';

/** A white 64 by 256 beam: soft across (0, 0.5, 1, 0.5, 0), fading down (1, 0.6, 0.18, 0). */
export function beamTexture(): ReturnType<typeof paintedTexture> {
  return paintedTexture(64, 256, (c, w, h) => {
    const across = c.createLinearGradient(0, 0, w, 0);
    [0, 0.5, 1, 0.5, 0].forEach((a, i) => across.addColorStop(i / 4, `rgba(255,255,255,${a})`));
    c.fillStyle = across;
    c.fillRect(0, 0, w, h);
    c.globalCompositeOperation = 'destination-in';
    const down = c.createLinearGradient(0, 0, 0, h);
    [1, 0.6, 0.18, 0].forEach((a, i) => down.addColorStop(i / 3, `rgba(255,255,255,${a})`));
    c.fillStyle = down;
    c.fillRect(0, 0, w, h);
  });
}
