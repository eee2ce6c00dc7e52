#!/usr/bin/env bash
# Formats the TypeScript with Prettier and the C++ with clang-format, in place.
# With --check it changes nothing and fails when a file is not formatted; the
# format step of scripts/test-all.sh runs it so, on exactly the files it writes.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=write
[ "${1:-}" = "--check" ] && mode=check

# The files each formatter owns: tracked files, so build output and data stay out.
typescript_files() { git ls-files -z -- '*.ts' '*.tsx' ':!:tests/layering/**'; }
cplusplus_files() { git ls-files -z -- '*.cc' '*.h'; }

status=0
if [ "$mode" = check ]; then
  typescript_files | xargs -0 npx prettier --check --log-level warn || status=1
  cplusplus_files | xargs -0 clang-format --dry-run -Werror || status=1
else
  typescript_files | xargs -0 npx prettier --write --log-level warn
  # A long template literal in a call chain settles only on a second pass.
  { typescript_files | xargs -0 npx prettier --list-different || true; } | xargs -r npx prettier --write --log-level warn
  cplusplus_files | xargs -0 clang-format -i
fi
exit $status
