import { translate, useTranslation } from '../i18n';
import type { TogetherSession } from '../model/TogetherSession';
import { ConfirmDialog } from './ConfirmDialog';
import { useTogether } from './useTogether';

/** Answers a peer's request to clear the world while one is pending. */
export function ClearVotePrompt({ together }: { together: TogetherSession }) {
  useTranslation();
  const { clearAsk } = useTogether(together);
  if (!clearAsk) return null;
  return (
    <ConfirmDialog
      id="clear"
      title={translate('Clear the world?')}
      body={translate('{{name}} would like to clear the world. It is cleared only if everyone agrees, and {{name}} can bring it back with undo.', { name: clearAsk.by })}
      no={translate('Keep')}
      yes={translate('Agree')}
      onNo={() => together.answerClear(false)}
      onYes={() => together.answerClear(true)}
    />
  );
}
