// Reads a suite's result file and prints "passed failed skipped".
//   node scripts/countResults.mjs vitest <vitest json report>
//   node scripts/countResults.mjs junit <ctest junit xml>
import { readFileSync } from 'node:fs';

const [kind, file] = process.argv.slice(2);
const text = readFileSync(file, 'utf8');

function vitest(report) {
  // A file that failed to load has no assertions but still failed.
  const brokenFiles = report.testResults.filter((t) => t.status === 'failed' && t.assertionResults.length === 0).length;
  return [report.numPassedTests, report.numFailedTests + brokenFiles, report.numPendingTests + report.numTodoTests];
}

function junit(xml) {
  const suite = xml.match(/<testsuite[^>]*>/)?.[0];
  if (!suite) throw new Error(`no <testsuite> in ${file}`);
  const attr = (name) => Number(suite.match(new RegExp(`\\s${name}="(\\d+)"`))?.[1] ?? 0);
  const failed = attr('failures') + attr('errors');
  return [attr('tests') - failed - attr('skipped'), failed, attr('skipped')];
}

const counts = kind === 'vitest' ? vitest(JSON.parse(text)) : kind === 'junit' ? junit(text) : null;
if (!counts) {
  console.error(`unknown result kind: ${kind}`);
  process.exit(2);
}
console.log(counts.join(' '));
