// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { glowSprite } from './glowSprite';
import { SceneGeometry } from './SceneGeometry';

describe('glow textures', () => {
  it('are shared by the glows of one scene and by no other scene, which frees its own', () => {
    const one = new SceneGeometry();
    const other = new SceneGeometry();
    const a = glowSprite(one, '255,200,100', 10, 10, 1);
    const b = glowSprite(one, '255,200,100', 20, 20, 0.5);
    const c = glowSprite(other, '255,200,100', 10, 10, 1);
    expect(a.texture).toBe(b.texture);
    expect(c.texture).not.toBe(a.texture);
    expect([one.glows.owns(a.texture), other.glows.owns(a.texture)]).toEqual([true, false]);
    one.glows.destroy();
    expect([a.texture.destroyed, c.texture.destroyed]).toEqual([true, false]);
    expect(glowSprite(one, '255,200,100', 10, 10, 1).texture.destroyed).toBe(false);
  });
});
