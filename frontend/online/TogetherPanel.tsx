import { translate, useTranslation } from '../i18n';
import type { TogetherSession } from '../model/TogetherSession';
import { useTogether } from './useTogether';
import './online.css';

/** The painters of the shared world, with Remove for the host and Leave world for everyone. */
export function TogetherPanel({ together }: { together: TogetherSession }) {
  useTranslation();
  const { inSession, phase, participants, user, host } = useTogether(together);
  if (!inSession) return null;
  const hosting = user !== undefined && host === user;
  return (
    <section className="online-together-panel" aria-label={translate('Painting together')} data-testid="together-panel">
      <h2>{phase === 'joining' ? translate('Painting together (arriving…)') : translate('Painting together')}</h2>
      <ul>
        {participants.map((name) => (
          <li key={name}>
            <span className="online-painter">{(name === user ? translate('{{name}} (you)', { name }) : name) + (name === host ? translate(' · host') : '')}</span>
            {hosting && name !== user && (
              <button type="button" aria-label={translate('Remove {{name}}', { name })} onClick={() => together.remove(name)}>
                {translate('Remove')}
              </button>
            )}
          </li>
        ))}
      </ul>
      <button type="button" className="online-leave" onClick={() => together.leave()}>
        {translate('Leave world')}
      </button>
    </section>
  );
}
