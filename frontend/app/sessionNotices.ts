import { translate } from '../i18n/translate';
import type { ClearResult, TogetherPhase } from '../model/TogetherSession';
import { togetherErrorText } from '../online/togetherErrorText';

/** What the root last saw of the paint-together session. */
export interface SessionView {
  readonly people: readonly string[];
  readonly error: string | undefined;
  readonly errorCode: string | undefined;
  readonly result: ClearResult | undefined;
  readonly phase: TogetherPhase;
}

export const aloneView: SessionView = { people: [], error: undefined, errorCode: undefined, result: undefined, phase: 'alone' };

export interface SessionFacts extends SessionView {
  readonly inSession: boolean;
  readonly user: string | undefined;
  readonly host: string | undefined;
}

/** The notices a change of the session calls for, in order (the last one stays), and the new view. */
export function sessionNotices(before: SessionView, now: SessionFacts): { notices: string[]; joining: boolean; view: SessionView } {
  const notices: string[] = [];
  const joining = now.phase === 'joining' && before.phase !== 'joining';
  if (joining) notices.push(translate('Painting together with {{name}}. Save keeps a copy.', { name: now.host ?? '' }));
  const people = now.inSession ? now.people : [];
  for (const name of people) {
    if (!before.people.includes(name) && name !== now.user && before.people.length > 0) notices.push(translate('{{name}} joined', { name }));
  }
  if (now.inSession) {
    for (const name of before.people) if (!people.includes(name)) notices.push(translate('{{name}} left', { name }));
  }
  if (now.error && (now.error !== before.error || now.errorCode !== before.errorCode)) {
    const text = togetherErrorText(now.errorCode, now.error);
    if (text !== undefined) notices.push(text);
  }
  if (now.result && now.result !== before.result) {
    if (now.result.status === 'cleared') notices.push(translate('The world was cleared'));
    else if (now.result.status === 'refused') notices.push(translate('{{name}} would like to keep the world', { name: now.result.by ?? translate('Someone') }));
    else if (now.result.status === 'timed-out') notices.push(translate('Nobody answered, so the world was kept'));
  }
  return { notices, joining, view: { people: [...people], error: now.error, errorCode: now.errorCode, result: now.result, phase: now.phase } };
}
