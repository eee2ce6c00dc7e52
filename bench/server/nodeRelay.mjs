// A minimal single-process relay on the `ws` package, for comparison with vorn-server:
// the same fan-out, author and seq stamping and replay history, and nothing else (a hello
// token is taken as the user name). Prints "listening on http://127.0.0.1:PORT" first.
//   node nodeRelay.mjs [--listen 127.0.0.1:0]
import { WebSocketServer } from 'ws';

const at = process.argv.indexOf('--listen');
const [host, port] = (at > 0 ? process.argv[at + 1] : '127.0.0.1:0').split(':');
if (host !== '127.0.0.1' && host !== '::1') throw new Error('loopback only');

const online = new Map(); // user -> socket
const sessions = new Map(); // id -> { id, host, members: Map(user -> socket), history: [], seq }
let nextSession = 1;

const wss = new WebSocketServer({ host, port: Number(port), path: '/vorn/connection', maxPayload: 256 * 1024 });
wss.on('listening', () => console.log(`listening on http://${host}:${wss.address().port}`));
wss.on('connection', (socket) => {
  let user = null;
  let session = null;
  const send = (m) => socket.send(JSON.stringify(m));
  socket.on('message', (data, binary) => {
    if (binary) return;
    let m;
    try {
      m = JSON.parse(data.toString());
    } catch {
      return send({ type: 'error', error: 'That message is not readable JSON.' });
    }
    if (m.type === 'hello') {
      user = String(m.token);
      online.set(user, socket);
      return send({ type: 'signed-in', user });
    }
    if (!user) return send({ type: 'error', error: 'Sign in to paint together.' });
    if (m.type === 'session.start') {
      session = { id: `s${nextSession++}`, host: user, members: new Map([[user, socket]]), history: [], seq: 0, invited: new Set() };
      sessions.set(session.id, session);
      return send({ type: 'session.started', session: session.id });
    }
    if (m.type === 'session.invite' && session) {
      for (const name of m.users) {
        session.invited.add(name);
        online.get(name)?.send(JSON.stringify({ type: 'session.invited', session: session.id, from: user, world: 'island' }));
        send({ type: 'session.invite-result', user: name, status: 'sent' });
      }
      return;
    }
    if (m.type === 'session.accept') {
      const s = sessions.get(m.session);
      if (!s || !s.invited.delete(user)) return send({ type: 'error', error: 'That invitation is no longer open.' });
      session = s;
      send({ type: 'session.joined', session: s.id, host: s.host, participants: [...s.members.keys(), user] });
      for (const frame of s.history) socket.send(frame);
      send({ type: 'session.replay-end', session: s.id });
      const joined = JSON.stringify({ type: 'session.participant-joined', session: s.id, user });
      for (const other of s.members.values()) other.send(joined);
      s.members.set(user, socket);
      return;
    }
    if (m.type === 'paint' && session) {
      const seq = ++session.seq;
      const event = JSON.stringify(m.event);
      const head = `{"type":"paint","session":${JSON.stringify(session.id)},"author":${JSON.stringify(user)},"event":${event},"seq":${seq}`;
      session.history.push(`${head},"replay":true}`);
      const frame = `${head}}`; // made once, sent to every member
      for (const member of session.members.values()) member.send(frame);
      return;
    }
    send({ type: 'error', error: 'Unknown message type.' });
  });
  socket.on('close', () => {
    if (user && online.get(user) === socket) online.delete(user);
    if (session) {
      session.members.delete(user);
      if (session.members.size === 0) sessions.delete(session.id);
    }
  });
});
process.on('SIGTERM', () => process.exit(0));
