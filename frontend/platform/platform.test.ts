import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { FakeShell, installFakeShell } from '../testSupport/FakeShell';
import * as dialog from './dialog';
import * as fs from './fs';
import * as native from './nativeCommands';
import * as path from './path';
import * as updater from './updater';
import { base64ToBytes, bytesToBase64 } from './base64';
import { currentWindow } from './window';
import { isDesktopShell, invoke, ShellCommandError } from './shell';
import { listen } from './event';

let shell: FakeShell;
let remove: () => void;

beforeEach(() => {
  ({ shell, remove } = installFakeShell());
});
afterEach(() => remove());

describe('isDesktopShell', () => {
  it('is false without the injected global and for a look-alike without invoke', () => {
    remove();
    expect(isDesktopShell()).toBe(false);
    (globalThis as Record<string, unknown>).__VORN_SHELL__ = { version: 1 };
    expect(isDesktopShell()).toBe(false);
    delete (globalThis as Record<string, unknown>).__VORN_SHELL__;
    installFakeShell(shell);
    expect(isDesktopShell()).toBe(true);
  });

  it('rejects every command outside the shell instead of throwing synchronously', async () => {
    remove();
    await expect(fs.readTextFile('/tmp/a.vorn')).rejects.toThrow('Not running in the desktop app');
  });
});

describe('invoke', () => {
  it('rejects with the shell text as a ShellCommandError naming the command', async () => {
    shell.on('plugin:fs|read_text_file', () => {
      throw 'forbidden path: /home/u/notes.txt';
    });
    const failure = await fs.readTextFile('/home/u/notes.txt').catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ShellCommandError);
    expect((failure as ShellCommandError).message).toBe('forbidden path: /home/u/notes.txt');
    expect((failure as ShellCommandError).command).toBe('plugin:fs|read_text_file');
    await expect(invoke('nope')).rejects.toThrow('Command nope not found');
  });
});

describe('file commands', () => {
  it('send bytes as base64 and decode them back', async () => {
    let stored = '';
    shell.on('plugin:fs|write_file', (args) => {
      stored = args.data as string;
      return null;
    });
    shell.on('plugin:fs|read_file', () => stored);
    const bytes = new Uint8Array([0, 255, 16, 128, 7]);
    await fs.writeFile('/home/u/Vorn/a.bin', bytes);
    expect(shell.calls[0]).toEqual({ command: 'plugin:fs|write_file', args: { path: '/home/u/Vorn/a.bin', data: 'AP8QgAc=' } });
    expect(Array.from(await fs.readFile('/home/u/Vorn/a.bin'))).toEqual(Array.from(bytes));
  });

  it('carry bytes as bodies where the shell has the byte path, with the same refusals', async () => {
    const files = new Map<string, Uint8Array>();
    const sent: { command: string; args: Record<string, unknown>; body?: Uint8Array }[] = [];
    const withBytes = Object.assign(shell, {
      invokeBytes: async (command: string, args: Record<string, unknown>, body?: Uint8Array) => {
        sent.push({ command, args, body });
        const path = String(args.path);
        if (!path.startsWith('/home/u/Vorn/')) throw 'forbidden path: ' + path;
        if (command === 'plugin:fs|write_file') return void files.set(path, body!.slice());
        return files.get(path)!.slice().buffer;
      },
    });
    const bytes = new Uint8Array([0, 255, 16, 128, 7]);
    await fs.writeFile('/home/u/Vorn/a.bin', bytes);
    expect(sent[0]).toEqual({ command: 'plugin:fs|write_file', args: { path: '/home/u/Vorn/a.bin' }, body: bytes });
    expect(Array.from(await fs.readFile('/home/u/Vorn/a.bin'))).toEqual(Array.from(bytes));
    await expect(fs.writeFile('/etc/passwd', bytes)).rejects.toThrow('forbidden path: /etc/passwd');
    expect(shell.calls).toEqual([]);
    delete (withBytes as { invokeBytes?: unknown }).invokeBytes;
  });

  it('writes text as UTF-8', async () => {
    shell.on('plugin:fs|write_file', () => null);
    await fs.writeTextFile('/w.vorn', 'Läke ✓');
    const data = shell.calls[0]?.args.data as string;
    expect(new TextDecoder().decode(base64ToBytes(data))).toBe('Läke ✓');
  });

  it('round-trips large byte arrays through base64', () => {
    const big = new Uint8Array(200_000).map((_, i) => (i * 31) % 256);
    const back = base64ToBytes(bytesToBase64(big));
    expect(back.length).toBe(big.length);
    expect(back.every((b, i) => b === big[i])).toBe(true);
  });

  it('name every argument as the shell reads it', async () => {
    for (const cmd of ['mkdir', 'read_dir', 'stat', 'rename', 'remove', 'exists']) shell.on(`plugin:fs|${cmd}`, () => null);
    shell.on('plugin:path|resolve_directory', () => '/home/u').on('plugin:path|join', (a) => (a.paths as string[]).join('/'));
    await fs.mkdir('/home/u/Vorn/Worlds/Gifts', { recursive: true });
    await fs.readDir('/home/u/Vorn/Worlds');
    await fs.stat('/home/u/Vorn/Worlds/a.vorn');
    await fs.rename('/a.vorn', '/b.vorn');
    await fs.remove('/home/u/Vorn/x');
    await fs.exists('/home/u/Vorn');
    expect(await path.homeDir()).toBe('/home/u');
    expect(await path.join('/home/u', 'Vorn')).toBe('/home/u/Vorn');
    expect(shell.calls.map((c) => [c.command, c.args])).toEqual([
      ['plugin:fs|mkdir', { path: '/home/u/Vorn/Worlds/Gifts', recursive: true }],
      ['plugin:fs|read_dir', { path: '/home/u/Vorn/Worlds' }],
      ['plugin:fs|stat', { path: '/home/u/Vorn/Worlds/a.vorn' }],
      ['plugin:fs|rename', { oldPath: '/a.vorn', newPath: '/b.vorn' }],
      ['plugin:fs|remove', { path: '/home/u/Vorn/x', recursive: false }],
      ['plugin:fs|exists', { path: '/home/u/Vorn' }],
      ['plugin:path|resolve_directory', { directory: 'home' }],
      ['plugin:path|join', { paths: ['/home/u', 'Vorn'] }],
    ]);
  });
});

describe('dialogs', () => {
  it('pass the filters and answer null when cancelled', async () => {
    shell.on('plugin:dialog|save', () => null).on('plugin:dialog|open', () => '/home/u/Desktop/x.vorn');
    const filters = [
      { name: 'PNG image', extensions: ['png'] },
      { name: 'JPEG image', extensions: ['jpg'] },
    ];
    expect(await dialog.save({ defaultPath: 'vorn-2025-03-07-0905.png', filters })).toBeNull();
    expect(await dialog.open({ filters: [{ name: 'Vorn world', extensions: ['vorn'] }] })).toBe('/home/u/Desktop/x.vorn');
    expect(shell.calls[0]?.args).toEqual({ options: { defaultPath: 'vorn-2025-03-07-0905.png', filters } });
  });
});

describe('window', () => {
  it('listens to resize events on a channel and stops listening once', async () => {
    shell.on('plugin:event|listen', () => 4).on('plugin:event|unlisten', () => null);
    const sizes: unknown[] = [];
    const stop = await currentWindow().onResized((size) => sizes.push(size));
    const channel = shell.calls[0]?.args.handler as { __vornChannel: number };
    expect(shell.calls[0]?.args.event).toBe('vorn://resize');
    shell.send(channel, { event: 'vorn://resize', id: 4, payload: { width: 800, height: 600 } });
    expect(sizes).toEqual([{ width: 800, height: 600 }]);
    await stop();
    await stop();
    expect(shell.callsOf('plugin:event|unlisten')).toEqual([{ command: 'plugin:event|unlisten', args: { event: 'vorn://resize', eventId: 4 } }]);
    expect(shell.send(channel, { event: 'vorn://resize', id: 4, payload: {} })).toBe(false);
  });

  it('drops the channel when listening is refused', async () => {
    shell.on('plugin:event|listen', () => {
      throw 'Command plugin:event|listen not allowed by the capability';
    });
    await expect(listen('vorn://resize', () => {})).rejects.toThrow('not allowed');
    expect(shell.openChannels).toBe(0);
  });

  it('destroys the window after a close request that nobody prevents', async () => {
    shell.on('plugin:event|listen', () => 1).on('plugin:window|destroy', () => null);
    await currentWindow().onCloseRequested(() => {});
    const channel = shell.calls[0]?.args.handler as { __vornChannel: number };
    shell.send(channel, { event: 'vorn://close-requested', id: 1, payload: null });
    await vi.waitFor(() => expect(shell.callsOf('plugin:window|destroy')).toHaveLength(1), { timeout: 30_000 });
    expect(shell.callsOf('plugin:event|emit')).toHaveLength(0);
  });

  it('reports a prevented close request and keeps the window', async () => {
    shell
      .on('plugin:event|listen', () => 1)
      .on('plugin:event|emit', () => null)
      .on('plugin:window|destroy', () => null);
    await currentWindow().onCloseRequested(async (event) => {
      await Promise.resolve();
      event.preventDefault();
    });
    const channel = shell.calls[0]?.args.handler as { __vornChannel: number };
    shell.send(channel, { event: 'vorn://close-requested', id: 1, payload: null });
    await vi.waitFor(() => expect(shell.callsOf('plugin:event|emit')).toHaveLength(1), { timeout: 30_000 });
    expect(shell.callsOf('plugin:event|emit')[0]?.args).toEqual({ event: 'vorn://close-prevented', payload: null });
    expect(shell.callsOf('plugin:window|destroy')).toHaveLength(0);
  });

  it('sends the window label with every window command', async () => {
    shell.on('plugin:window|is_fullscreen', () => true).on('plugin:window|set_fullscreen', () => null);
    expect(await currentWindow().isFullscreen()).toBe(true);
    await currentWindow().setFullscreen(false);
    expect(shell.calls[1]).toEqual({ command: 'plugin:window|set_fullscreen', args: { label: 'main', value: false } });
  });
});

describe('updater', () => {
  const metadata = {
    rid: 7,
    currentVersion: '0.0.1-alpha-3',
    version: '0.0.2',
    date: '2026-12-01T10:00:00Z',
    body: ' Better rivers ',
    rawJson: { version: '0.0.2' },
  };

  it('answers null when current', async () => {
    shell.on('plugin:updater|check', () => null);
    expect(await updater.check({ timeout: 15000 })).toBeNull();
    expect(shell.calls[0]?.args).toEqual({ timeout: 15000 });
  });

  it('downloads with events, installs with both resource ids and releases them', async () => {
    shell
      .on('plugin:updater|check', () => metadata)
      .on('plugin:updater|download', (args) => {
        const ch = args.onEvent as { __vornChannel: number };
        shell.send(ch, { event: 'Started', data: { contentLength: 10 } });
        shell.send(ch, { event: 'Progress', data: { chunkLength: 10 } });
        shell.send(ch, { event: 'Finished' });
        return 8;
      })
      .on('plugin:updater|install', () => null)
      .on('plugin:resources|close', () => null);
    const update = await updater.check({ timeout: 15000 });
    expect(update?.version).toBe('0.0.2');
    expect(update?.body).toBe(' Better rivers ');
    await expect(update!.install()).rejects.toThrow('not been downloaded');
    const events: unknown[] = [];
    await update!.download((e) => events.push(e));
    expect(events.map((e) => (e as { event: string }).event)).toEqual(['Started', 'Progress', 'Finished']);
    expect(shell.openChannels).toBe(0);
    expect(shell.callsOf('plugin:updater|download')[0]?.args.rid).toBe(7);
    await update!.install();
    expect(shell.callsOf('plugin:updater|install')[0]?.args).toEqual({ updateRid: 7, bytesRid: 8 });
    await update!.close();
    expect(shell.callsOf('plugin:resources|close').map((c) => c.args)).toEqual([{ rid: 8 }, { rid: 7 }]);
  });

  it('closing ignores failures', async () => {
    shell
      .on('plugin:updater|check', () => metadata)
      .on('plugin:resources|close', () => {
        throw 'no such resource';
      });
    const update = await updater.check();
    await expect(update!.close()).resolves.toBeUndefined();
  });
});

describe('program commands', () => {
  it('use their bare names and arguments', async () => {
    shell
      .on('account_token_load', () => null)
      .on('account_token_save', () => null)
      .on('updates_managed_by_store', () => false)
      .on('store_update_step', () => {
        throw 'This installation does not use Microsoft Store updates.';
      });
    expect(await native.accountTokenLoad()).toBeNull();
    await native.accountTokenSave('tok');
    expect(await native.updatesManagedByStore()).toBe(false);
    await expect(
      native.storeUpdateStep(
        'u1',
        false,
        shell.channel(() => {}),
      ),
    ).rejects.toThrow('This installation does not use Microsoft Store updates.');
    expect(shell.calls[1]?.args).toEqual({ token: 'tok' });
    expect(shell.calls[3]?.args).toEqual({ id: 'u1', install: false, onProgress: { __vornChannel: 1 } });
  });
});
