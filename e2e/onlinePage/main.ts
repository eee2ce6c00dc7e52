// One user's online services in a page, against a vorn-server on loopback: the library on
// an in-memory disk behind a stand-in shell, the token kept in memory, the sign-in link
// handed to the test, which approves it on the server's own page.

import { wireConnection } from '../../frontend/app/onlineWiring';
import { setUpLanguages } from '../../frontend/i18n';
import { TogetherSession } from '../../frontend/model/TogetherSession';
import { WorldDocument } from '../../frontend/model/WorldDocument';
import { AccountService, type TokenKeeper } from '../../frontend/online/AccountService';
import { createOnlineServices } from '../../frontend/online/OnlineServices';
import { ServerLink } from '../../frontend/online/ServerLink';
import { connectionUrl } from '../../frontend/online/serverBase';
import { installFakeShell } from '../../frontend/testSupport/FakeShell';
import { MemoryFiles } from '../../frontend/testSupport/MemoryFiles';

setUpLanguages();
const base = new URLSearchParams(location.search).get('server') ?? '';
const disk = new MemoryFiles().install(installFakeShell().shell);
const worlds = '/home/painter/Vorn/Worlds';

let saved: string | null = null;
const tokens: TokenKeeper = {
  available: () => true,
  load: async () => saved,
  save: async (token) => {
    saved = token;
  },
  remove: async () => {
    saved = null;
  },
};
const opened: string[] = [];
const accounts = new AccountService({
  api: `${base}/vorn/accounts`,
  tokens,
  open: async (url) => {
    opened.push(url);
    return true;
  },
});
const connection = new ServerLink({ url: connectionUrl(base) });
const states: string[] = [];
connection.onState((state) => states.push(state));
const online = createOnlineServices({ base, connection, accounts, worldLabel: () => 'Island' });
const together = new TogetherSession(new WorldDocument(), connection);
const errors: unknown[] = [];
wireConnection(online, together, (message) => errors.push(message));
const heard: { gifts: unknown[]; cleaned: number }[] = [];
online.onGifts((gifts, cleaned) => heard.push({ gifts: [...gifts], cleaned }));

const api = {
  opened,
  states,
  heard,
  errors,
  signIn: () => online.signIn(),
  user: () => together.user,
  linkState: () => connection.state,
  putWorld: (name: string, text: string) => disk.put(`${worlds}/${name}.vorn`, text),
  names: (folder: string) => disk.namesIn(`/home/painter/Vorn/${folder}`),
  text: (path: string) => disk.text(`/home/painter/Vorn/${path}`),
  give: (name: string, to: string, message: string) => online.giveWorld({ world: { name, native: `${worlds}/${name}.vorn` }, to, message }),
  poll: () => online.pollGifts(),
  report: (title: string) => online.sendIssueReport({ kind: 'bug', title, description: 'The brush stopped.', email: 'ann@example.com', version: '0.0.1-alpha-3', website: '' }),
};
(window as unknown as { vornOnline: typeof api }).vornOnline = api;
document.title = 'ready';
