#!/bin/sh
# The browser half of the host benchmark: installs what it needs (Debian's
# chromium from deps.list, node and npm from node-deps.list unless the
# machine has them, the pinned playwright-core into <work dir>), then prints
# Chromium's nanoseconds per dispatch.
# Usage: run-chromium.sh <work dir> <count>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$1
count=$2
if [ "$(id -u)" -eq 0 ]; then
  "$here/../../scripts/install-deps" "$here/deps.list" >&2
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    "$here/../../scripts/install-deps" "$here/node-deps.list" >&2
  fi
fi
mkdir -p "$work"
cp "$here/package.json" "$here/chromium-dispatch.mjs" "$work/"
if [ ! -d "$work/node_modules/playwright-core" ]; then
  (cd "$work" && npm install --no-audit --no-fund --silent >&2)
fi
exec node "$work/chromium-dispatch.mjs" "$here/dispatch-page.html" "$count"
