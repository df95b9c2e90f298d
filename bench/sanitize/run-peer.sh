#!/bin/sh
# The peer half of the sanitiser benchmark: installs Debian's chromium and
# node-dompurify when run as root and they are missing, then loads
# <work dir>/peer.html (which sanitises <work dir>/input.js) in headless
# Chromium and prints the page's result line.
# Usage: run-peer.sh <work dir>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$1
purify=/usr/share/nodejs/dompurify/dist/purify.min.js
if [ "$(id -u)" -eq 0 ] && { ! command -v chromium >/dev/null || [ ! -f "$purify" ]; }; then
  "$here/../../scripts/install-deps" "$here/deps.list" >&2 || true
fi
if ! command -v chromium >/dev/null; then
  echo "run-peer: chromium is not installed (Debian package chromium)" >&2
  exit 2
fi
if [ ! -f "$purify" ]; then
  echo "run-peer: DOMPurify is not installed (Debian package node-dompurify)" >&2
  exit 2
fi
cp "$purify" "$work/purify.min.js"
cp "$here/peer.html" "$work/peer.html"
# Chromium's sandbox needs user namespaces, which containers and root lack.
timeout 300 chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files \
  --dump-dom "file://$work/peer.html" 2>/dev/null | sed -n 's/.*<p id="peer-result">\([^<]*\)<.*/\1/p'
