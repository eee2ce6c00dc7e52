// An in-memory file system behind a FakeShell's file and path commands, with
// names compared exactly (as on Linux), POSIX rename (it replaces the target),
// text reads only from world files (as the shell's scopes allow) and failures
// that a test injects per command and path.

import { base64ToBytes, bytesToBase64 } from '../platform/base64';
import { commands } from '../platform/commands';
import type { FakeShell } from './FakeShell';

interface MemoryFile {
  bytes: Uint8Array;
  mtime: number;
}

/** Answers an error text to refuse a command on a path, or nothing to let it run. */
export type FileFault = (command: string, path: string) => string | undefined;

const fsName = (command: string) => command.replace('plugin:fs|', '');

export class MemoryFiles {
  readonly files = new Map<string, MemoryFile>();
  readonly folders = new Set<string>(['/']);
  /** The modification clock, ms; every write or rename ticks it. */
  now = 1_700_000_000_000;
  private faults: FileFault[] = [];

  constructor(readonly home = '/home/painter') {
    this.addFolder(home);
  }

  /** Refuses matching commands ("write_file", "rename" ...) until the fault is removed. */
  fail(fault: FileFault): () => void {
    this.faults.push(fault);
    return () => {
      this.faults = this.faults.filter((f) => f !== fault);
    };
  }

  /** A full disk: every write refused. */
  fullDisk(): () => void {
    return this.fail((command) => (command === 'write_file' ? 'No space left on device' : undefined));
  }

  addFolder(path: string): void {
    const parts = path.split('/').filter(Boolean);
    for (let i = 1; i <= parts.length; i += 1) this.folders.add(`/${parts.slice(0, i).join('/')}`);
  }

  put(path: string, content: string | Uint8Array, mtime = (this.now += 1000)): void {
    this.addFolder(parent(path));
    this.files.set(path, { bytes: typeof content === 'string' ? new TextEncoder().encode(content) : content, mtime });
  }

  text(path: string): string | undefined {
    const file = this.files.get(path);
    return file && new TextDecoder().decode(file.bytes);
  }

  /** The names of the files directly in a folder, sorted. */
  namesIn(folder: string): string[] {
    return [...this.files.keys()]
      .filter((p) => parent(p) === folder)
      .map((p) => p.slice(folder.length + 1))
      .sort();
  }

  /** Answers the shell's file and path commands on `shell`. */
  install(shell: FakeShell): this {
    const c = commands.fs;
    const guarded = (command: string, run: (args: Record<string, unknown>) => unknown) =>
      shell.on(command, (args) => {
        const path = String(args.path ?? args.oldPath);
        for (const fault of this.faults) {
          const refusal = fault(fsName(command), path) ?? (args.newPath ? fault(fsName(command), String(args.newPath)) : undefined);
          if (refusal) throw new Error(refusal);
        }
        return run(args);
      });
    shell.on(commands.path.resolveDirectory, () => this.home);
    shell.on(commands.path.join, (args) => (args.paths as string[]).reduce((a, b) => (b.startsWith('/') ? b : `${a.replace(/\/$/, '')}/${b}`)));
    guarded(c.writeFile, (args) => {
      const path = String(args.path);
      if (!this.folders.has(parent(path))) throw new Error(`No such folder: ${parent(path)}`);
      if (this.folders.has(path)) throw new Error(`Is a folder: ${path}`);
      this.put(path, base64ToBytes(String(args.data)));
      return null;
    });
    guarded(c.readFile, (args) => bytesToBase64(this.existing(String(args.path)).bytes));
    guarded(c.readTextFile, (args) => {
      // As in the shell's scopes: text is read only from world files.
      const path = String(args.path);
      if (!path.endsWith('.vorn')) throw new Error(`forbidden path: ${path}`);
      return new TextDecoder('utf-8', { fatal: true }).decode(this.existing(path).bytes);
    });
    guarded(c.mkdir, (args) => {
      const path = String(args.path);
      if (this.files.has(path)) throw new Error(`A file is in the way: ${path}`);
      if (!args.recursive && !this.folders.has(parent(path))) throw new Error(`No such folder: ${parent(path)}`);
      this.addFolder(path);
      return null;
    });
    guarded(c.readDir, (args) => {
      const folder = String(args.path);
      if (!this.folders.has(folder)) throw new Error(`No such folder: ${folder}`);
      const files = this.namesIn(folder).map((name) => ({ name, isFile: true, isDirectory: false, isSymlink: false }));
      const subfolders = [...this.folders]
        .filter((f) => f !== folder && parent(f) === folder)
        .map((f) => ({ name: f.slice(folder.length + 1), isFile: false, isDirectory: true, isSymlink: false }));
      return [...files, ...subfolders];
    });
    guarded(c.stat, (args) => {
      const path = String(args.path);
      if (this.folders.has(path)) return { isFile: false, isDirectory: true, isSymlink: false, size: 0, mtime: 0 };
      const file = this.existing(path);
      return { isFile: true, isDirectory: false, isSymlink: false, size: file.bytes.length, mtime: file.mtime };
    });
    guarded(c.rename, (args) => {
      const from = String(args.oldPath);
      const to = String(args.newPath);
      const file = this.existing(from);
      if (!this.folders.has(parent(to))) throw new Error(`No such folder: ${parent(to)}`);
      this.files.delete(from);
      this.files.set(to, file);
      return null;
    });
    guarded(c.remove, (args) => {
      const path = String(args.path);
      this.existing(path);
      this.files.delete(path);
      return null;
    });
    guarded(c.exists, (args) => this.files.has(String(args.path)) || this.folders.has(String(args.path)));
    return this;
  }

  private existing(path: string): MemoryFile {
    const file = this.files.get(path);
    if (!file) throw new Error(`No such file: ${path}`);
    return file;
  }
}

function parent(path: string): string {
  const cut = path.lastIndexOf('/');
  return cut <= 0 ? '/' : path.slice(0, cut);
}
