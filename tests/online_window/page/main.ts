// Runs inside the real program's web view over a temporary home folder with vorn-server on
// loopback: ann signs in (the page approves on the server's sign-in form, as the browser
// would), her token goes to the desktop's secret store, the live connection names her, a
// gift from bo arrives into her library, she gives a world to bo, sends an issue report and
// signs out; what happened goes to ~/Vorn/online-probe.json, then the window closes.
import { wireConnection } from '../../../frontend/app/onlineWiring';
import { setUpLanguages } from '../../../frontend/i18n';
import { TogetherSession } from '../../../frontend/model/TogetherSession';
import { WorldDocument } from '../../../frontend/model/WorldDocument';
import { AccountService, invokeCommand } from '../../../frontend/online/AccountService';
import { GiftClient } from '../../../frontend/online/GiftClient';
import { createOnlineServices } from '../../../frontend/online/OnlineServices';
import { ServerLink } from '../../../frontend/online/ServerLink';
import { connectionUrl, serverBase } from '../../../frontend/online/serverBase';
import { commands, currentWindow, fs, path } from '../../../frontend/platform';

const results: Record<string, unknown> = {};
const password = 'painting-together';

/** Resolves once `check` holds, looking again on each animation frame. */
function until<T>(check: () => T | undefined): Promise<T> {
  return new Promise((resolve) => {
    const look = () => {
      const value = check();
      if (value !== undefined) resolve(value);
      else requestAnimationFrame(look);
    };
    look();
  });
}

/** What the browser does on the server's sign-in page: approve as `user`. */
async function approve(link: string, user: string): Promise<void> {
  const code = new URL(link).searchParams.get('code') ?? '';
  await fetch(`${serverBase}/vorn/accounts/sign-in/answer`, {
    method: 'POST',
    body: new URLSearchParams({ code, user, password, answer: 'approve' }),
  });
}

const openAs = (user: string) => async (link: string) => {
  void approve(link, user);
  return true;
};

const namesIn = async (folder: string) =>
  (await fs.readDir(folder).catch(() => []))
    .filter((e) => e.isFile)
    .map((e) => e.name)
    .sort();

async function run(): Promise<void> {
  setUpLanguages();
  const home = await path.homeDir();
  const worlds = `${home}/Vorn/Worlds`;
  const accounts = new AccountService({ open: openAs('ann') });
  const connection = new ServerLink({ url: connectionUrl() });
  const online = createOnlineServices({ connection, accounts, worldLabel: () => 'Island' });
  const together = new TogetherSession(new WorldDocument(), connection);
  wireConnection(online, together, () => undefined);
  const heard: string[] = [];
  const cleaned: number[] = [];
  online.onGifts((gifts, count) => {
    heard.push(...gifts.map((g) => g.from));
    cleaned.push(count);
  });

  results.loadedBefore = (await online.loadToken()) ?? null;
  const signIn = await online.signIn();
  results.signIn = signIn;
  if (!signIn.ok) return;
  results.tokenStored = (await invokeCommand<string | null>(commands.program.accountTokenLoad)) === signIn.token;
  results.sessionUser = await until(() => together.user);

  // bo signs in on his own and gives ann a world without a name
  const bo = new AccountService({
    open: openAs('bo'),
    tokens: { available: () => true, load: async () => null, save: async () => undefined, remove: async () => undefined },
  });
  const boSignIn = await bo.signIn();
  if (!boSignIn.ok) throw new Error(`bo could not sign in: ${boSignIn.message}`);
  const boGifts = new GiftClient(serverBase, () => bo.token());
  const fromBo = await boGifts.give({ to: 'ann', message: 'A world for you.', world: JSON.stringify({ world: 'island', strokes: [{ id: 1 }] }), name: 'Harbour' });
  if (!fromBo.ok) throw new Error(`bo could not give: ${fromBo.problem}`);
  results.heardFrom = await until(() => heard[0]);
  results.giftFiles = await namesIn(`${worlds}/Gifts`);
  const giftText = await fs.readTextFile(`${worlds}/Gifts/Harbour.vorn`).catch(() => '{}');
  results.giftNote = (JSON.parse(giftText) as { gift?: unknown }).gift;

  // ann gives a world of her library to bo; it waits in Outgoing until bo has it
  await fs.writeTextFile(`${worlds}/Bay.vorn`, JSON.stringify({ world: 'island', strokes: [{ id: 2 }] }));
  results.given = await online.giveWorld({ world: { name: 'Bay', native: `${worlds}/Bay.vorn` }, to: 'bo', message: 'For your wall' });
  results.worldsAfterGiving = await namesIn(worlds);
  results.outgoing = await namesIn(`${home}/Vorn/Outgoing`);
  const waiting = await boGifts.waiting();
  for (const gift of waiting.ok ? waiting.value : []) await boGifts.received(gift.id);
  await until(() => (cleaned.some((n) => n > 0) ? true : undefined));
  results.outgoingAfter = await namesIn(`${home}/Vorn/Outgoing`);

  results.report = await online.sendIssueReport({
    kind: 'bug',
    title: 'The brush stopped',
    description: 'It stopped after a long stroke.',
    email: '',
    version: '0.0.1-alpha-3',
    website: '',
  });
  results.signedOut = await online.signOut();
  results.tokenAfter = await invokeCommand<string | null>(commands.program.accountTokenLoad).catch(() => 'failed');
}

run()
  .catch((error: unknown) => {
    results.error = `${String(error)}\n${(error as Error)?.stack ?? ''}`;
  })
  .then(async () => {
    await fs.writeTextFile(`${await path.homeDir()}/Vorn/online-probe.json`, JSON.stringify(results)).catch(() => undefined);
  })
  .finally(() => void currentWindow().destroy());
