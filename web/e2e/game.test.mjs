// Browser test of the web build: loads the page in Debian's chromium (headless, WebGL2 through
// SwiftShader), waits for frames, checks the console stays free of errors, that the canvas shows a
// picture, that a touch drag (with two fingers down at once) and a mouse drag reach the engine, that the
// render scale follows slowed frames, that a turn to landscape keeps the portrait layout's view, that a
// touch drag slides the hero of the game scene, and that a browser without WebGL2 gets a clear message.
//
//   node game.test.mjs URL [SCREENSHOT.png]

import { chromium } from 'playwright-core';

const url = process.argv[2];
const screenshotPath = process.argv[3];
if (!url) {
  console.error('usage: node game.test.mjs URL [SCREENSHOT.png]');
  process.exit(2);
}

const failures = [];
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [
    '--no-sandbox',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
  ],
});

try {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  const consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));

  // The engine's checks run on the light demo scene, whose title stays on screen.
  await page.goto(new URL('?scene=scenes/Demo', url).href, { waitUntil: 'load' });
  const state = () => page.evaluate(() => ({ ...(window.gameState || {}) }));
  const framesAfter = async (count) => {
    const now = (await state()).frames || 0;
    await page.waitForFunction((n) => window.gameState && window.gameState.frames >= n, now + count,
                               { timeout: 30000 });
  };

  await page.waitForFunction(() => window.gameState && window.gameState.frames >= 30, null, { timeout: 60000 });
  let s = await state();
  check(s.frames >= 30, `the game runs frames (${s.frames})`);
  check(s.width === 720 && s.height === 1280, `the canvas has the screen's device pixels (${s.width}x${s.height})`);
  check(s.renderers > 0, `the scene has mesh renderers to draw (${s.renderers})`);
  const loadingHidden = await page.evaluate(() => document.getElementById('status').className === 'hidden');
  check(loadingHidden, 'the loading indicator is gone');

  // The picture: read the canvas back (the context keeps its drawing buffer).
  const readPicture = (tab) => tab.evaluate(() => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const g = copy.getContext('2d');
    g.drawImage(source, 0, 0);
    const data = g.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    let dark = 0, samples = 0;
    for (let y = 0; y < copy.height; y += 16) {
      for (let x = 0; x < copy.width; x += 16) {
        const i = (y * copy.width + x) * 4;
        colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
        if (data[i] + data[i + 1] + data[i + 2] < 30) ++dark;
        ++samples;
      }
    }
    return { colours: colours.size, darkShare: dark / samples };
  });
  const picture = await readPicture(page);
  check(picture.colours >= 8, `the canvas shows a picture (${picture.colours} colours)`);
  check(picture.darkShare < 0.5, `the canvas is not blank (${Math.round(picture.darkShare * 100)}% black)`);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });

  // A touch drag, with a second finger down meanwhile: the engine must see every touch.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: 120, y: 420, id: 1 }]);
  await framesAfter(2);
  await touch('touchStart', [{ x: 120, y: 420, id: 1 }, { x: 300, y: 200, id: 2 }]);
  await framesAfter(2);
  for (let step = 1; step <= 8; ++step) {
    await touch('touchMove', [{ x: 120 + step * 20, y: 420, id: 1 }, { x: 300, y: 200, id: 2 }]);
    await framesAfter(1);
  }
  await touch('touchEnd', []);
  await framesAfter(2);
  s = await state();
  check(s.touchMoves > 0, `the engine saw the touch drag (${s.touchMoves} frames of movement)`);
  check(s.maxTouches >= 2, `the engine saw both fingers (${s.maxTouches} at once)`);
  check(Math.abs(s.lastX - 280 * 2) < 3 && Math.abs(s.lastY - (640 - 420) * 2) < 3,
        `the touch ended where the finger was, in device pixels from the bottom-left (${s.lastX}, ${s.lastY})`);

  // A mouse drag.
  const before = s.mouseDrags || 0;
  await page.mouse.move(80, 300);
  await page.mouse.down();
  await framesAfter(2);
  for (let step = 1; step <= 8; ++step) {
    await page.mouse.move(80 + step * 25, 300);
    await framesAfter(1);
  }
  await page.mouse.up();
  await framesAfter(2);
  s = await state();
  check(s.mouseDrags > before, `the engine saw the mouse drag (${s.mouseDrags - before} frames of movement)`);
  check(Math.abs(s.lastX - 280 * 2) < 3 && Math.abs(s.lastY - (640 - 300) * 2) < 3,
        `the mouse drag ended under the pointer (${s.lastX}, ${s.lastY})`);

  // Keys reach the engine too.
  const keysBefore = s.keyPresses || 0;
  await page.keyboard.press('Space');
  await page.keyboard.press('KeyA');
  await framesAfter(2);
  s = await state();
  check(s.keyPresses - keysBefore === 2, `the engine saw the key presses (${s.keyPresses - keysBefore})`);

  // The GL context lost (as phones do to pages in the background) and given back: drawing resumes.
  await page.evaluate(() => {
    const lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext = lose;
    lose.loseContext();
  });
  await framesAfter(3);
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => window.gameState.restoredContexts >= 1, null, { timeout: 10000 });
  await framesAfter(3);
  s = await state();
  check(s.restoredContexts === 1 && s.renderers > 0, `drawing resumes after the GL context comes back (${s.renderers} renderers)`);

  // Saved data lives in the browser's IndexedDB, so progress survives a reload.
  const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  check(databases.some((name) => name === '/persistent' || name.startsWith('EM_FS_')),
        `saved data has its IndexedDB store (${databases.join(', ')})`);

  // Dynamic resolution: frames slowed on purpose lower the render scale; it comes back once they are not.
  const scaleReached = (wanted, timeout) => page.waitForFunction(
    (w) => (w < 1 ? window.gameState.renderScale < 1 : window.gameState.renderScale === 1), wanted,
    { timeout }).then(() => true, () => false);
  await page.evaluate(() => { window.gameTest = { resolutionFps: 12 }; });
  await scaleReached(1, 40000);
  await page.evaluate(() => { window.gameTest.frameDelayMs = 150; });
  const lowered = await scaleReached(0.9, 20000);
  s = await state();
  check(lowered, `slow frames lower the render scale (${s.renderScale})`);
  await page.evaluate(() => { window.gameTest.frameDelayMs = 0; });
  const restored = await scaleReached(1, 40000);
  s = await state();
  check(restored, `the render scale comes back once frames are on time (${s.renderScale})`);
  const analytics = await page.evaluate(() => (typeof window.gameAnalytics === 'function' ? window.gameAnalytics() : null));
  check(typeof analytics === 'string', 'the page reads the analytics log back from its storage');

  // Turned to landscape (or a desktop window): the canvas follows, and the portrait layout keeps its view
  // at the screen's height, centred: the title stays in the band of the height it has upright.
  await page.setViewportSize({ width: 640, height: 360 });
  await page.waitForFunction(() => window.gameState.width === 1280 && window.gameState.height === 720, null,
                             { timeout: 10000 }).catch(() => {});
  await framesAfter(3);
  s = await state();
  check(s.width === 1280 && s.height === 720, `the canvas follows a turn to landscape (${s.width}x${s.height})`);
  const title = await page.evaluate(() => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const g = copy.getContext('2d');
    g.drawImage(source, 0, 0);
    const data = g.getImageData(0, 0, copy.width, Math.floor(copy.height / 4)).data;
    let inBand = 0, elsewhere = 0;
    for (let y = 0; y < copy.height / 4; ++y) {
      for (let x = 0; x < copy.width; ++x) {
        const i = (y * copy.width + x) * 4;
        if (data[i] <= 235 || data[i + 1] <= 235 || data[i + 2] <= 235) continue;
        const band = x > copy.width * 0.35 && x < copy.width * 0.65 && y > copy.height * 0.07 && y < copy.height * 0.18;
        if (band) ++inBand; else ++elsewhere;
      }
    }
    return { inBand, elsewhere };
  });
  check(title.inBand > 100 && title.elsewhere === 0,
        `in landscape the title keeps its portrait place (${title.inBand} white pixels there, ${title.elsewhere} elsewhere)`);
  await page.setViewportSize({ width: 360, height: 640 });

  // "Save replay": the run so far, with the frames and the drags fed above.
  const replay = await page.evaluate(() => JSON.parse(window.gameReplay()));
  check(replay.type === 'Replay' && replay.frames.length > 0 && replay.input.some((e) => e[1] === 'touch-move') &&
        /^[0-9a-f]{16}$/.test(replay.finalState),
        `the page writes a replay of the run (${replay.input.length} input events, state ${replay.finalState})`);
  check(await page.evaluate(() => !document.getElementById('save-replay').hidden), 'the page offers "save replay"');

  check(consoleErrors.length === 0, `no console errors${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);

  // The game scene (the start scene): a touch drag slides the hero across the road.
  const game = await context.newPage();
  game.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  game.on('pageerror', (e) => consoleErrors.push(String(e)));
  await game.goto(url, { waitUntil: 'load' });
  const levelTitle = await game.waitForFunction(() => window.gameState && window.gameState.levelTitle,
                                                null, { timeout: 60000 }).then((h) => h.jsonValue(), () => '');
  check(/^关卡 \d+$/.test(levelTitle), `the level title appears ("${levelTitle}")`);
  await game.waitForFunction(() => window.gameState && window.gameState.frames >= 30 &&
                             typeof window.gameState.heroX === 'number', null, { timeout: 60000 });
  const heroX = () => game.evaluate(() => window.gameState.heroX);
  const gameFrames = async (count) => {
    const now = await game.evaluate(() => window.gameState.frames);
    await game.waitForFunction((n) => window.gameState.frames >= n, now + count, { timeout: 30000 });
  };
  const startX = await heroX();
  const gameTouch = await context.newCDPSession(game);
  const drag = (type, points) => gameTouch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await drag('touchStart', [{ x: 90, y: 400, id: 1 }]);
  await gameFrames(2);
  for (let step = 1; step <= 6; ++step) {
    await drag('touchMove', [{ x: 90 + step * 20, y: 400, id: 1 }]);
    await gameFrames(1);
  }
  await drag('touchEnd', []);
  await gameFrames(2);
  const endX = await heroX();
  // 120 of 360 CSS pixels is a third of the screen: a third of the 8-unit band.
  check(Math.abs(endX - startX - 8 / 3) < 0.05, `a touch drag slides the hero sideways (from ${startX} to ${endX})`);
  const audio = await game.waitForFunction(() => window.gameState.audio === 'running', null, { timeout: 10000 })
    .then(() => 'running', () => game.evaluate(() => window.gameState.audio));
  check(audio === 'running', `audio runs after the first touch (${audio})`);

  // A level-up (experience handed over by the test hook) pauses on the upgrade cards; a tap on the
  // middle card takes it and play resumes.
  await game.evaluate(() => { window.gameTest = Object.assign(window.gameTest || {}, { giveXp: 1000 }); });
  const offered = await game.waitForFunction(() => window.gameState.upgradeShown && window.gameState.timeScale === 0,
                                             null, { timeout: 30000 }).then(() => true, () => false);
  check(offered, 'a level-up shows the upgrade cards and pauses the game');
  const size = await game.evaluate(() => [window.innerWidth, window.innerHeight]);
  const card = { x: size[0] / 2, y: size[1] * (1135 / 1920), id: 2 };
  await drag('touchStart', [card]);
  await gameFrames(2);
  await drag('touchEnd', []);
  const resumed = await game.waitForFunction(() => !window.gameState.upgradeShown && window.gameState.timeScale === 1,
                                             null, { timeout: 30000 }).then(() => true, () => false);
  check(resumed, 'a tap on a card takes the upgrade and play resumes');

  // A hurt hero tints the world by its health (a colour-grading pass over the frame): the road and the
  // hero must still show through it.
  await game.evaluate(() => { window.gameTest = Object.assign(window.gameTest || {}, { damageHero: 80 }); });
  await gameFrames(40);  // past the damage flash
  const hurt = await readPicture(game);
  check(hurt.colours >= 8 && hurt.darkShare < 0.5,
        `a hurt hero's frame still shows the game (${hurt.colours} colours, ${Math.round(hurt.darkShare * 100)}% black)`);
  await game.close();
  check(consoleErrors.length === 0, `no console errors in the game scene${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);

  // A browser without WebGL2 gets a clear message instead of a black page.
  const bare = await context.newPage();
  await bare.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  await bare.goto(url, { waitUntil: 'load' });
  const notice = await bare.evaluate(() => ({
    error: document.getElementById('status').className === 'error',
    text: document.getElementById('message').textContent,
    started: !!window.gameState,
  }));
  check(notice.error && /WebGL2/.test(notice.text) && !notice.started,
        `without WebGL2 the page says so and does not start the game ("${notice.text.split('\n')[0]}")`);
} catch (e) {
  check(false, `the test ran to its end (${e && e.message ? e.message : e})`);
} finally {
  await browser.close();
}

if (failures.length) {
  console.error(`e2e: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('e2e: every check passed');
