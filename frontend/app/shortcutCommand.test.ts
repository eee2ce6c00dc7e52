import { describe, expect, it } from 'vitest';
import { shortcutCommand, type KeyPress } from './shortcutCommand';

const field = { tagName: 'INPUT' } as unknown as EventTarget;
const editable = { tagName: 'DIV', isContentEditable: true } as unknown as EventTarget;
const body = { tagName: 'BODY' } as unknown as EventTarget;

const press = (key: string, more: Partial<KeyPress> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  defaultPrevented: false,
  target: body,
  ...more,
});

describe('keyboard shortcuts', () => {
  it.each([
    ['Ctrl+S inside a text field', press('s', { ctrlKey: true, target: field })],
    ['Ctrl+S in editable content', press('s', { ctrlKey: true, target: editable })],
    ['Ctrl+Alt+S', press('s', { ctrlKey: true, altKey: true })],
    ['S without a modifier', press('s')],
    ['Ctrl+P without Shift', press('p', { ctrlKey: true })],
    ['Ctrl+Shift+O', press('O', { ctrlKey: true, shiftKey: true })],
    ['Ctrl+Z (the canvas undoes)', press('z', { ctrlKey: true })],
  ])('passes %s through', (_name, key) => {
    expect(shortcutCommand(key, { fullscreen: true })).toBeUndefined();
  });

  it.each([
    ['Ctrl+S', press('s', { ctrlKey: true }), 'save'],
    ['Cmd+S', press('S', { metaKey: true }), 'save'],
    ['Ctrl+Shift+S', press('S', { ctrlKey: true, shiftKey: true }), 'save-as'],
    ['Ctrl+O', press('o', { ctrlKey: true }), 'open'],
    ['Ctrl+Shift+P', press('P', { ctrlKey: true, shiftKey: true }), 'screenshot'],
  ])('maps %s', (_name, key, command) => {
    expect(shortcutCommand(key, { fullscreen: false })).toBe(command);
  });

  it('leaves fullscreen on a bare Escape, but not when not fullscreen, already handled or typing', () => {
    expect(shortcutCommand(press('Escape'), { fullscreen: true })).toBe('leave-fullscreen');
    expect(shortcutCommand(press('Escape'), { fullscreen: false })).toBeUndefined();
    expect(shortcutCommand(press('Escape', { defaultPrevented: true }), { fullscreen: true })).toBeUndefined();
    expect(shortcutCommand(press('Escape', { target: field }), { fullscreen: true })).toBeUndefined();
  });
});
