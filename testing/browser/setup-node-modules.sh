#!/bin/sh
# Installs the browser tests' npm packages into <dest>/node_modules from the
# checked-in lockfile, once: a later run with the same lockfile does nothing.
# Never writes into the source tree.
#   setup-node-modules.sh <source dir holding package.json + lockfile> <dest dir>
set -eu
src=$(cd "$1" && pwd)
mkdir -p "$2"
dest=$(cd "$2" && pwd)
stamp="$dest/node_modules/.orva-lock"
if [ -d "$dest/node_modules" ] && [ -f "$stamp" ] && cmp -s "$src/package-lock.json" "$stamp"; then
  exit 0
fi
cp "$src/package.json" "$src/package-lock.json" "$dest/"
cd "$dest"
# playwright-core downloads nothing; the variable also keeps any other
# Playwright package from fetching a browser build. Install scripts stay on:
# a package with native code (a pseudo-terminal binding) builds in them.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
cp "$src/package-lock.json" "$stamp"
