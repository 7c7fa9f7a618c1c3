// The browser build in headless Chromium: how large the page is to fetch, how long until its
// first menu frame, and how long its frames take while a child colours (time in the game's own
// frame step, which the page reports; the browser adds its compositing after it).
//
// Usage: node web_page.mjs PAGE_DIR PAGE_URL       (bench/web_page.sh runs it)
// Goals: the wasm at most 3 MB gzipped; the first menu frame within 2 s; frames under 16 ms.
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const { chromium } = createRequire(join(process.env.PLAYWRIGHT_DIR || process.cwd(), 'x.js'))('playwright-core');
const [pageDir, pageUrl] = process.argv.slice(2);
if (!pageUrl) {
  console.error('usage: node web_page.mjs PAGE_DIR PAGE_URL');
  process.exit(2);
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
for (const f of ['pictureplay.wasm', 'pictureplay.js', 'pictureplay.data']) {
  const bytes = readFileSync(join(pageDir, f));
  console.log(`size ${f}: ${kb(statSync(join(pageDir, f)).size)}, gzipped ${kb(gzipSync(bytes, { level: 9 }).length)}`);
}

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
const browser = await chromium.launch({ executablePath, headless: true, args });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kScale = 0.5;

function summary(frames) {
  const sorted = [...frames].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `${frames.length} frames: median ${at(0.5).toFixed(2)} ms, 95th ${at(0.95).toFixed(2)} ms, ` +
         `worst ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

// Each start in a fresh profile, as a first visit: nothing cached, nothing saved.
const starts = [];
for (let run = 0; run < 3; ++run) {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await context.newPage();
  await page.goto(pageUrl + '?seed=1&scene=Menu');
  await page.waitForFunction(() => window.Module && Module.ppFirstFrameAt, null, { timeout: 60000 });
  starts.push(await page.evaluate(() => Module.ppFirstFrameAt));
  await context.close();
}
starts.sort((a, b) => a - b);
console.log(`first menu frame: ${starts.map((s) => s.toFixed(0) + ' ms').join(', ')} after the address was opened ` +
            `(best ${starts[0].toFixed(0)} ms)`);

// Colouring: the first picture, strokes drawn across it while the frames are timed.
const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
const page = await context.newPage();
const tap = async (x, y, ms) => {
  await page.mouse.click(x * kScale, y * kScale);
  await sleep(ms);
};
const screen = (name) => page.waitForFunction((n) => window.Module && Module.ppScene === n, name, { timeout: 60000 });
await page.goto(pageUrl + '?seed=1&scene=Menu');
await screen('Menu');
await sleep(1000);
await tap(1800, 170, 400);   // the grown-ups' question on ads, closed
await tap(1500, 490, 400);   // colouring mode
await tap(960, 490, 0);      // play: the album
await screen('Album');
await sleep(1500);
await tap(960, 520, 0);      // the first picture
await screen('Coloring');
await sleep(6000);           // its tool ring at rest
await page.evaluate(() => { Module.ppFrameTimes = []; });
for (let i = 0; i < 6; ++i) {
  const y = 300 + 80 * i;
  await page.mouse.move(600 * kScale, y * kScale);
  await page.mouse.down();
  await page.mouse.move(1300 * kScale, y * kScale, { steps: 40 });
  await page.mouse.up();
}
await sleep(1000);
console.log('colouring, drawing strokes: ' + summary(await page.evaluate(() => Module.ppFrameTimes)));
await page.evaluate(() => { Module.ppFrameTimes = []; });
await sleep(2000);
console.log('colouring, still: ' + summary(await page.evaluate(() => Module.ppFrameTimes)));
await browser.close();
