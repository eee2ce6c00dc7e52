import { describe, expect, it } from 'vitest';
import { Navigation } from './Navigation';

describe('Navigation', () => {
  it('stops world time between pause and resume and goes on from there', () => {
    const nav = new Navigation(1000);
    expect(nav.time(3000)).toBe(2);
    nav.pause(3000);
    expect(nav.paused).toBe(true);
    expect(nav.time(9000)).toBe(2);
    nav.resume(9000);
    expect(nav.paused).toBe(false);
    expect(nav.time(9500)).toBe(2.5);
  });

  it('keeps the first pausedAt when paused twice, and hold while paused does nothing', () => {
    const nav = new Navigation(0);
    nav.pause(100);
    nav.pause(500);
    nav.hold(700);
    expect(nav.pausedAt).toBe(100);
    nav.resume(1100);
    expect(nav.stoppedFor).toBe(1000);
  });

  it('keeps the world paused when the move tool is left after a pause', () => {
    const nav = new Navigation(0);
    nav.pause(100);
    nav.move(200);
    nav.edit(300);
    expect(nav.moving).toBe(false);
    expect(nav.paused).toBe(true);
    expect(nav.pausedAt).toBe(100);
  });

  it('releases a hold of the move tool on edit and clears moving on resume', () => {
    const nav = new Navigation(0);
    nav.move(100);
    expect(nav.paused).toBe(true);
    nav.edit(400);
    expect(nav.paused).toBe(false);
    expect(nav.time(400)).toBe(0.1);
    nav.move(500);
    nav.resume(600);
    expect(nav.moving).toBe(false);
    expect(nav.editingPaused).toBe(false);
    expect(nav.paused).toBe(false);
  });

  it.each([
    ['while not moving', false, 40, 2],
    ['with an infinite dx', true, Infinity, 2],
    ['with NaN', true, NaN, 2],
    ['with a scale of 0', true, 40, 0],
    ['with a negative scale', true, 40, -1],
  ])('drag changes nothing %s', (_, moving, dx, scale) => {
    const nav = new Navigation(0);
    if (moving) nav.move(0);
    nav.drag(dx, scale);
    expect(nav.panX).toBe(0);
  });

  it('drags in world px while moving and re-centres on every release', () => {
    const nav = new Navigation(0);
    nav.move(0);
    nav.drag(40, 2);
    nav.drag(-10, 2);
    expect(nav.panX).toBe(15);
    nav.edit(10);
    expect(nav.panX).toBe(0);
    nav.move(20);
    nav.drag(8, 1);
    nav.centre();
    expect(nav.panX).toBe(0);
  });

  it('freezes a finished stroke at the hold and resumes it where it froze', () => {
    const nav = new Navigation(0);
    expect(nav.strokeTime(1, 1000, false)).toBe(1000);
    nav.pause(2000);
    expect(nav.strokeTime(1, 5000, false)).toBe(2000);
    nav.resume(6000);
    expect(nav.strokeTime(1, 6500, false)).toBe(2500);
  });

  it('holds a stroke that is being drawn when the world stops, and resumes it where it froze', () => {
    const nav = new Navigation(0);
    expect(nav.strokeTime(7, 1000, true)).toBe(1000);
    nav.pause(2000);
    expect(nav.strokeTime(7, 3000, true)).toBe(2000);
    expect(nav.strokeTime(7, 4000, false)).toBe(2000);
    nav.resume(9000);
    expect(nav.strokeTime(7, 9500, true)).toBe(2500);
  });

  it('freezes a stroke begun while stopped as soon as it is no longer live', () => {
    const nav = new Navigation(0);
    nav.move(100);
    expect(nav.strokeTime(4, 300, true)).toBe(300);
    expect(nav.strokeTime(4, 600, false)).toBe(600);
    expect(nav.strokeTime(4, 900, false)).toBe(600);
    nav.edit(1000);
    expect(nav.strokeTime(4, 1100, false)).toBe(700);
  });

  it('runs a stroke first seen while paused and live on the real clock, and freezes one seen finished', () => {
    const nav = new Navigation(0);
    nav.pause(100);
    expect(nav.strokeTime(2, 300, true)).toBe(300);
    expect(nav.strokeTime(2, 400, true)).toBe(400);
    expect(nav.strokeTime(3, 500, false)).toBe(500);
    expect(nav.strokeTime(3, 900, false)).toBe(500);
  });

  it('starts a forgotten stroke afresh with offset 0 after retain', () => {
    const nav = new Navigation(0);
    nav.strokeTime(1, 100, false);
    nav.strokeTime(2, 100, false);
    nav.pause(200);
    nav.strokeTime(1, 300, false);
    nav.resume(1200);
    expect(nav.strokes.get(1)?.offset).toBe(1000);
    nav.retain(new Set([2]));
    expect(nav.strokes.has(1)).toBe(false);
    expect(nav.strokes.has(2)).toBe(true);
    expect(nav.strokeTime(1, 1500, false)).toBe(1500);
  });

  it('reset starts a fresh clock', () => {
    const nav = new Navigation(0);
    nav.pause(100);
    nav.move(150);
    nav.drag(5, 1);
    nav.strokeTime(1, 200, false);
    nav.reset(5000);
    expect([nav.moving, nav.editingPaused, nav.paused, nav.panX, nav.stoppedFor]).toEqual([false, false, false, 0, 0]);
    expect(nav.strokes.size).toBe(0);
    expect(nav.time(6000)).toBe(1);
  });
});
