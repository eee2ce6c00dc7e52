import { translate, useTranslation } from '../i18n';
import type { TogetherSession } from '../model/TogetherSession';
import { ConfirmDialog } from './ConfirmDialog';
import { useTogether } from './useTogether';

/** Answers an invitation while the client holds one. */
export function InvitationPrompt({ together, onAccept }: { together: TogetherSession; onAccept: () => void }) {
  useTranslation();
  const { invitation } = useTogether(together);
  if (!invitation) return null;
  return (
    <ConfirmDialog
      id="invitation"
      title={translate('Paint together?')}
      body={translate('{{name}} invited you to paint together in their world. Joining replaces what is on your canvas with theirs.', {
        name: invitation.from,
      })}
      no={translate('Not now')}
      yes={translate('Join')}
      onNo={() => together.decline()}
      onYes={onAccept}
    />
  );
}
