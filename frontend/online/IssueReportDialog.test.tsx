// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { setLanguage, setUpLanguages } from '../i18n';
import type { IssueForm, IssueReportResult } from './issueReport';
import { IssueReportDialog } from './IssueReportDialog';

beforeAll(() => setUpLanguages());
afterEach(() => {
  cleanup();
  setLanguage('en');
});

/** A send that waits until the test answers it. */
function heldSend() {
  const forms: IssueForm[] = [];
  const answers: ((result: IssueReportResult) => void)[] = [];
  const onSend = vi.fn((form: IssueForm) => {
    forms.push(form);
    return new Promise<IssueReportResult>((resolve) => answers.push(resolve));
  });
  return { forms, answers, onSend };
}

const field = (name: string) => screen.getByRole<HTMLInputElement>('textbox', { name });
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });

describe('the issue-report dialog', () => {
  it('refuses an incomplete form before anything is sent, keeping what was typed', () => {
    const { onSend } = heldSend();
    render(<IssueReportDialog kind="bug" version="0.0.1-alpha-3" onSend={onSend} onClose={() => undefined} />);
    expect(document.activeElement).toBe(field('Title'));
    for (const [title, description, email, problem] of [
      ['   ', 'It froze', '', 'Please add a short title.'],
      ['Freeze', '  ', '', 'Please say what happened.'],
      ['Freeze', 'It froze', 'mira@example', "That email address doesn't look right."],
    ]) {
      type('Title', title!);
      type('What happened?', description!);
      type('Email (optional)', email!);
      fireEvent.click(screen.getByText('Send'));
      expect(screen.getByRole('alert').textContent).toBe(problem);
    }
    expect(onSend).not.toHaveBeenCalled();
    expect(field('Email (optional)').value).toBe('mira@example');
  });

  it('sends once while sending, shows the server error and keeps the form, then thanks and focuses Close', async () => {
    const { forms, answers, onSend } = heldSend();
    const onClose = vi.fn();
    render(<IssueReportDialog kind="feature" version="0.0.1-alpha-3" onSend={onSend} onClose={onClose} />);
    expect(screen.getByRole('dialog', { name: 'Request a Feature' })).toBeTruthy();
    type('Title', ' Kites ');
    type('What would you like Vorn to do?', 'Let the wind fly kites');
    fireEvent.click(screen.getByText('Send'));
    const sending = screen.getByText('Sending…') as HTMLButtonElement;
    expect(sending.disabled).toBe(true);
    fireEvent.submit(sending.closest('form')!);
    expect(forms).toEqual([{ kind: 'feature', title: ' Kites ', description: 'Let the wind fly kites', email: '', version: '0.0.1-alpha-3', website: '' }]);

    await act(async () => answers[0]!({ ok: false, error: 'Reports are closed today.' }));
    expect(screen.getByRole('alert').textContent).toBe('Reports are closed today.');
    expect(field('Title').value).toBe(' Kites ');
    fireEvent.click(screen.getByText('Send'));
    await act(async () => answers[1]!({ ok: true }));
    expect(screen.getByRole('status').textContent).toBe('Thank you. Your request was sent.');
    expect(document.activeElement?.textContent).toBe('Close');
    fireEvent.click(screen.getByText('Close'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('keeps the hidden field out of reach: off screen, not a Tab stop, no autocomplete; sends what a filler wrote', async () => {
    const { forms, onSend } = heldSend();
    render(<IssueReportDialog kind="bug" version="1" onSend={onSend} onClose={() => undefined} />);
    const website = document.querySelector<HTMLInputElement>('.online-hidden-field input')!;
    expect([website.tabIndex, website.autocomplete]).toEqual([-1, 'off']);
    const stops: string[] = [];
    for (let i = 0; i < 6; i += 1) {
      fireEvent.keyDown(document.activeElement!, { key: 'Tab' });
      stops.push((document.activeElement as HTMLElement).getAttribute('placeholder') ?? document.activeElement!.textContent!);
    }
    expect(stops).toEqual([
      'What you were doing, what you expected, and what happened instead',
      'So we can reply if we need to know more',
      'Cancel',
      'Send',
      'A short summary',
      'What you were doing, what you expected, and what happened instead',
    ]);
    fireEvent.change(website, { target: { value: 'http://spam.example' } });
    type('Title', 'Freeze');
    type('What happened?', 'It froze');
    fireEvent.click(screen.getByText('Send'));
    expect(forms[0]?.website).toBe('http://spam.example');
  });

  it('names the version and the system in the note, in the interface language', () => {
    setLanguage('zh-CN');
    render(<IssueReportDialog kind="bug" version="0.0.1-alpha-3" onSend={heldSend().onSend} onClose={() => undefined} />);
    expect(screen.getByRole('dialog', { name: '报告问题' })).toBeTruthy();
    expect(screen.getByText(/^随附信息：Vorn 0\.0\.1-alpha-3 及你的系统（浏览器 · .*）。仅 Vorn 团队可见。$/)).toBeTruthy();
  });

  it('closes on Escape and on a press on the backdrop', () => {
    const onClose = vi.fn();
    render(<IssueReportDialog kind="bug" version="1" onSend={heldSend().onSend} onClose={onClose} />);
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    fireEvent.pointerDown(screen.getByRole('dialog').parentElement!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
