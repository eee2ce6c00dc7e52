import { describe, expect, it } from 'vitest';
import { aloneView, sessionNotices, type SessionFacts } from './sessionNotices';

const facts = (changes: Partial<SessionFacts>): SessionFacts => ({
  ...aloneView,
  inSession: true,
  user: 'mia',
  host: 'ben',
  phase: 'joined',
  ...changes,
});

describe('session notices', () => {
  it('greets the host on joining and names later arrivals, not the first list or the user', () => {
    const joining = sessionNotices(aloneView, facts({ phase: 'joining', people: [] }));
    expect(joining).toMatchObject({ joining: true, notices: ['Painting together with ben. Save keeps a copy.'] });
    const first = sessionNotices(joining.view, facts({ people: ['ben', 'mia'] }));
    expect(first.notices).toEqual([]);
    const later = sessionNotices(first.view, facts({ people: ['ben', 'mia', 'kai'] }));
    expect(later.notices).toEqual(['kai joined']);
    const gone = sessionNotices(later.view, facts({ people: ['ben', 'mia'] }));
    expect(gone.notices).toEqual(['kai left']);
  });

  it('says nobody left when the session itself ends, and reports a new error once', () => {
    const inside = sessionNotices(aloneView, facts({ people: ['ben', 'mia'] })).view;
    const ended = sessionNotices(inside, facts({ inSession: false, phase: 'alone', people: ['ben'], error: 'That world could not be opened.' }));
    expect(ended.notices).toEqual(['That world could not be opened.']);
    expect(sessionNotices(ended.view, facts({ inSession: false, phase: 'alone', error: 'That world could not be opened.' })).notices).toEqual([]);
  });

  it.each([
    [{ status: 'cleared' }, 'The world was cleared'],
    [{ status: 'refused', by: 'ben' }, 'ben would like to keep the world'],
    [{ status: 'refused' }, 'Someone would like to keep the world'],
    [{ status: 'timed-out' }, 'Nobody answered, so the world was kept'],
  ])('tells the clear result %o', (result, text) => {
    expect(sessionNotices(aloneView, facts({ result })).notices).toEqual([text]);
  });
});
