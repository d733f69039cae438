#!/usr/bin/env bash
# Installs the Khronos glTF-Validator (npm package gltf-validator) into the
# folder given, for the tests that check the glTF export. Does nothing when it
# is there already.
set -euo pipefail
folder="${1:?usage: install-gltf-validator.sh FOLDER}"
if [ -f "$folder/node_modules/gltf-validator/package.json" ]; then
  exit 0
fi
mkdir -p "$folder"
npm install --prefix "$folder" --no-audit --no-fund --silent gltf-validator@2.0.0-dev.3.10
