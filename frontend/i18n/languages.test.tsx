// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentLanguage, languageSetting, languages, setLanguage, setUpLanguages, storedLanguage, translate, translateInContext, useTranslation } from './index';

function Status({ text, name }: { text: string; name?: string }) {
  useTranslation();
  return <p data-testid="status">{translate(text, name === undefined ? undefined : { name })}</p>;
}

beforeEach(() => {
  localStorage.clear();
  setUpLanguages();
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('stored language', () => {
  it('starts in English with an unlisted stored code and keeps that code until the user picks', () => {
    localStorage.setItem(languageSetting, 'fr');
    setUpLanguages();
    expect(storedLanguage()).toBe('en');
    expect(currentLanguage()).toBe('en');
    expect(document.documentElement.lang).toBe('en');
    expect(translate('Settings')).toBe('Settings');
    expect(localStorage.getItem(languageSetting)).toBe('fr');

    setLanguage('zh-CN');
    expect(localStorage.getItem(languageSetting)).toBe('zh-CN');
    expect(translate('Settings')).toBe('设置');
  });

  it('starts in the stored listed language', () => {
    localStorage.setItem(languageSetting, 'zh-CN');
    setUpLanguages();
    expect(currentLanguage()).toBe('zh-CN');
    expect(document.documentElement.lang).toBe('zh-CN');
  });

  it('reads English when storage fails, and still switches when the write fails', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    expect(storedLanguage()).toBe('en');
    setLanguage('zh-CN');
    expect(currentLanguage()).toBe('zh-CN');
    expect(translate('Settings')).toBe('设置');
  });

  it('ignores an unlisted code', () => {
    setLanguage('fr' as never);
    expect(currentLanguage()).toBe('en');
    expect(localStorage.getItem(languageSetting)).toBeNull();
  });

  it('lists English then Simplified Chinese under their own names', () => {
    expect(languages).toEqual([
      { code: 'en', name: 'English' },
      { code: 'zh-CN', name: '简体中文' },
    ]);
  });
});

describe('switching language', () => {
  it('sets the page language and renders a mounted component again', () => {
    render(<Status text="Save this world first?" />);
    expect(screen.getByTestId('status').textContent).toBe('Save this world first?');

    act(() => setLanguage('zh-CN'));
    expect(document.documentElement.lang).toBe('zh-CN');
    expect(screen.getByTestId('status').textContent).toBe('先保存此世界吗？');

    act(() => setLanguage('en'));
    expect(document.documentElement.lang).toBe('en');
    expect(screen.getByTestId('status').textContent).toBe('Save this world first?');
  });
});

describe('lookup', () => {
  beforeEach(() => setLanguage('zh-CN'));

  it('finds a palette label in its category first', () => {
    expect(translateInContext('water', 'Spring')).toBe('泉水');
    expect(translateInContext('mood', 'Spring')).toBe('春季');
    expect(translateInContext('melodies', 'Starlight')).toBe('星光');
  });

  it('falls back to the bare label, then to the English label', () => {
    expect(translateInContext('tree', 'Oak')).toBe('橡树');
    expect(translateInContext('plants', 'Spring')).toBe('Spring');
    expect(translateInContext('water', 'Moonpool')).toBe('Moonpool');
  });

  it('looks up a text with full stops and a colon whole', () => {
    expect(translate('Canvas ready. Choose something from the palette to paint with.')).toBe('画布已就绪。请从调色板中选择要画的内容。');
    expect(
      translate('Sent with it: Vorn {{version}} and your system ({{system}}). Only the Vorn team sees it.', {
        version: '0.0.1-alpha-3',
        system: 'Desktop app',
      }),
    ).toBe('随附信息：Vorn 0.0.1-alpha-3 及你的系统（Desktop app）。仅 Vorn 团队可见。');
    expect(translate('Not listed: a.b.c')).toBe('Not listed: a.b.c');
  });

  it('fills placeholders in both languages', () => {
    expect(translate('{{number}} brush strokes', { number: 12 })).toBe('12 笔触');
    act(() => setLanguage('en'));
    expect(translate('{{number}} brush strokes', { number: 12 })).toBe('12 brush strokes');
    expect(translate('Gave {{name}} to {{recipient}}', { name: 'Lake', recipient: 'mira' })).toBe('Gave Lake to mira');
  });

  it('does not read placeholders inside filled-in values', () => {
    expect(translate('Saved {{name}}', { name: '{{name}} {{what}}' })).toBe('已保存 {{name}} {{what}}');
  });

  it('shows a user name with angle brackets as text', () => {
    const name = '<img src=x onerror="alert(1)">';
    const { container } = render(<Status text="Signed in as {{name}}" name={name} />);
    expect(container.querySelector('img')).toBeNull();
    expect(screen.getByTestId('status').textContent).toBe(`已登录为 ${name}`);
  });
});
