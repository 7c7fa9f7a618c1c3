// The colouring road in headless Chromium, on the browser build served by the game server: open
// a picture, fill it, draw on it, save it, reload the page and open it again. Each screenshot is
// compared with the frame the desktop build's headless run made at the same step.
//
// Usage: node colouring_road.mjs PAGE_URL DESKTOP_FRAMES_DIR OUT_DIR
//   PAGE_URL            e.g. http://127.0.0.1:8765/play/
//   DESKTOP_FRAMES_DIR  the desktop run's screenshots (colouring_road.txt makes them)
//   OUT_DIR             where the browser's screenshots go
// Environment: PLAYWRIGHT_DIR, the folder whose node_modules holds playwright-core (scripts/
// web_check.sh installs it outside the clone); CHROMIUM (default: the chromium on PATH).
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const { chromium } = createRequire(join(process.env.PLAYWRIGHT_DIR || process.cwd(), 'x.js'))('playwright-core');

const [pageUrl, desktopDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node colouring_road.mjs PAGE_URL DESKTOP_FRAMES_DIR OUT_DIR');
  process.exit(2);
}

// The frame is 1920 x 1080; the page is shown at half that, so a reference point is halved.
const kScale = 0.5;
const kViewport = { width: 1920 * kScale, height: 1080 * kScale };
// How far a browser frame may be from the desktop's: the mean difference per colour channel
// (of 255), and the share of pixels that differ by more than kFarChannel in some channel.
// Both builds draw the frame through the same engine, so only the browser's scaling of it to
// the window may differ; a stroke of another tool (a brush's drips for a crayon's line) is
// already more than 0.8 % of the picture.
const kMeanTolerance = 1;
// Only the picture is compared: the screen round it has a balloon that floats by at random.
const kPicture = { left: 530, top: 130, right: 1390, bottom: 990 };
const kFarChannel = 64;
const kFarShareTolerance = 0.002;

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
// A fresh profile of its own (Playwright's), so the saved data starts empty.
const context = await browser.newContext({ viewport: kViewport });
const page = await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push('page error: ' + e.message));
page.on('console', (m) => { if (m.type() === 'error' && /abort|exception/i.test(m.text())) problems.push(m.text()); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const at = (x, y) => [x * kScale, y * kScale];
async function tap(x, y, waitMs = 400) {
  await page.mouse.move(...at(x, y));
  await page.mouse.down();
  await sleep(50);
  await page.mouse.up();
  await sleep(waitMs);
}
async function drag(x1, y1, x2, y2, waitMs = 400) {
  await page.mouse.move(...at(x1, y1));
  await page.mouse.down();
  await page.mouse.move(...at(x2, y2), { steps: 15 });
  await page.mouse.up();
  await sleep(waitMs);
}
// The browser's game time starts late and lags behind where a screen takes long to load, so
// each step waits for its screen, then as long as the desktop run waits after it appears.
async function screen(name, afterMs) {
  await page.waitForFunction((n) => window.Module && Module.ppScene === n, name, { timeout: 30000 });
  await sleep(afterMs);
}
async function saved() {
  await page.waitForFunction(() => !Module.ppSaving, null, { timeout: 10000 });
}
async function shot(name) {
  await page.mouse.move(...at(1850, 1050));
  await sleep(500);
  await page.screenshot({ path: join(outDir, name) });
}
// Past the logo and the grown-ups' question on ads, then colouring mode and the album.
async function toAlbum() {
  await screen('Menu', 1000);
  await tap(1800, 170);   // GateCancel
  await tap(1500, 490);   // ColouringMode
  await tap(960, 490);    // PlayButton
  await screen('Album', 1500);
}

// The desktop's frames come from a run with --seed 1: the same seed picks the same first tool.
await page.goto(pageUrl + '?seed=1');
await toAlbum();
// The tool ring turns three times as the screen opens, in game time, which the browser's first
// frames of a screen, spent loading, do not all advance: both runs let it come to rest first.
await tap(960, 520, 0);     // the first picture
await screen('Coloring', 6000);
await tap(90, 180, 500);    // PaintingCanTool, once the ring's opening turns are over
await tap(1648, 265, 500);  // Can1
await tap(960, 718, 800);   // the cat's belly
await tap(90, 420, 800);    // CrayonTool
await tap(1852, 265, 400);  // Crayon3
await drag(700, 400, 1220, 400, 800);
await shot('coloured.png');
await tap(240, 70, 600);    // BackButton
await tap(760, 670);        // SaveYes
await screen('Album', 1000);
await saved();

await page.reload();
await toAlbum();
await tap(960, 520, 0);     // the same picture, from its album card
await screen('Coloring', 6000);
await shot('reopened.png');
await browser.close();

// The comparison runs in a page of its own: the browser decodes the PNGs.
const judge = await chromium.launch({ executablePath, headless: true, args: ['--headless', '--disable-gpu'] });
const judgePage = await judge.newPage();
const dataUrl = (file) => 'data:image/png;base64,' + readFileSync(file).toString('base64');
let failed = problems.length > 0;
for (const p of problems) console.error('colouring road: ' + p);
for (const name of ['coloured.png', 'reopened.png']) {
  const d = await judgePage.evaluate(async ([a, b, w, h, far, box, scale]) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(w, h);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    let sum = 0, farCount = 0, count = 0;
    for (let row = Math.round(box.top * scale); row < Math.round(box.bottom * scale); ++row)
    for (let col = Math.round(box.left * scale); col < Math.round(box.right * scale); ++col) {
      const i = 4 * (row * w + col);
      ++count;
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const diff = Math.abs(x[i + c] - y[i + c]);
        sum += diff;
        worst = Math.max(worst, diff);
      }
      if (worst > far) ++farCount;
    }
    return { mean: sum / (count * 3), farShare: farCount / count };
  }, [dataUrl(join(outDir, name)), dataUrl(join(desktopDir, name)), kViewport.width, kViewport.height, kFarChannel,
      kPicture, kScale]);
  const ok = d.mean <= kMeanTolerance && d.farShare <= kFarShareTolerance;
  console.log(`colouring road: ${name}: mean difference ${d.mean.toFixed(2)} (at most ${kMeanTolerance}), ` +
              `far pixels ${(100 * d.farShare).toFixed(2)} % (at most ${100 * kFarShareTolerance} %): ${ok ? 'ok' : 'FAILED'}`);
  failed ||= !ok;
}
await judge.close();
process.exit(failed ? 1 : 0);
