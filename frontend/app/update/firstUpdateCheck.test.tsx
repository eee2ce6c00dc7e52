// @vitest-environment jsdom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { FakeShell, installFakeShell } from '../../testSupport/FakeShell';
import { AutomaticUpdateCheck, UpdateController, firstUpdateCheckDelay } from './UpdateController';

let remove: () => void;
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  remove();
});

it('checks once, 4000 ms after start, in the life of the page, even when mounted again', async () => {
  const shell = new FakeShell().on('updates_managed_by_store', () => false).on('plugin:updater|check', () => null);
  ({ remove } = installFakeShell(shell));
  const host = { auto: false, current: '0.0.1-alpha-3', say: vi.fn(), clear: vi.fn(), confirmRestart: vi.fn(), isDirty: () => false, automaticCheck: new AutomaticUpdateCheck() };
  const checks = () => shell.callsOf('plugin:updater|check').length;
  const mount = () => renderHook(() => UpdateController(host));

  // Unmounted before the timer fires: the check waits for a later mount.
  const early = mount();
  await act(async () => vi.advanceTimersByTime(firstUpdateCheckDelay - 1));
  early.unmount();
  await act(async () => vi.advanceTimersByTime(firstUpdateCheckDelay));
  expect(checks()).toBe(0);

  const second = mount();
  await act(async () => vi.advanceTimersByTime(firstUpdateCheckDelay - 1));
  expect(checks()).toBe(0);
  await act(async () => vi.advanceTimersByTime(1));
  expect(checks()).toBe(1);
  second.unmount();

  const third = mount();
  await act(async () => vi.advanceTimersByTime(firstUpdateCheckDelay * 2));
  expect(checks()).toBe(1);
  third.unmount();
  // An automatic check that finds nothing says nothing.
  expect(host.say).not.toHaveBeenCalled();
});
