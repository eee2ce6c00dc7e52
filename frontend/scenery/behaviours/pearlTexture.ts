import { paintedTexture } from './paintedTexture';

/** A 32 px white pearl: bright off-centre, soft to its rim. */
export function pearlTexture(): ReturnType<typeof paintedTexture> {
  return paintedTexture(32, 32, (c) => {
    const gradient = c.createRadialGradient(13, 12, 1, 16, 16, 16);
    gradient.addColorStop(0, 'rgba(255,255,255,1)');
    gradient.addColorStop(0.45, 'rgba(255,255,255,0.55)');
    gradient.addColorStop(0.8, 'rgba(255,255,255,0.2)');
    gradient.addColorStop(1, 'rgba(255,255,255,0)');
    c.fillStyle = gradient;
    c.fillRect(0, 0, 32, 32);
  });
}
