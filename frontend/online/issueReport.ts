// Problem reports and feature requests, posted to the server without a sign-in.

import { translate } from '../i18n';
import { isDesktopShell } from '../platform';
import { serverBase } from './serverBase';
import { errorTextOf, jsonHeaders, jsonOf, timedFetch, type FetchLike } from './timedFetch';

export type IssueKind = 'bug' | 'feature';

export interface IssueForm {
  readonly kind: IssueKind;
  readonly title: string;
  readonly description: string;
  readonly email: string;
  readonly version: string;
  /** the hidden field only automated form fillers write into */
  readonly website: string;
}

export type IssueReportResult = { readonly ok: true } | { readonly ok: false; readonly error: string };

export const programVersion = '0.0.1-alpha-3';

const reportTimeoutMs = 20000;
const maxSystemChars = 200;

/** "Desktop app" or "Browser", with the user agent, in at most 200 characters. */
export function systemDescription(userAgent: string | undefined = globalThis.navigator?.userAgent): string {
  const where = isDesktopShell() ? 'Desktop app' : 'Browser';
  return (userAgent ? `${where} · ${userAgent}` : where).slice(0, maxSystemChars);
}

/** No blanks, one "@" with text before it, and a "." with text on both sides after it. */
function looksLikeEmail(email: string): boolean {
  const parts = email.split('@');
  if (/\s/.test(email) || parts.length !== 2) return false;
  const [local = '', domain = ''] = parts;
  const dot = domain.indexOf('.', 1);
  return local !== '' && dot > 0 && dot < domain.length - 1;
}

/** The first problem of the form, translated, or none. */
export function validateIssueReport(kind: IssueKind, title: string, description: string, email: string): string | undefined {
  if (title.trim() === '') return translate('Please add a short title.');
  if (description.trim() === '') return translate(kind === 'feature' ? 'Please describe your idea.' : 'Please say what happened.');
  const address = email.trim();
  if (address !== '' && !looksLikeEmail(address)) return translate("That email address doesn't look right.");
  return undefined;
}

export async function sendIssueReport(
  form: IssueForm,
  address = `${serverBase}/vorn/report-issue`,
  fetcher: FetchLike = (input, init) => fetch(input, init),
): Promise<IssueReportResult> {
  const problem = validateIssueReport(form.kind, form.title, form.description, form.email);
  if (problem) return { ok: false, error: problem };
  const report = {
    kind: form.kind,
    title: form.title.trim(),
    description: form.description.trim(),
    email: form.email.trim(),
    version: form.version,
    system: systemDescription(),
    website: form.website,
  };
  let answer: Response;
  try {
    answer = await timedFetch(fetcher, address, { method: 'POST', headers: jsonHeaders, body: JSON.stringify(report) }, reportTimeoutMs);
  } catch {
    return { ok: false, error: translate("Couldn't send your report. Check your connection and try again.") };
  }
  const value = await jsonOf(answer);
  if (answer.ok && typeof value === 'object' && value !== null && (value as { ok?: unknown }).ok === true) return { ok: true };
  // the server writes its texts in English; those the interface knows show in its language
  const said = errorTextOf(value);
  return { ok: false, error: said === undefined ? translate("Your report couldn't be sent. Please try again later.") : translate(said) };
}
