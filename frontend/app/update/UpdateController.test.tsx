// @vitest-environment jsdom
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeShell, installFakeShell } from '../../testSupport/FakeShell';
import type { ChannelRef } from '../../platform/shell';
import { AutomaticUpdateCheck, UpdateController, firstUpdateCheckDelay, type UpdateHost } from './UpdateController';

interface HeldCall {
  readonly args: Record<string, unknown>;
  resolve(value: unknown): void;
  reject(reason: unknown): void;
}

/** A shell whose updater finds `version`; downloads and installs wait until the test answers them. */
function updaterShell(found: { version: string; body?: string } | null = { version: '0.0.2', body: '  Faster rivers.\n' }) {
  const shell = new FakeShell();
  const downloads: HeldCall[] = [];
  const installs: HeldCall[] = [];
  const held = (list: HeldCall[]) => (args: Record<string, unknown>) => new Promise((resolve, reject) => list.push({ args, resolve, reject }));
  shell
    .on('updates_managed_by_store', () => false)
    .on('plugin:updater|check', () => (found ? { rid: 7, currentVersion: '0.0.1-alpha-3', rawJson: {}, ...found } : null))
    .on('plugin:updater|download', held(downloads))
    .on('plugin:updater|install', held(installs))
    .on('plugin:process|restart', () => null)
    .on('plugin:resources|close', () => null);
  const channelOf = (call: HeldCall | undefined) => call?.args.onEvent as ChannelRef;
  return { shell, downloads, installs, channelOf };
}

function hostWith(change: Partial<UpdateHost> = {}) {
  const host = {
    auto: false,
    current: '0.0.1-alpha-3',
    say: vi.fn(),
    clear: vi.fn(),
    confirmRestart: vi.fn((proceed: () => void) => proceed()),
    isDirty: vi.fn(() => false),
    automaticCheck: new AutomaticUpdateCheck(),
    ...change,
  };
  return host;
}

function mount(host: UpdateHost) {
  return renderHook((props: UpdateHost) => UpdateController(props), { initialProps: host });
}

let remove: () => void = () => undefined;
let unmount: () => void = () => undefined;
const consoleError = vi.spyOn(console, 'error').mockImplementation(() => undefined);

function use(shell: FakeShell) {
  ({ remove } = installFakeShell(shell));
}

function start(host: UpdateHost) {
  const hook = mount(host);
  unmount = hook.unmount;
  return hook;
}

// The page's one automatic check runs here, so that the tests below start their checks themselves.
beforeAll(() => {
  vi.useFakeTimers();
  use(updaterShell(null).shell);
  const { unmount } = mount(hostWith());
  act(() => vi.advanceTimersByTime(firstUpdateCheckDelay));
  unmount();
  remove();
  vi.useRealTimers();
});

beforeEach(() => consoleError.mockClear());
afterEach(() => {
  unmount();
  remove();
});

describe('a manual check', () => {
  it('walks offer, downloading with progress, ready, installing and the relaunch', async () => {
    const { shell, downloads, installs, channelOf } = updaterShell();
    use(shell);
    const host = hostWith();
    const { result } = start(host);
    await waitFor(() => expect(result.current.directUpdates).toBe(true));
    await act(() => result.current.check(true));
    expect(host.say).toHaveBeenCalledWith('Checking for updates…', true);
    expect(host.clear).toHaveBeenCalled();
    expect(shell.callsOf('plugin:updater|check')[0]?.args).toEqual({ timeout: 15000 });
    expect(result.current.view).toMatchObject({ stage: 'offer', version: '0.0.2', notes: 'Faster rivers.', hidden: false });

    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(1));
    expect(result.current.view).toMatchObject({ stage: 'downloading', progress: { received: 0, total: null } });
    act(() => {
      shell.send(channelOf(downloads[0]), { event: 'Started', data: { contentLength: 400 } });
      shell.send(channelOf(downloads[0]), { event: 'Progress', data: { chunkLength: 100 } });
    });
    expect(result.current.view?.progress).toEqual({ received: 100, total: 400 });
    act(() => shell.send(channelOf(downloads[0]), { event: 'Progress', data: { chunkLength: 250 } }));
    expect(result.current.view?.progress).toEqual({ received: 350, total: 400 });

    await act(async () => downloads[0]?.resolve(31));
    expect(host.confirmRestart).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(installs).toHaveLength(1));
    expect(installs[0]?.args).toEqual({ updateRid: 7, bytesRid: 31 });
    expect(result.current.view?.stage).toBe('installing');
    await act(async () => installs[0]?.resolve(null));
    await waitFor(() => expect(shell.callsOf('plugin:process|restart')).toHaveLength(1));
  });

  it.each([
    ['current', 'current', null],
    ['failed', 'unreachable', 'the manifest is not valid'],
  ])('shows a %s check as %s', async (_name, stage, failure) => {
    const { shell } = updaterShell(null);
    if (failure)
      shell.on('plugin:updater|check', () => {
        throw failure;
      });
    use(shell);
    const host = hostWith();
    const { result } = start(host);
    await act(() => result.current.check(true));
    expect(result.current.view).toEqual({ version: '0.0.1-alpha-3', notes: '', stage, progress: { received: 0, total: null }, hidden: false });
    expect(host.clear).toHaveBeenCalled();
    if (failure) expect(consoleError).toHaveBeenCalledWith('Vorn could not check for updates:', expect.anything());
  });

  it('runs one check at a time, and a manual call during an automatic check makes it manual', async () => {
    const { shell } = updaterShell(null);
    let answer: (value: unknown) => void = () => undefined;
    shell.on('plugin:updater|check', () => new Promise((resolve) => (answer = resolve)));
    use(shell);
    const host = hostWith();
    const { result } = start(host);
    let automatic: Promise<void> = Promise.resolve();
    let manual: Promise<void> = Promise.resolve();
    act(() => {
      automatic = result.current.check(false);
      manual = result.current.check(true);
    });
    expect(manual).toBe(automatic);
    await waitFor(() => expect(shell.callsOf('plugin:updater|check')).toHaveLength(1));
    await act(async () => {
      answer(null);
      await manual;
    });
    expect(result.current.view?.stage).toBe('current');
  });

  it('retries an unreachable check as a new manual check', async () => {
    const { shell } = updaterShell();
    let reachable = false;
    shell.on('plugin:updater|check', () => {
      if (!reachable) throw 'offline';
      return { rid: 8, currentVersion: '0.0.1-alpha-3', version: '0.0.3', rawJson: {} };
    });
    use(shell);
    const { result } = start(hostWith());
    await act(() => result.current.check(true));
    expect(result.current.view?.stage).toBe('unreachable');
    reachable = true;
    await act(async () => result.current.retry());
    await waitFor(() => expect(result.current.view).toMatchObject({ stage: 'offer', version: '0.0.3', notes: '' }));
  });

  it('fails quietly to unreachable outside the desktop shell', async () => {
    const host = hostWith();
    const { result } = start(host);
    await act(() => result.current.check(true));
    expect(result.current.view?.stage).toBe('unreachable');
    expect(result.current.directUpdates).toBe(false);
    expect(consoleError).not.toHaveBeenCalled();
  });
});

describe('the automatic check', () => {
  it('offers the update when automatic updates are off, and shows nothing when current', async () => {
    const first = updaterShell();
    use(first.shell);
    const host = hostWith();
    const { result, unmount: done } = mount(host);
    await act(() => result.current.check(false));
    expect(result.current.view).toMatchObject({ stage: 'offer', hidden: false });
    expect(host.say).not.toHaveBeenCalled();
    done();
    remove();

    use(updaterShell(null).shell);
    const quiet = start(hostWith());
    await act(() => quiet.result.current.check(false));
    expect(quiet.result.current.view).toBeUndefined();
  });

  it('downloads silently, reveals the download on a manual check, then ends the session and installs', async () => {
    const { shell, downloads, installs, channelOf } = updaterShell();
    use(shell);
    const order: string[] = [];
    const host = hostWith({
      auto: true,
      confirmRestart: vi.fn((proceed: () => void) => {
        order.push('session ended');
        proceed();
      }),
    });
    const { result } = start(host);
    await act(() => result.current.check(false));
    expect(result.current.view).toMatchObject({ stage: 'downloading', hidden: true });
    await waitFor(() => expect(downloads).toHaveLength(1));
    act(() => shell.send(channelOf(downloads[0]), { event: 'Started', data: {} }));

    await act(() => result.current.check(true));
    expect(result.current.view).toMatchObject({ stage: 'downloading', hidden: false });
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(1);

    shell.on('plugin:updater|install', (args) => {
      order.push('installed');
      return new Promise((resolve) => installs.push({ args, resolve, reject: () => undefined }));
    });
    await act(async () => downloads[0]?.resolve(32));
    await waitFor(() => expect(installs).toHaveLength(1));
    expect(order).toEqual(['session ended', 'installed']);
    expect(host.say).toHaveBeenCalledWith('Updating Vorn to version 0.0.2…');
    expect(result.current.view).toMatchObject({ stage: 'installing', hidden: false });
  });

  it('waits at ready when the world has unsaved changes once the download ends', async () => {
    const { shell, downloads } = updaterShell();
    use(shell);
    const host = hostWith({ auto: true, isDirty: vi.fn(() => true) });
    const { result } = start(host);
    await act(() => result.current.check(false));
    await waitFor(() => expect(downloads).toHaveLength(1));
    await act(async () => downloads[0]?.resolve(33));
    expect(result.current.view).toMatchObject({ stage: 'ready', hidden: false });
    expect(host.confirmRestart).not.toHaveBeenCalled();
    expect(shell.callsOf('plugin:updater|install')).toHaveLength(0);
  });

  it('does not install when ending the session leaves unsaved changes (a stroke painted during the download)', async () => {
    const { shell, downloads } = updaterShell();
    use(shell);
    let dirty = false;
    const host = hostWith({
      auto: true,
      isDirty: vi.fn(() => dirty),
      // Ending the session ends the press of a stroke still being painted: the world has changes now.
      confirmRestart: vi.fn((proceed: () => void) => {
        dirty = true;
        proceed();
      }),
    });
    const { result } = start(host);
    await act(() => result.current.check(false));
    await waitFor(() => expect(downloads).toHaveLength(1));
    await act(async () => downloads[0]?.resolve(34));
    expect(host.confirmRestart).toHaveBeenCalledTimes(1);
    expect(shell.callsOf('plugin:updater|install')).toHaveLength(0);
    expect(result.current.view).toMatchObject({ stage: 'ready', hidden: false });
  });

  it('drops a failed automatic download without a word, and a manual one shows failed and tries again', async () => {
    const { shell, downloads } = updaterShell();
    use(shell);
    const host = hostWith({ auto: true });
    const { result } = start(host);
    await act(() => result.current.check(false));
    await waitFor(() => expect(downloads).toHaveLength(1));
    await act(async () => downloads[0]?.reject('connection reset'));
    expect(result.current.view).toBeUndefined();
    expect(shell.callsOf('plugin:resources|close')).toEqual([{ command: 'plugin:resources|close', args: { rid: 7 } }]);
    expect(consoleError).toHaveBeenCalledWith('Vorn could not download the update:', expect.anything());

    await act(() => result.current.check(true));
    expect(result.current.view?.stage).toBe('offer');
    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(2));
    await act(async () => downloads[1]?.reject('connection reset'));
    expect(result.current.view).toMatchObject({ stage: 'failed', hidden: false });
    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(3));
    expect(result.current.view?.stage).toBe('downloading');
  });
});

describe('closing the dialog', () => {
  it('during a download leaves it running, ignores its late progress and releases it when it ends', async () => {
    const { shell, downloads, channelOf } = updaterShell();
    use(shell);
    const host = hostWith();
    const { result } = start(host);
    await act(() => result.current.check(true));
    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(1));
    act(() => result.current.dismiss());
    expect(result.current.view).toBeUndefined();
    expect(shell.callsOf('plugin:resources|close')).toHaveLength(0);

    // A new check finds the update again; the first download's late events change nothing.
    await act(() => result.current.check(true));
    expect(result.current.view?.stage).toBe('offer');
    act(() => shell.send(channelOf(downloads[0]), { event: 'Started', data: { contentLength: 10 } }));
    await act(async () => downloads[0]?.resolve(35));
    expect(result.current.view).toMatchObject({ stage: 'offer', progress: { received: 0, total: null } });
    expect(host.confirmRestart).not.toHaveBeenCalled();
    expect(shell.callsOf('plugin:resources|close').map((c) => c.args.rid)).toEqual([35, 7]);
  });

  it('is refused while installing, and releases an offered update at once', async () => {
    const { shell, downloads, installs } = updaterShell();
    use(shell);
    const { result } = start(hostWith());
    await act(() => result.current.check(true));
    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(1));
    await act(async () => downloads[0]?.resolve(36));
    await waitFor(() => expect(installs).toHaveLength(1));
    act(() => result.current.dismiss());
    expect(result.current.view?.stage).toBe('installing');
    await act(async () => installs[0]?.reject('the update was not installed: the signature does not match'));
    expect(result.current.view).toMatchObject({ stage: 'refused', hidden: false });
    expect(consoleError).toHaveBeenCalledWith('Vorn could not install the update:', expect.anything());
    act(() => result.current.dismiss());
    expect(result.current.view).toBeUndefined();
    await waitFor(() => expect(shell.callsOf('plugin:resources|close').map((c) => c.args.rid)).toEqual([36, 7]));
  });

  it('at ready keeps the dialog when the save prompt is cancelled', async () => {
    const { shell, downloads } = updaterShell();
    use(shell);
    const host = hostWith({ confirmRestart: vi.fn() });
    const { result } = start(host);
    await act(() => result.current.check(true));
    act(() => result.current.start());
    await waitFor(() => expect(downloads).toHaveLength(1));
    await act(async () => downloads[0]?.resolve(37));
    expect(result.current.view).toMatchObject({ stage: 'ready', hidden: false });
    act(() => result.current.restart());
    expect(host.confirmRestart).toHaveBeenCalledTimes(2);
    expect(result.current.view?.stage).toBe('ready');
    expect(shell.callsOf('plugin:updater|install')).toHaveLength(0);
  });
});

describe('the store channel', () => {
  function storeShell(outcomes: { download: string[]; install: string[] }) {
    const shell = new FakeShell();
    shell
      .on('updates_managed_by_store', () => true)
      .on('check_store_updates', () => 'store-1')
      .on('dismiss_store_update', () => null)
      .on('store_update_step', (args) => {
        const list = args.install ? outcomes.install : outcomes.download;
        if (!args.install) shell.send(args.onProgress as ChannelRef, { received: 5, total: 20 });
        return list.shift() ?? 'completed';
      });
    return shell;
  }

  it('goes back a step when the store cancels and shows installed when it completes', async () => {
    const shell = storeShell({ download: ['cancelled', 'completed'], install: ['cancelled', 'completed'] });
    use(shell);
    const host = hostWith({ auto: true });
    const { result } = start(host);
    await act(() => result.current.check(false));
    // The store asks first, even with automatic updates on.
    expect(result.current.view).toMatchObject({ stage: 'offer', version: '', notes: '', hidden: false });
    expect(result.current.directUpdates).toBe(false);

    await act(async () => result.current.start());
    await waitFor(() => expect(result.current.view?.stage).toBe('offer'));
    expect(consoleError).not.toHaveBeenCalled();

    await act(async () => result.current.start());
    await waitFor(() => expect(result.current.view?.stage).toBe('ready'));
    expect(shell.callsOf('store_update_step')[1]?.args).toMatchObject({ id: 'store-1', install: false });
    await waitFor(() => expect(shell.callsOf('store_update_step')).toHaveLength(3));
    await waitFor(() => expect(result.current.view?.stage).toBe('ready'));

    act(() => result.current.restart());
    await waitFor(() => expect(result.current.view).toEqual({ version: '', notes: '', stage: 'installed', progress: { received: 0, total: null }, hidden: false }));
    expect(shell.callsOf('dismiss_store_update')).toEqual([{ command: 'dismiss_store_update', args: { id: 'store-1' } }]);
    expect(shell.openChannels).toBe(0);
  });

  it('fails a step that the store did not complete', async () => {
    use(storeShell({ download: ['interrupted'], install: [] }));
    const { result } = start(hostWith());
    await act(() => result.current.check(true));
    await act(async () => result.current.start());
    await waitFor(() => expect(result.current.view?.stage).toBe('failed'));
    expect(consoleError).toHaveBeenCalledWith('Vorn could not download the update:', new Error('Microsoft Store did not complete the update.'));
  });
});
