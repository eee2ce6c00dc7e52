// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CanvasCreations } from '../canvas/CanvasCreations';
import { setUpLanguages } from '../i18n';
import type { LinkState } from '../model/SessionTransport';
import { TogetherSession } from '../model/TogetherSession';
import { WorldDocument } from '../model/WorldDocument';
import type { SignInResult } from '../online/AccountService';
import type { GiftsHeard, OnlineWiring } from '../online/OnlineServices';
import { installFakeShell } from '../testSupport/FakeShell';
import { AppRoot } from './AppRoot';
import { composePalette } from './composeCreations';
import { inertOnlineWiring } from './onlineWiring';

/** The canvas the root made last, as the fake below records it. */
interface FakeCanvasRecord {
  readonly calls: [string, ...unknown[]][];
  readonly together: TogetherSession;
}

const made = vi.hoisted(() => ({ canvases: [] as FakeCanvasRecord[], unreadableStore: false }));
const catalogReads = vi.hoisted(() => ({ count: 0 }));

vi.mock('../canvas/PaintingCanvas', async () => {
  const { TogetherSession: Session } = await import('../model/TogetherSession');
  const { initialCanvasState: initialState } = await import('./initialCanvasState');
  const { WorldDocument: Document } = await import('../model/WorldDocument');
  class PaintingCanvas {
    readonly engine = new Document();
    readonly together = new Session(this.engine, { send: () => true });
    readonly calls: [string, ...unknown[]][] = [];
    readonly app = undefined;
    private autosaveFailed = false;
    private readonly onChange: (state: unknown) => void;
    constructor(_host: unknown, _creations: unknown, onChange: (state: unknown) => void) {
      this.onChange = onChange;
      made.canvases.push(this);
    }
    state() {
      return { ...initialState, autosaveFailed: this.autosaveFailed };
    }
    private note(name: string, ...args: unknown[]) {
      this.calls.push([name, ...args]);
    }
    setVolume(...args: unknown[]) {
      this.note('setVolume', ...args);
    }
    setTextPrediction(...args: unknown[]) {
      this.note('setTextPrediction', ...args);
    }
    setOutputResolution(...args: unknown[]) {
      this.note('setOutputResolution', ...args);
    }
    setCaptureWatermark(...args: unknown[]) {
      this.note('setCaptureWatermark', ...args);
    }
    init() {
      // a recovery store that cannot be read fails autosave before the canvas is ready
      this.autosaveFailed = made.unreadableStore;
      this.onChange(this.state());
      return Promise.resolve();
    }
    failWrite() {
      this.autosaveFailed = true;
      this.onChange(this.state());
    }
    destroy() {
      this.note('destroy');
    }
    isDirty() {
      return false;
    }
    async endSession() {
      return true;
    }
  }
  return { PaintingCanvas };
});
vi.mock('../library/RecentWorlds', () => ({ loadRecentWorlds: async () => [], removeRecentWorld: async () => [] }));
vi.mock('../library/LibraryCatalog', () => ({
  syncLibraryCatalog: async () => {
    catalogReads.count += 1;
    return [];
  },
  previewUrl: async () => undefined,
  noteWorldDeleted: async () => undefined,
  noteWorldRenamed: async () => undefined,
}));

const creations = { registry: {} } as unknown as CanvasCreations;
const palette = composePalette();

/** Online services whose connection the test drives and whose gift listeners it calls. */
function drivenOnline(token: string | undefined) {
  const listeners = new Map<string, Set<(message: unknown) => void>>();
  const giftListeners = new Set<GiftsHeard>();
  const signOut = vi.fn(async () => true);
  const online: OnlineWiring = {
    ...inertOnlineWiring(),
    connection: {
      state: 'closed' as LinkState,
      send: () => false,
      on: (kind, listener) => {
        const set = listeners.get(kind) ?? new Set();
        set.add(listener);
        listeners.set(kind, set);
        return () => set.delete(listener);
      },
      onState: () => () => undefined,
      connect: () => undefined,
      disconnect: () => undefined,
    },
    token: () => token,
    signOut,
    onGifts: (listener) => {
      giftListeners.add(listener);
      return () => giftListeners.delete(listener);
    },
  };
  const receive = (message: { type: string }) => {
    for (const listener of listeners.get(message.type) ?? []) listener(message);
    for (const listener of listeners.get('*') ?? []) listener(message);
  };
  const heard: GiftsHeard = (gifts, cleaned) => {
    for (const listener of giftListeners) listener(gifts, cleaned);
  };
  return { online, receive, heard, signOut };
}

const notice = () => document.querySelector('.app-notice')?.textContent ?? '';
const lastCanvas = () => made.canvases[made.canvases.length - 1]!;

beforeAll(() => setUpLanguages());
let removeShell: () => void;
beforeEach(() => {
  localStorage.clear();
  made.canvases.length = 0;
  made.unreadableStore = false;
  catalogReads.count = 0;
  removeShell = installFakeShell().remove;
});
afterEach(() => {
  cleanup();
  removeShell();
});

describe('AppRoot wiring', () => {
  it('applies the stored settings to the canvas at start', async () => {
    localStorage.setItem('vorn.sound.volume', '30');
    localStorage.setItem('vorn.text-prediction', 'off');
    localStorage.setItem('vorn.output-resolution', '720p');
    localStorage.setItem('vorn.capture-watermark', 'off');
    render(<AppRoot creations={creations} palette={palette} online={drivenOnline(undefined).online} />);
    await screen.findByText(/Canvas ready/);
    const calls = lastCanvas().calls;
    expect(calls).toContainEqual(['setVolume', 30]);
    expect(calls).toContainEqual(['setTextPrediction', false]);
    expect(calls).toContainEqual(['setOutputResolution', '720p']);
    expect(calls).toContainEqual(['setCaptureWatermark', false]);
  });

  it('signs out on a server error about the sign-in only while the session has no user', async () => {
    const { online, receive, signOut } = drivenOnline('token-1');
    render(<AppRoot creations={creations} palette={palette} online={online} />);
    await screen.findByText(/Canvas ready/);
    act(() => receive({ type: 'error', error: 'Unknown table' } as { type: string }));
    expect(signOut).not.toHaveBeenCalled();
    await act(async () => receive({ type: 'error', error: 'Your Sign-In has expired' } as { type: string }));
    expect(signOut).toHaveBeenCalledTimes(1);
    expect(notice()).toBe('Your sign-in has run out. Sign in again in Settings.');
  });

  it('keeps the sign-in when the server has already named the user', async () => {
    const { online, receive, signOut } = drivenOnline('token-1');
    render(<AppRoot creations={creations} palette={palette} online={online} />);
    await screen.findByText(/Canvas ready/);
    act(() => lastCanvas().together.handle({ type: 'signed-in', user: 'ann' }));
    expect(lastCanvas().together.user).toBe('ann');
    act(() => receive({ type: 'error', error: 'sign-in expired' } as { type: string }));
    expect(signOut).not.toHaveBeenCalled();
  });

  it('announces a received gift and has the open Library read its worlds again, also after deliveries alone', async () => {
    localStorage.setItem('vorn.library', 'open');
    const { online, heard } = drivenOnline('token-1');
    render(<AppRoot creations={creations} palette={palette} online={online} />);
    await screen.findByText(/Canvas ready/);
    await waitFor(() => expect(catalogReads.count).toBe(1));
    act(() =>
      heard(
        [
          { id: 'g1', from: 'bo' },
          { id: 'g2', from: 'cy' },
        ],
        0,
      ),
    );
    expect(notice()).toBe('A gift from cy is in your Library');
    await waitFor(() => expect(catalogReads.count).toBe(2));
    act(() => heard([], 1));
    await waitFor(() => expect(catalogReads.count).toBe(3));
    expect(notice()).toBe('A gift from cy is in your Library');
  });
});

describe('the autosave alert', () => {
  it('says that the recovery copy could not be read only when reading it failed at start', async () => {
    const alert = () => document.querySelector('.app-autosave-alert')?.textContent ?? '';
    made.unreadableStore = true;
    render(<AppRoot creations={creations} palette={palette} online={drivenOnline(undefined).online} />);
    await screen.findByText(/Canvas ready/);
    expect(alert()).toBe("Vorn couldn't read its autosaved copy of your last world.Autosave couldn't save your changes. Use Save to keep your world safe.");
    cleanup();

    made.unreadableStore = false;
    render(<AppRoot creations={creations} palette={palette} online={drivenOnline(undefined).online} />);
    await screen.findByText(/Canvas ready/);
    expect(alert()).toBe('');
    act(() => (lastCanvas() as unknown as { failWrite(): void }).failWrite());
    expect(alert()).toBe("Autosave couldn't save your changes. Use Save to keep your world safe.");
  });
});

describe('signing in from Settings', () => {
  it('shows the sign-in in progress, then why the browser did not open with its address to copy', async () => {
    const { online } = drivenOnline(undefined);
    let finish: (result: SignInResult) => void = () => undefined;
    online.signIn = () => new Promise<SignInResult>((resolve) => (finish = resolve));
    const writeText = vi.fn(async () => undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    render(<AppRoot creations={creations} palette={palette} online={online} />);
    await screen.findByText(/Canvas ready/);
    fireEvent.click(document.querySelector('.menu-top[data-menu="edit"]')!);
    fireEvent.click(document.querySelector('[data-item="settings"]')!);
    const account = await screen.findByRole('group', { name: 'Account' });
    fireEvent.click(within(account).getByRole('button', { name: 'Sign in' }));
    expect(within(account).getByRole('button', { name: 'Signing in… (cancel)' })).toBeTruthy();
    expect(within(account).getByText('Finish signing in in your browser')).toBeTruthy();
    const link = 'https://vorn.example/vorn/accounts/sign-in?code=abc';
    await act(async () => finish({ ok: false, reason: 'failed', message: "Vorn couldn't open your browser.", link }));
    expect(within(account).getByRole('alert').textContent).toBe("Vorn couldn't open your browser.");
    expect((within(account).getByRole('textbox', { name: 'Sign-in address' }) as HTMLInputElement).value).toBe(link);
    fireEvent.click(within(account).getByRole('button', { name: 'Copy address' }));
    await within(account).findByRole('button', { name: 'Copied' });
    expect(writeText).toHaveBeenCalledWith(link);
  });
});

// Keep the real classes referenced so the mock's shape follows them.
void TogetherSession;
void WorldDocument;
