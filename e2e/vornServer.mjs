// vorn-server on loopback for the browser tests: started on a free port (or a given one, to
// come back where it was), stopped, and users signed in on its own sign-in page.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const repo = fileURLToPath(new URL('..', import.meta.url));
export const serverProgram = join(repo, process.env.BUILD ?? 'build', 'server', 'vorn-server');
/** Every test user's password; the server makes an account at its first sign-in. */
export const testPassword = 'painting-together';

export const serverBuilt = () => existsSync(serverProgram);

/**
 * Starts vorn-server over the folder `state` (its data and updates inside), letting pages of
 * `pageOrigin` call it; resolves once it prints its address. `port` 0 takes a free one.
 */
export function startVornServer(state, pageOrigin, port = 0) {
  mkdirSync(join(state, 'data'), { recursive: true });
  mkdirSync(join(state, 'updates'), { recursive: true });
  const args = ['--data', join(state, 'data'), '--updates', join(state, 'updates'), '--listen', `127.0.0.1:${port}`, '--allow-origin', pageOrigin];
  const child = spawn(serverProgram, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  child.stderr.on('data', (chunk) => log.push(String(chunk)));
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`vorn-server ended with ${code}: ${log.join('')}`)));
    createInterface({ input: child.stdout }).once('line', (line) => {
      child.removeAllListeners('exit');
      const base = line.replace(/^.* on /, '').trim();
      resolve({ base, port: Number(new URL(base).port), log, stop: () => stopVornServer(child) });
    });
  });
}

function stopVornServer(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

const post = (base, path, body, type = 'application/json') => fetch(`${base}${path}`, { method: 'POST', headers: { 'content-type': type }, body });

/** Approves the sign-in of a sign-in link as `user`, as a person would on the server's page. */
export async function approveSignIn(base, link, user) {
  const code = new URL(link).searchParams.get('code') ?? '';
  const form = new URLSearchParams({ code, user, password: testPassword, answer: 'approve' });
  const approved = await post(base, '/vorn/accounts/sign-in/answer', form.toString(), 'application/x-www-form-urlencoded');
  if (!approved.ok) throw new Error(`sign-in of ${user} refused: ${approved.status} ${await approved.text()}`);
}

/** A whole browser sign-in of `user` over HTTP: answers the token. */
export async function tokenFor(base, user) {
  const ticket = await (await post(base, '/vorn/accounts/sign-in/start', JSON.stringify({ client: 'vorn' }))).json();
  await approveSignIn(base, ticket.url, user);
  const answer = await post(base, '/vorn/accounts/sign-in/poll', JSON.stringify({ id: ticket.id }));
  if (answer.status !== 200) throw new Error(`no token for ${user}: ${answer.status}`);
  return (await answer.json()).token;
}
