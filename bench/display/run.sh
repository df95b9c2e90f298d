#!/bin/sh
# Runs the display benchmark: installs what it needs when run as root and it
# is missing (deps.list; node-deps.list only when node or npm is absent),
# installs the pinned npm packages from the checked-in lockfile into
# <work dir> (never into the source tree, and only when the lockfile
# changed), then runs bench.js with the remaining arguments.
# Usage: run.sh <work dir> [--vornix PATH] [--smoke]
# A missing prerequisite skips the run: exit status 0, or 77 with --smoke
# (the smoke test's "skipped").
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$1
shift
skip=0
for arg in "$@"; do [ "$arg" = --smoke ] && skip=77; done
skipped() {
  echo "display benchmark: skipped: $1" >&2
  exit "$skip"
}

if [ "$(id -u)" -eq 0 ]; then
  missing=0
  for tool in chromium python3 make g++; do command -v "$tool" >/dev/null || missing=1; done
  [ "$missing" = 0 ] || "$here/../../scripts/install-deps" "$here/deps.list" >&2 || true
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    "$here/../../scripts/install-deps" "$here/node-deps.list" >&2 || true
  fi
fi
[ -x /usr/bin/chromium ] || skipped "no /usr/bin/chromium (Debian package chromium)"
command -v node >/dev/null && command -v npm >/dev/null ||
  skipped "no node or npm (Debian packages nodejs, npm)"

# Into <work dir>/node_modules, once per lockfile; the system's Chromium is
# driven (no browser download), and node-pty builds its binding natively.
"$here/../../testing/browser/setup-node-modules.sh" "$here" "$work" >&2 ||
  skipped "npm ci failed in $work (see above)"
NODE_PATH="$work/node_modules" exec node "$here/bench.js" "$@"
