import { useCallback, useRef, useState, type ReactNode } from 'react';
import { translate } from '../i18n';
import type { LibraryWorld } from '../library/LibraryCatalog';
import { samePath } from '../library/libraryNames';
import { removeRecentWorld, type RecentEntry } from '../library/RecentWorlds';
import type { TogetherSession } from '../model/TogetherSession';
import { ClearVotePrompt } from '../online/ClearVotePrompt';
import { GiftDialog } from '../online/GiftDialog';
import type { GiftProblem } from '../online/GiftClient';
import { InvitationPrompt } from '../online/InvitationPrompt';
import { InviteDialog } from '../online/InviteDialog';
import { programVersion, type IssueKind } from '../online/issueReport';
import { IssueReportDialog } from '../online/IssueReportDialog';
import type { OnlineWiring } from '../online/OnlineServices';
import { TogetherPanel } from '../online/TogetherPanel';
import type { FileRef } from '../storage/files';

export interface OnlineDialogHost {
  readonly online: OnlineWiring | undefined;
  readonly together: TogetherSession | undefined;
  /** the root's Sign in: true when signed in afterwards */
  signIn(): Promise<boolean>;
  /** the file Save writes back to */
  currentFile(): FileRef | null;
  /** saves the open world to its file; false when that failed */
  saveOpenWorld(): Promise<boolean>;
  /** an empty `island` world replaces the open one, whose file is forgotten */
  startFresh(): void;
  /** asks to save unsaved changes with the reason, then proceeds */
  askToSave(what: string, proceed: () => void): void;
  /** the Library's world list may have changed */
  worldsChanged(): void;
  /** the recent worlds are now these */
  recentChanged?(entries: RecentEntry[]): void;
  showNotice(text: string): void;
}

export interface OnlineDialogs {
  /** Invite Others; after signing in the dialog opens only while `stillOpen` holds (the world is still the one opened). */
  inviteOthers(stillOpen?: () => boolean): void;
  /** the Gift a World dialog, with the world to give when one is chosen already */
  giftWorld(world?: LibraryWorld): void;
  reportIssue(): void;
  requestFeature(): void;
  /** the dialogs, prompts and the together panel, rendered once by the root */
  readonly dialogs: ReactNode;
}

/** The online dialogs the root opens, and how it answers them. */
export function useOnlineDialogs(host: OnlineDialogHost): OnlineDialogs {
  const latest = useRef(host);
  latest.current = host;
  const [inviting, setInviting] = useState(false);
  const [gift, setGift] = useState<{ world?: LibraryWorld } | undefined>(undefined);
  const [report, setReport] = useState<IssueKind | undefined>(undefined);

  /** Signs in first when no token is saved; true when signed in. */
  const signedIn = useCallback(async () => {
    const { online, signIn } = latest.current;
    if (!online) return false;
    return online.token() !== undefined || (await signIn());
  }, []);

  const inviteOthers = useCallback(
    (stillOpen?: () => boolean) => {
      void signedIn().then((yes) => yes && (stillOpen?.() ?? true) && setInviting(true));
    },
    [signedIn],
  );
  const giftWorld = useCallback(
    (world?: LibraryWorld) => {
      void signedIn().then((yes) => yes && setGift(world ? { world } : {}));
    },
    [signedIn],
  );
  const reportIssue = useCallback(() => setReport('bug'), []);
  const requestFeature = useCallback(() => setReport('feature'), []);

  const sendGift = useCallback(async (world: LibraryWorld, to: string, message: string): Promise<GiftProblem | undefined> => {
    const { online, currentFile, saveOpenWorld, startFresh, worldsChanged, showNotice } = latest.current;
    if (!online) return 'failed';
    const open = currentFile();
    const givingOpen = open?.native !== undefined && samePath(open.native, world.native);
    if (givingOpen && !(await saveOpenWorld())) return 'failed';
    const outcome = await online.giveWorld({ world: { name: world.name, native: world.native }, to, message });
    if (!outcome.ok) return outcome.problem;
    setGift(undefined);
    if (givingOpen) startFresh();
    // a recent entry's id is its path
    void removeRecentWorld(world.native).then((entries) => latest.current.recentChanged?.(entries));
    worldsChanged();
    showNotice(
      outcome.moved
        ? translate('Gave {{name}} to {{recipient}}', { name: world.name, recipient: to })
        : translate("Gave {{name}} to {{recipient}}, but it couldn't be moved out of your Library", { name: world.name, recipient: to }),
    );
    return undefined;
  }, []);

  const { online, together } = host;
  const dialogs = (
    <>
      {report && online && <IssueReportDialog kind={report} version={programVersion} onSend={(form) => online.sendIssueReport(form)} onClose={() => setReport(undefined)} />}
      {inviting && together && <InviteDialog together={together} onClose={() => setInviting(false)} />}
      {gift && <GiftDialog initialWorld={gift.world} onSend={sendGift} onClose={() => setGift(undefined)} />}
      {together && <TogetherPanel together={together} />}
      {together && (
        <InvitationPrompt
          together={together}
          onAccept={() => latest.current.askToSave('Joining a shared world will replace this world with the shared one', () => together.accept())}
        />
      )}
      {together && <ClearVotePrompt together={together} />}
    </>
  );
  return { inviteOthers, giftWorld, reportIssue, requestFeature, dialogs };
}
