// The measuring half of bench/web-figures: node bench/web-figures.mjs URL [--loads N] [--stress-seconds S]
import { createRequire } from 'node:module';

const require = createRequire(new URL('../web/e2e/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const url = process.argv[2];
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const loads = option('--loads', 5);
const stressSeconds = option('--stress-seconds', 240);  // longest wait for the wave to be in

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const mb = (bytes) => (bytes / 1e6).toFixed(3);

// A phone-sized page whose first frame time is taken when the game reports it (window.onGameStarted,
// called after the first frame), in milliseconds since navigation began.
async function openPage(path) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.addInitScript(() => {
    let handler = null;
    Object.defineProperty(window, 'onGameStarted', {
      configurable: true,
      get() { return handler && (() => { window.firstFrameMs = performance.now(); handler(); }); },
      set(f) { handler = f; },
    });
  });
  const client = await context.newCDPSession(page);
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  const requests = new Map();
  client.on('Network.responseReceived', (e) => {
    requests.set(e.requestId, { url: e.response.url, encoding: e.response.headers['Content-Encoding'] ||
                                e.response.headers['content-encoding'] || 'none', bytes: 0, done: false });
  });
  client.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) { r.bytes = e.encodedDataLength; r.done = true; }
  });
  await page.goto(new URL(path, url).href, { waitUntil: 'load' });
  await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.firstFrameMs);
  return { context, page, firstFrameMs, requests: [...requests.values()].filter((r) => r.done) };
}

try {
  const times = [];
  let files = [];
  for (let i = 0; i < loads; ++i) {
    const { context, firstFrameMs, requests } = await openPage('./');
    times.push(firstFrameMs);
    files = requests;
    await context.close();
  }
  const total = files.reduce((sum, r) => sum + r.bytes, 0);
  console.log('bytes downloaded before the first frame (as served, headers included):');
  for (const r of files) console.log(`  ${new URL(r.url).pathname.padEnd(14)} ${String(r.bytes).padStart(9)}  ${r.encoding}`);
  console.log(`  total          ${String(total).padStart(9)}  (${mb(total)} MB; goal at most 3 MB)`);
  console.log(`first frame after navigation: median ${median(times).toFixed(0)} ms of ${loads} loads ` +
              `(${times.map((t) => t.toFixed(0)).join(', ')} ms; goal within 2000 ms)`);

  // The stress wave: its 300 enemies come one a frame, so the measure starts once 330 frames have been
  // played; then the frame intervals (requestAnimationFrame) over the next eight seconds, and the render
  // scale the dynamic resolution chose meanwhile (read each second from the start).
  const { context, page } = await openPage('./?scene=scenes/Stress');
  const scales = [];
  const started = Date.now();
  while (((await page.evaluate(() => (window.gameState || {}).frames)) || 0) < 330) {
    if (Date.now() - started > stressSeconds * 1000) break;
    await page.waitForTimeout(1000);
    scales.push(await page.evaluate(() => (window.gameState || {}).renderScale));
  }
  const framesBefore = await page.evaluate(() => (window.gameState || {}).frames);
  await page.evaluate(() => {
    window.frameLog = [];
    const step = (t) => { window.frameLog.push(t); requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
  for (let second = 0; second < 8; ++second) {
    await page.waitForTimeout(1000);
    scales.push(await page.evaluate(() => (window.gameState || {}).renderScale));
  }
  const log = await page.evaluate(() => window.frameLog);
  const intervals = log.slice(1).map((t, i) => t - log[i]);
  const sorted = [...intervals].sort((a, b) => a - b);
  const slowTenth = sorted.slice(Math.floor(sorted.length * 0.9));
  const slowMean = slowTenth.reduce((a, b) => a + b, 0) / Math.max(1, slowTenth.length);
  const round = (x) => (typeof x === 'number' ? Math.round(x * 100) / 100 : x);
  console.log(`stress wave (scenes/Stress), measured from frame ${framesBefore} ` +
              `(${((Date.now() - started) / 1000).toFixed(0)} s in): frame interval median ` +
              `${median(intervals).toFixed(1)} ms, slowest tenth ${slowMean.toFixed(1)} ms ` +
              `(${(1000 / median(intervals)).toFixed(1)} fps) over 8 s`);
  console.log(`render scale: ${round(scales[scales.length - 1])} at the end ` +
              `(each second: ${scales.map(round).join(' ')})`);
  await context.close();
} finally {
  await browser.close();
}
