// The program's root against a real vorn-server, as one signed-in user: the desktop
// shell is a fake over an in-memory home folder whose secret store holds the token
// given in the address, and whose Library holds one painted world.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../frontend/style.css';
import { AppRoot } from '../../frontend/app/AppRoot';
import { composeCreations, composePalette } from '../../frontend/app/composeCreations';
import { worldLabel } from '../../frontend/app/palette/worldLabel';
import { setLanguage, setUpLanguages, translateInContext } from '../../frontend/i18n';
import { WorldDocument } from '../../frontend/model/WorldDocument';
import type { TogetherSession } from '../../frontend/model/TogetherSession';
import { AccountService } from '../../frontend/online/AccountService';
import { createOnlineServices } from '../../frontend/online/OnlineServices';
import { connectionUrl } from '../../frontend/online/serverBase';
import { ServerLink } from '../../frontend/online/ServerLink';
import { commands } from '../../frontend/platform/commands';
import { installFakeShell } from '../../frontend/testSupport/FakeShell';
import { MemoryFiles } from '../../frontend/testSupport/MemoryFiles';

const query = new URLSearchParams(window.location.search);
const server = query.get('server') ?? '';
const token = query.get('token');
if (query.get('language') === 'zh-CN') setLanguage('zh-CN');

const { shell } = installFakeShell();
const disk = new MemoryFiles().install(shell);
shell.on(commands.program.accountTokenLoad, () => token);
shell.on(commands.program.accountTokenSave, () => null);
shell.on(commands.program.accountTokenDelete, () => null);

/** A world of one stroke, saved in the Library under `name`. */
function putWorld(name: string): void {
  const document = new WorldDocument();
  document.begin({ material: 'pine', x: 300, y: 420, pressure: 0.5, startedAt: 0, seed: 7 });
  for (let i = 1; i < 30; i += 1) document.append(300 + i * 12, 420 - i * 4, 0.5, i * 16);
  document.end();
  disk.put(`${disk.home}/Vorn/Worlds/${name}.vorn`, JSON.stringify(document.export()));
}
putWorld('Meadow');

let together: TogetherSession | undefined;
const online = createOnlineServices({
  base: server,
  connection: new ServerLink({ url: connectionUrl(server) }),
  accounts: new AccountService({ api: `${server}/vorn/accounts` }),
  worldLabel: (world) => translateInContext('world', worldLabel(world)),
});
const useSession = online.useSession;
online.useSession = (session) => {
  together = session as TogetherSession;
  useSession(session);
};

// What the checks read: the session's user and phase, and every stroke as author:serial in order.
Object.assign(window, {
  vornTogether: {
    user: () => together?.user,
    phase: () => together?.phase,
    clearResult: () => together?.clearResult?.status,
    strokes: () => together?.document.strokes.map((s) => `${s.author}:${s.serial}`) ?? [],
    library: () => [...disk.files.keys()].filter((path) => path.endsWith('.vorn')).sort(),
  },
});

setUpLanguages();
const creations = composeCreations((text) => console.warn(text));
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AppRoot creations={creations} palette={composePalette()} online={online} />
  </StrictMode>,
);
