// How long the page of a layout like the largest real ones takes to show its
// first picture in headless chromium (SwiftShader WebGL): from opening the
// file to the first frame drawn, five times, each in a fresh tab.
//
//   RAVLO_WEB_TOOLS=build/web-test-tools node bench/web_first_picture.mjs \
//     build/app/ravloviewer build-release/bench/web_page_bench
//
// The tools folder is the one the tests install (scripts/install-web-test-tools.sh).
import { execFileSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, openPage, workDir } from '../tests/web/page_session.mjs';

const [program, bench, runs = '5'] = process.argv.slice(2);
if (!program || !bench) {
  console.error('usage: web_first_picture.mjs RAVLOVIEWER WEB_PAGE_BENCH [RUNS]');
  process.exit(2);
}
const layout = join(workDir, 'large.mrv');
execFileSync(bench, ['--write-large-layout', layout]);
const page = join(workDir, 'large.html');
const glb = join(workDir, 'large.glb');
execFileSync(program, ['--export', page, '--structures', layout]);
execFileSync(program, ['--export', glb, '--structures', layout]);
console.log(`layout ${(statSync(layout).size / 1e6).toFixed(1)} MB, page ${(statSync(page).size / 1e6).toFixed(1)} MB, glb ${(statSync(glb).size / 1e6).toFixed(1)} MB`);

const session = await launchBrowser();
const times = [];
for (let i = 0; i < Number(runs); ++i) {
  const opened = await openPage(session.browser, page, { timeout: 60000 });
  if (opened.state !== 'shown') throw new Error(`not shown: ${opened.problems.join('\n')}`);
  times.push(opened.milliseconds);
  await opened.page.close();
}
await session.close();
times.sort((a, b) => a - b);
console.log(`first picture: median ${times[times.length >> 1]} ms, min ${times[0]} ms, max ${times[times.length - 1]} ms (${times.join(', ')})`);
