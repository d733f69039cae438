// The exported web page opened the way its readers open it: in a real
// browser (Debian's chromium, headless, SwiftShader WebGL), from a file, with
// real mouse clicks. Each test names a behaviour; CTest runs them one by one.
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { writeGeneratedLayout } from './generated_layout.mjs';
import {
  clickButton,
  differingShare,
  exportPage,
  itemPixels,
  launchBrowser,
  openPage,
  panelBoxes,
  readPngFile,
  runProgram,
  screenshot,
  sourceDir,
  workDir,
} from './page_session.mjs';

const realistic = join(sourceDir, 'examples', 'realistic_layout.mrv');
// Three straights: T1 on layer "1 - Main" across the middle, T2 and T3 on
// "2 - Sidings" 30 inches north and south of it.
const threeStraights = join(sourceDir, 'tests', 'fixtures', 'web_page.mrv');

let session;
before(async () => {
  session = await launchBrowser();
});
after(async () => {
  await session?.close();
});

test('ShowsTheRealisticLayout', async () => {
  const file = exportPage(realistic, 'realistic');
  const { page, state, problems } = await openPage(session.browser, file);
  assert.equal(state, 'shown', problems.join('\n'));
  assert.equal(await page.title(), 'Millbrook & Western');
  const picture = itemPixels(await screenshot(page), await panelBoxes(page));
  assert.ok(picture.total > 0.5 * 1280 * 800, 'the panels leave most of the picture');
  assert.ok(picture.share >= 0.03, `item pixels: ${(100 * picture.share).toFixed(2)} %`);
  // The layers list names the layers as the layers dialog does, checked as
  // the file's visibility says.
  const layers = await page.$$eval('.layers label', (labels) =>
    labels.map((l) => ({ text: l.textContent.trim(), checked: l.querySelector('input').checked })),
  );
  assert.equal(layers.length, 20);
  assert.deepEqual(layers[0], { text: '1 - Main line', checked: true });
  assert.deepEqual(layers[12], { text: '13 - Wiring', checked: false });
  assert.deepEqual(problems, []);
});

test('TopViewFramesTheLayoutAsTheWindowDoes', async () => {
  const file = exportPage(realistic, 'realistic-top');
  const { page, state } = await openPage(session.browser, file);
  assert.equal(state, 'shown');
  await clickButton(page, 'Top');
  const boxes = await panelBoxes(page);
  const inPage = itemPixels(await screenshot(page), boxes);
  const rendered = join(workDir, 'realistic-top.png');
  runProgram(['--render', rendered, '--size', '1280x800', '--view', 'top', realistic]);
  const inWindow = itemPixels(readPngFile(rendered), boxes);
  assert.ok(inPage.count > 1000 && inWindow.count > 1000, `${inPage.count} and ${inWindow.count} item pixels`);
  for (const [side, size] of [['left', 1280], ['right', 1280], ['top', 800], ['bottom', 800]]) {
    const apart = Math.abs(inPage.box[side] - inWindow.box[side]);
    assert.ok(apart <= 0.1 * size, `${side}: page ${inPage.box[side]}, window ${inWindow.box[side]}`);
  }
});

test('HidingALayerRemovesItsPixels', async () => {
  const file = exportPage(threeStraights, 'three-straights');
  const { page, state, problems } = await openPage(session.browser, file);
  assert.equal(state, 'shown');
  await clickButton(page, 'Top');
  const boxes = await panelBoxes(page);
  // The middle band holds T1 (layer 1), the outer bands T2 and T3 (layer 2).
  const bands = (png) => ({
    outer: itemPixels(png, boxes, [0, 0, 1280, 250]).count + itemPixels(png, boxes, [0, 550, 1280, 800]).count,
    middle: itemPixels(png, boxes, [0, 300, 1280, 500]).count,
  });
  const before = bands(await screenshot(page));
  assert.ok(before.outer > 2000 && before.middle > 1000, JSON.stringify(before));

  const [sidings] = await page.$$('xpath/.//label[contains(., "2 - Sidings")]/input');
  await sidings.click();
  const hidden = bands(await screenshot(page));
  assert.equal(hidden.outer, 0, 'the sidings are gone');
  assert.equal(hidden.middle, before.middle, 'the main line stays');

  await sidings.click();
  const shown = bands(await screenshot(page));
  assert.equal(shown.outer, before.outer);
  // A layer without items is listed and cannot be changed.
  const unused = await page.$eval('input[data-layer="2"]', (box) => box.disabled);
  assert.equal(unused, true);
  assert.deepEqual(problems, []);
});

test('StandardViewsGiveFourPictures', async () => {
  const file = exportPage(realistic, 'realistic-views');
  const { page, state } = await openPage(session.browser, file);
  assert.equal(state, 'shown');
  const opened = await screenshot(page);
  const pictures = [];
  for (const view of ['Top', 'Oblique', 'Front', 'Side']) {
    await clickButton(page, view);
    const png = await screenshot(page);
    const items = itemPixels(png, await panelBoxes(page));
    assert.ok(items.share > 0.005, `${view}: ${(100 * items.share).toFixed(2)} % item pixels`);
    pictures.push([view, png]);
  }
  assert.equal(pictures.length, 4);
  for (let i = 0; i < pictures.length; ++i)
    for (let j = i + 1; j < pictures.length; ++j) {
      const share = differingShare(pictures[i][1], pictures[j][1]);
      assert.ok(share > 0.005, `${pictures[i][0]} and ${pictures[j][0]} differ in ${(100 * share).toFixed(2)} %`);
    }
  // Fit brings back the picture the page opened with.
  await clickButton(page, 'Fit');
  assert.ok(differingShare(opened, await screenshot(page)) < 0.002);
});

test('ClickingAStraightShowsItsTitle', async () => {
  const file = exportPage(threeStraights, 'three-straights-click');
  const { page, state } = await openPage(session.browser, file);
  assert.equal(state, 'shown');
  await clickButton(page, 'Top');
  assert.equal(await page.$eval('.item', (e) => e.hidden), true);
  // The top view centres the layout: T1 runs across the middle.
  await page.mouse.click(640, 400);
  const shown = await page.$eval('.item', (e) => ({ hidden: e.hidden, text: e.innerText }));
  assert.equal(shown.hidden, false);
  assert.equal(shown.text, 'T1 Straight Track\nLayer 1 - Main');
  // Empty space names nothing.
  await page.mouse.click(640, 200);
  assert.equal(await page.$eval('.item', (e) => e.hidden), true);
  // A drag orbits and names nothing.
  await page.mouse.move(640, 400);
  await page.mouse.down();
  await page.mouse.move(700, 420, { steps: 5 });
  await page.mouse.up();
  assert.equal(await page.$eval('.item', (e) => e.hidden), true);
});

test('ClickingALineOfAStructureShowsItsTitle', async () => {
  const { writeFileSync } = await import('node:fs');
  const layout = join(workDir, 'fence.mrv');
  // Two thin lines, 40 inches long, at y = 0 and y = 10; nothing else.
  writeFileSync(
    layout,
    'LAYERS 0 1 0 0 0 0 0 0 0 "Scenery"\nSTRUCTURE 5 0 0 0 0 HO 1 0 0 0 0 "Fence"\n' +
      'L 255 0 -20 0 0 20 0 0\nL 255 0 -20 10 0 20 10 0\nEND\n',
  );
  const { page, state, problems } = await openPage(session.browser, exportPage(layout, 'fence', ['--structures']));
  assert.equal(state, 'shown');
  await clickButton(page, 'Top');
  // The top view of a 40 by 10 inch box in a window of aspect 1.6 looks
  // down from 0.82 x 2 x max(40 / 1.6, 10) = 41 inches with a field of 35
  // degrees: 400 pixels cover 41 tan 17.5 = 12.93 inches, so the lines lie
  // 5 inches (154.7 pixels) above and below the middle row.
  const itemAt = async (y) => {
    await page.mouse.click(640, y);
    return page.$eval('.item', (e) => (e.hidden ? '' : e.innerText));
  };
  assert.equal(await itemAt(245), 'T5 Structure\nLayer 1 - Scenery');
  assert.equal(await itemAt(400), '');
  assert.equal(await itemAt(555), 'T5 Structure\nLayer 1 - Scenery');
  assert.equal(await itemAt(150), '');
  assert.deepEqual(problems, []);
});

test('MouseAndTouchMoveTheView', async () => {
  const file = exportPage(threeStraights, 'three-straights-move');
  const { page, state, problems } = await openPage(session.browser, file, { width: 800, height: 600 });
  assert.equal(state, 'shown');
  await clickButton(page, 'Top');
  const scale = () => page.$eval('.scale span', (e) => e.textContent);
  const moved = async (before, what) => {
    const after = await screenshot(page);
    const share = differingShare(before, after);
    assert.ok(share > 0.005, `${what} changed ${(100 * share).toFixed(2)} % of the picture`);
    return after;
  };
  let picture = await screenshot(page);
  // Left drag orbits.
  await page.mouse.move(400, 300);
  await page.mouse.down();
  await page.mouse.move(480, 260, { steps: 8 });
  await page.mouse.up();
  picture = await moved(picture, 'a left drag');
  // Right drag pans.
  await page.mouse.move(400, 300);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(300, 300, { steps: 8 });
  await page.mouse.up({ button: 'right' });
  picture = await moved(picture, 'a right drag');
  // The wheel zooms: the scale bar's length in inches shrinks.
  const far = await scale();
  for (let i = 0; i < 5; ++i) await page.mouse.wheel({ deltaY: -300 });
  picture = await moved(picture, 'the wheel');
  assert.ok(parseFloat(await scale()) < parseFloat(far), `${far} then ${await scale()}`);

  // One finger orbits on a touch screen.
  const touch = await session.browser.newPage();
  await touch.setViewport({ width: 800, height: 600, hasTouch: true, isMobile: true });
  await touch.goto(`file://${file}`);
  await touch.waitForFunction(() => document.documentElement.dataset.state === 'shown', { timeout: 10000 });
  const before = await screenshot(touch);
  await touch.touchscreen.touchStart(400, 300);
  for (let i = 1; i <= 8; ++i) await touch.touchscreen.touchMove(400 + 10 * i, 300 - 5 * i);
  await touch.touchscreen.touchEnd();
  const share = differingShare(before, await screenshot(touch));
  assert.ok(share > 0.005, `a touch drag changed ${(100 * share).toFixed(2)} %`);
  assert.deepEqual(problems, []);
});

test('LoadsWithEveryRequestBlocked', async () => {
  const file = exportPage(realistic, 'realistic-offline', ['--structures']);
  const page = await session.browser.newPage();
  const requests = [];
  const problems = [];
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url() === `file://${file}`) {
      r.continue();
      return;
    }
    requests.push(r.url());
    r.abort();
  });
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(`file://${file}`);
  await page.waitForFunction(() => document.documentElement.dataset.state, { timeout: 10000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'shown');
  for (const view of ['Top', 'Oblique', 'Front', 'Side', 'Fit']) await clickButton(page, view);
  await page.mouse.click(400, 300);
  await page.mouse.wheel({ deltaY: -200 });
  const items = itemPixels(await screenshot(page), await panelBoxes(page));
  assert.ok(items.share > 0.01);
  assert.deepEqual(requests, []);
  assert.deepEqual(problems, []);
});

function layoutsToLoad() {
  const fixtures = join(sourceDir, 'tests', 'fixtures');
  const files = [];
  for (const folder of [fixtures, join(fixtures, 'fuzz'), join(sourceDir, 'examples')])
    for (const name of readdirSync(folder))
      if (name.endsWith('.mrv')) files.push({ path: join(folder, name), showsItems: true });
  files.sort((a, b) => statSync(a.path).size - statSync(b.path).size);
  files.push({ path: writeGeneratedLayout(join(workDir, 'generated.mrv'), 100, 100), showsItems: true });
  return files;
}

test('EveryLayoutLoadsWithinTenSeconds', async () => {
  const layouts = layoutsToLoad();
  assert.ok(layouts.length >= 6, `${layouts.length} layouts`);
  let loaded = 0;
  for (const [n, layout] of layouts.entries()) {
    const file = exportPage(layout.path, `load-${n}`, ['--structures']);
    const { page, state, problems, milliseconds } = await openPage(session.browser, file, { timeout: 10000 });
    assert.equal(state, 'shown', `${layout.path}: ${problems.join('\n')}`);
    assert.deepEqual(problems, [], layout.path);
    const items = itemPixels(await screenshot(page), await panelBoxes(page));
    assert.ok(items.count > 100, `${layout.path}: ${items.count} item pixels`);
    console.log(`${layout.path}: shown in ${milliseconds} ms`);
    await page.close();
    ++loaded;
  }
  assert.equal(loaded, layouts.length);
});

test('AnEmptyLayoutShowsAnEmptyPage', async () => {
  const { writeFileSync } = await import('node:fs');
  const layout = join(workDir, 'empty.mrv');
  writeFileSync(layout, 'LAYERS 0 1 0 0 0 0 0 0 0 "Main"\n');
  const { page, state, problems } = await openPage(session.browser, exportPage(layout, 'empty'));
  assert.equal(state, 'shown', problems.join('\n'));
  assert.deepEqual(problems, []);
  assert.equal(await page.title(), 'Layout');
  await clickButton(page, 'Front');
  assert.deepEqual(problems, []);
});
