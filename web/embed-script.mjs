// Writes the bundled viewer script as a C++ source: one raw string literal
// returned by webViewerScript(). The script goes into the page inside a
// <script> element, so no "</script" may stand in it; written as "<\/script"
// it means the same in a string, a template or a regular expression.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
let script = readFileSync(input, 'utf8').replace(/<\/(script)/gi, '<\\/$1');
const delimiter = 'rvjs';
if (script.includes(`)${delimiter}"`)) throw new Error('the script holds the literal\'s delimiter');
const source = `// Generated from web/ by scripts/build-web-viewer.sh: do not edit.
#include "export/web_viewer_script.h"

namespace {
const char Script[] = R"${delimiter}(${script})${delimiter}";
} // namespace

std::string_view webViewerScript()
{
    return {Script, sizeof Script - 1};
}
`;
let old = '';
try {
  old = readFileSync(output, 'utf8');
} catch {
  // first build
}
if (old !== source) writeFileSync(output, source);
