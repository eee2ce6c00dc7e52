// Painters with real WebSocket clients through a vorn-server on loopback, each with a
// document and a session client wired the way the application root wires them.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { TogetherSession } from '../../../frontend/model/TogetherSession';
import { WorldDocument } from '../../../frontend/model/WorldDocument';

export interface Painter {
  readonly name: string;
  readonly document: WorldDocument;
  readonly together: TogetherSession;
  readonly socket: WebSocket;
  sent: number;
  received: number;
  /** error texts the server answered */
  errors: string[];
  /** Resolves once the server has handled everything this painter sent before it. */
  roundTrip(): Promise<void>;
}

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

export class ServerRoom {
  readonly painters: Painter[] = [];
  private constructor(
    private readonly server: ChildProcess,
    private readonly data: string,
    readonly base: string,
  ) {}

  /** Starts the server on a free loopback port. */
  static async start(): Promise<ServerRoom> {
    const binary = process.env.VORN_SERVER_BIN;
    if (!binary) throw new Error('VORN_SERVER_BIN names the vorn-server to test');
    const data = mkdtempSync(join(tmpdir(), 'vorn-convergence-'));
    const server = spawn(binary, ['--data', data, '--listen', '127.0.0.1:0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    const base = await new Promise<string>((resolve, reject) => {
      let out = '';
      server.stdout!.on('data', (chunk: Buffer) => {
        out += chunk.toString();
        const found = /listening on (http:\/\/\S+)/.exec(out);
        if (found) resolve(found[1]!);
      });
      server.on('exit', () => reject(new Error('vorn-server ended')));
    });
    return new ServerRoom(server, data, base);
  }

  /** The clock every client and painting call uses: real time, so the outbox paces as it would. */
  get now(): number {
    return performance.now();
  }

  private async signIn(user: string): Promise<string> {
    const json = { 'Content-Type': 'application/json' };
    const start = await (await fetch(`${this.base}/vorn/accounts/sign-in/start`, { method: 'POST', headers: json, body: '{"client":"vorn"}' })).json();
    const code = new URL(start.url).searchParams.get('code')!;
    await fetch(`${this.base}/vorn/accounts/sign-in/answer`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: `code=${code}&user=${user}&password=paint-together&answer=approve`,
    });
    const poll = await (await fetch(`${this.base}/vorn/accounts/sign-in/poll`, { method: 'POST', headers: json, body: JSON.stringify({ id: start.id }) })).json();
    return poll.token;
  }

  /** A painter connected and signed in. */
  async join(name: string, width = 1000, height = 700): Promise<Painter> {
    const token = await this.signIn(name);
    const socket = new WebSocket(`${this.base.replace(/^http/, 'ws')}/vorn/connection`);
    await new Promise<void>((resolve, reject) => {
      socket.onopen = () => resolve();
      socket.onerror = () => reject(new Error('no connection'));
    });
    const document = new WorldDocument(width, height);
    const roundTrips: Array<() => void> = [];
    const painter: Painter = {
      name,
      document,
      socket,
      sent: 0,
      received: 0,
      errors: [],
      // A repeated hello is answered in turn with "signed-in".
      roundTrip: () =>
        new Promise<void>((done) => {
          roundTrips.push(done);
          socket.send(JSON.stringify({ type: 'hello', token }));
        }),
      together: new TogetherSession(
        document,
        {
          send: (message) => {
            if (socket.readyState !== WebSocket.OPEN) return false;
            socket.send(JSON.stringify(message));
            painter.sent += 1;
            return true;
          },
        },
        () => this.now,
      ),
    };
    const signedIn = new Promise<void>((resolve) => {
      socket.onmessage = (event) => {
        const message = JSON.parse(String(event.data));
        if (message.type === 'signed-in' && roundTrips.length > 0) return roundTrips.shift()!();
        painter.received += 1;
        if (message.type === 'signed-in') resolve();
        if (message.type === 'error') painter.errors.push(String(message.error));
        painter.together.handle(message);
      };
    });
    socket.send(JSON.stringify({ type: 'hello', token }));
    await signedIn;
    this.painters.push(painter);
    return painter;
  }

  /** Every client ticks once. */
  frame(): void {
    for (const painter of this.painters) painter.together.tick(this.now);
  }

  private traffic(): number {
    return this.painters.reduce((n, p) => n + p.sent + p.received, 0);
  }

  /**
   * Frames and deliveries until nobody sends or receives anything more. A quiet spell alone
   * proves nothing on a busy machine, so it ends with two rounds of round trips: after the
   * first the server has relayed everything sent before it, after the second every painter
   * has received it.
   */
  async settle(): Promise<void> {
    let still = 0;
    for (let round = 0; round < 2000; round += 1) {
      const before = this.traffic();
      this.frame();
      await sleep(25);
      still = this.traffic() === before ? still + 1 : 0;
      if (still < 4) continue;
      const mark = this.traffic();
      for (let trip = 0; trip < 2; trip += 1) await Promise.all(this.painters.map((p) => p.roundTrip()));
      if (this.traffic() === mark) return;
      still = 0;
    }
    throw new Error('The room never settled');
  }

  /** The host shares its world and every guest joins; everything settled. */
  async share(host: Painter, ...guests: Painter[]): Promise<void> {
    host.together.invite(guests.map((g) => g.name));
    await this.settle();
    for (const guest of guests) {
      guest.together.accept();
      await this.settle();
    }
  }

  close(): void {
    for (const painter of this.painters) painter.socket.close();
    this.server.kill('SIGTERM');
    rmSync(this.data, { recursive: true, force: true });
  }
}
