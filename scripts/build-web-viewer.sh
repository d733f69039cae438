#!/usr/bin/env bash
# Builds the web page's viewer script: installs the npm packages pinned in
# web/package-lock.json (three.js, esbuild) into OUT/npm, bundles and
# minifies web/src/main.js into OUT/viewer.js and writes OUT/web_viewer_script.cpp,
# which compiles the script into the program. Installs again only when the
# lockfile changed.
set -euo pipefail
out="${1:?usage: build-web-viewer.sh OUT_FOLDER}"
web="$(cd "$(dirname "$0")/../web" && pwd)"
mkdir -p "$out/npm"
out="$(cd "$out" && pwd)"

if ! cmp -s "$web/package-lock.json" "$out/npm/node_modules/.installed-lock.json"; then
  cp "$web/package.json" "$web/package-lock.json" "$out/npm/"
  (cd "$out/npm" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$out/npm/node_modules/.installed-lock.json"
fi

NODE_PATH="$out/npm/node_modules" "$out/npm/node_modules/.bin/esbuild" "$web/src/main.js" \
  --bundle --minify --format=iife --target=es2020 --legal-comments=eof \
  --log-level=warning --outfile="$out/viewer.js"

node "$web/embed-script.mjs" "$out/viewer.js" "$out/web_viewer_script.cpp"
