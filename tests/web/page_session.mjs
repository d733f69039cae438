// Opens exported layout pages in Debian's chromium, headless with SwiftShader
// WebGL, driven by puppeteer-core, and reads their pictures.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const tools = process.env.RAVLO_WEB_TOOLS;
if (!tools) throw new Error('RAVLO_WEB_TOOLS names the folder the test tools were installed in');
const require = createRequire(join(tools, 'node_modules', 'index.js'));
const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

export const program = process.env.RAVLO_EXE;
export const sourceDir = process.env.RAVLO_SOURCE_DIR;
export const workDir = mkdtempSync(join(process.env.RAVLO_WORK_DIR || tmpdir(), 'web-page-'));

const ChromiumFlags = [
  '--no-sandbox',
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
  '--disable-gpu-sandbox',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// Runs the program; throws with its error output when it fails.
export function runProgram(args) {
  return execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// Writes the page of a layout with --export and returns its path.
export function exportPage(layout, name, extra = []) {
  const out = join(workDir, `${name}.html`);
  runProgram(['--export', out, ...extra, layout]);
  return out;
}

export async function launchBrowser() {
  const profile = join(workDir, `profile-${process.pid}-${Date.now()}`);
  mkdirSync(profile, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.RAVLO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ChromiumFlags,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens a page file at the size and waits until its first picture is drawn
// (at most `timeout` ms). Collects console errors, page errors and failed
// requests in `problems`.
export async function openPage(browser, file, { width = 1280, height = 800, timeout = 10000 } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  await page.setViewport({ width, height });
  const started = Date.now();
  await page.goto(`file://${file}`, { timeout });
  await page.waitForFunction(() => document.documentElement.dataset.state, {
    timeout: Math.max(1, timeout - (Date.now() - started)),
  });
  const state = await page.evaluate(() => document.documentElement.dataset.state);
  return { page, problems, state, milliseconds: Date.now() - started };
}

export async function clickButton(page, label) {
  const [button] = await page.$$(`xpath/.//nav//button[text()="${label}"]`);
  if (!button) throw new Error(`no button ${label}`);
  await button.click();
}

export function readPng(bytes) {
  return PNG.sync.read(Buffer.from(bytes));
}

export function readPngFile(path) {
  return readPng(readFileSync(path));
}

// The boxes of the page's panels (buttons, layers, scale), left out of the
// picture's counts.
export async function panelBoxes(page) {
  return page.$$eval('.panel', (panels) =>
    panels
      .filter((p) => !p.hidden)
      .map((p) => {
        const r = p.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }),
  );
}

export async function screenshot(page) {
  return readPng(await page.screenshot({ type: 'png' }));
}

// Items are drawn in colour or in dark greys; the background is white and
// the base plane a light neutral grey (198 over white in both the window and
// the page). A pixel is an item's unless it is neutral (its channels within
// 12 of each other) and light (all at least 186).
export function isItemPixel(r, g, b) {
  const neutral = Math.max(r, g, b) - Math.min(r, g, b) <= 12;
  return !(neutral && Math.min(r, g, b) >= 186);
}

// Counts the item pixels of a picture outside the boxes, and their bounding
// box; region (left, top, right, bottom in pixels) limits the count.
export function itemPixels(png, boxes = [], region = null) {
  const { width, height, data } = png;
  const [x0, y0, x1, y1] = region || [0, 0, width, height];
  let count = 0;
  let total = 0;
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      if (boxes.some((b) => x >= b.left - 1 && x <= b.right + 1 && y >= b.top - 1 && y <= b.bottom + 1)) continue;
      ++total;
      const i = 4 * (y * width + x);
      if (!isItemPixel(data[i], data[i + 1], data[i + 2])) continue;
      ++count;
      box.left = Math.min(box.left, x);
      box.top = Math.min(box.top, y);
      box.right = Math.max(box.right, x);
      box.bottom = Math.max(box.bottom, y);
    }
  return { count, total, share: total ? count / total : 0, box };
}

// The share of pixels that differ (any channel by more than 16) between two
// pictures of one size.
export function differingShare(a, b) {
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (
      Math.abs(a.data[i] - b.data[i]) > 16 ||
      Math.abs(a.data[i + 1] - b.data[i + 1]) > 16 ||
      Math.abs(a.data[i + 2] - b.data[i + 2]) > 16
    )
      ++differing;
  }
  return differing / (a.width * a.height);
}
