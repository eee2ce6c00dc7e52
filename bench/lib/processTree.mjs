// A process and its descendants as /proc shows them: CPU time and memory.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100;

/** Every process: its parent, CPU ticks (user and system) and resident pages. */
function processes() {
  const table = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      table.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), pages: Number(fields[21]) });
    } catch {
      // the process ended meanwhile
    }
  }
  return table;
}

/** The process and all its descendants, with their /proc figures. */
export function tree(root) {
  const table = processes();
  const children = new Map();
  for (const [pid, p] of table) {
    if (!children.has(p.ppid)) children.set(p.ppid, []);
    children.get(p.ppid).push(pid);
  }
  const out = [];
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    if (table.has(pid)) out.push({ pid, ...table.get(pid) });
    stack.push(...(children.get(pid) ?? []));
  }
  return out;
}

/** CPU seconds used so far by the tree's living processes. */
export function treeCpuSeconds(root) {
  return tree(root).reduce((sum, p) => sum + p.ticks, 0) / ticksPerSecond;
}

/** Proportional set size of the tree in bytes: shared pages counted once over the processes that share them. */
export function treePss(root) {
  let total = 0;
  for (const { pid } of tree(root)) {
    try {
      const line = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m);
      if (line) total += Number(line[1]) * 1024;
    } catch {
      // the process ended meanwhile, or its memory is not ours to read
    }
  }
  return total;
}

/** The pid of the process whose command line holds `text` and none of `without`, or undefined. */
export function findProcess(text, without = []) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const line = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (line.includes(text) && !without.some((w) => line.includes(w))) return Number(entry);
    } catch {
      // ended meanwhile
    }
  }
  return undefined;
}
