import { describe, expect, it } from 'vitest';
import { setLanguage, setUpLanguages } from '../i18n';
import { sendIssueReport, systemDescription, validateIssueReport, type IssueForm } from './issueReport';

const form: IssueForm = { kind: 'bug', title: ' Crash ', description: ' It fell over ', email: '', version: '0.0.1-alpha-3', website: '' };
const address = 'https://vorn.example/vorn/report-issue';

function fakeFetch(answer: { status: number; body?: string } | 'network') {
  const sent: RequestInit[] = [];
  const fetcher = async (_url: string, init: RequestInit = {}) => {
    sent.push(init);
    if (answer === 'network') throw new TypeError('fetch failed');
    return new Response(answer.body ?? null, { status: answer.status });
  };
  return { fetcher, sent };
}

describe('issue reports', () => {
  it('validates the form, first failure first', () => {
    const cases: [Parameters<typeof validateIssueReport>, string | undefined][] = [
      [['bug', '   ', '', 'x'], 'Please add a short title.'],
      [['bug', 'T', ' ', ''], 'Please say what happened.'],
      [['feature', 'T', '', ''], 'Please describe your idea.'],
      [['bug', 'T', 'D', 'ann@example'], "That email address doesn't look right."],
      [['bug', 'T', 'D', 'ann@.com'], "That email address doesn't look right."],
      [['bug', 'T', 'D', 'ann@example.'], "That email address doesn't look right."],
      [['bug', 'T', 'D', 'an n@example.com'], "That email address doesn't look right."],
      [['bug', 'T', 'D', 'a@b@example.com'], "That email address doesn't look right."],
      [['bug', 'T', 'D', '@example.com'], "That email address doesn't look right."],
      [['bug', 'T', 'D', 'ann@example.com'], undefined],
      [['bug', 'T', 'D', ' ann@mail.example.org '], undefined],
      [['bug', 'T', 'D', ''], undefined],
    ];
    for (const [args, problem] of cases) expect([args, validateIssueReport(...args)]).toEqual([args, problem]);
  });

  it('sends the trimmed report and refuses a blank title without a request', async () => {
    const server = fakeFetch({ status: 200, body: '{"ok":true}' });
    expect(await sendIssueReport(form, address, server.fetcher)).toEqual({ ok: true });
    expect(JSON.parse(server.sent[0]!.body as string)).toEqual({
      kind: 'bug',
      title: 'Crash',
      description: 'It fell over',
      email: '',
      version: '0.0.1-alpha-3',
      system: systemDescription(),
      website: '',
    });
    const blank = fakeFetch({ status: 200, body: '{"ok":true}' });
    expect(await sendIssueReport({ ...form, title: '  ' }, address, blank.fetcher)).toEqual({ ok: false, error: 'Please add a short title.' });
    expect(blank.sent).toEqual([]);
  });

  it("shows the server's error, a general one without a readable answer, and the connection one", async () => {
    const cases: [{ status: number; body?: string } | 'network', string][] = [
      [{ status: 200, body: '{"ok":false,"error":"Too many reports today."}' }, 'Too many reports today.'],
      [{ status: 500 }, "Your report couldn't be sent. Please try again later."],
      [{ status: 200, body: '{"ok":"yes"}' }, "Your report couldn't be sent. Please try again later."],
      ['network', "Couldn't send your report. Check your connection and try again."],
    ];
    for (const [answer, error] of cases) expect(await sendIssueReport(form, address, fakeFetch(answer).fetcher)).toEqual({ ok: false, error });
  });

  it("shows the server's error in the interface language when it knows the text, else as written", async () => {
    setUpLanguages();
    setLanguage('zh-CN');
    try {
      const answer = (error: string) => fakeFetch({ status: 429, body: JSON.stringify({ ok: false, error }) }).fetcher;
      expect(await sendIssueReport(form, address, answer('Many reports arrived just now. Please try again in a minute.'))).toEqual({
        ok: false,
        error: '刚才收到的报告太多了。请一分钟后再试。',
      });
      expect(await sendIssueReport(form, address, answer('Something only the server says.'))).toEqual({ ok: false, error: 'Something only the server says.' });
    } finally {
      setLanguage('en');
    }
  });

  it('describes the system in at most 200 characters', () => {
    expect(systemDescription('Agent/1')).toBe('Browser · Agent/1');
    expect(systemDescription(undefined)).toBe('Browser');
    const long = systemDescription('A'.repeat(300));
    expect(long).toHaveLength(200);
    expect(long.startsWith('Browser · AAA')).toBe(true);
  });
});
