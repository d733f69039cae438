#!/usr/bin/env bash
# Installs the web page tests' tools (puppeteer-core, pngjs), pinned in
# tests/web/package-lock.json, into the folder given. Installs again only when
# the lockfile changed. No browser is downloaded: the tests drive Debian's
# chromium.
set -euo pipefail
folder="${1:?usage: install-web-test-tools.sh FOLDER}"
tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
mkdir -p "$folder"
if cmp -s "$tests/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
  exit 0
fi
cp "$tests/package.json" "$tests/package-lock.json" "$folder/"
(cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
cp "$tests/package-lock.json" "$folder/node_modules/.installed-lock.json"
