// The browser test of the web build: Debian's Chromium, headless (SwiftShader WebGL), driven by
// playwright-core. It serves build/web like `scripts/web --serve`, taps through the title into a new
// game, plays turns by clicking the cards, suspends through the menu, reloads the page and checks that
// the game resumes where it was; then reloads in the middle of a game (a closed tab) and checks the same;
// then a phone held upright and turned. Any console error fails it. Screenshots go to build/web-test/.
// It also prints the figures of the README: bytes loaded for the title, time to the title, frame times.
// Usage: node web/test.mjs [BUILD_DIR]
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

// playwright-core is in the web build's node modules (NODE_PATH, set by scripts/web).
const require = createRequire(import.meta.url);
const { chromium } = require(require.resolve('playwright-core', { paths: (process.env.NODE_PATH || '').split(':') }));

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] || 'build/web');
const shots = join(dirname(out), 'web-test');
mkdirSync(shots, { recursive: true });
const TURNS = 5;
const SelectTefuda = 1, SelectMultiTefuda = 2, SelectMultiMekuri = 3, AddTouchCount = 4;

function fail(message) {
  throw new Error(message);
}

async function serve() {
  const server = spawn(process.execPath, [join(here, 'serve.mjs'), out, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((done, failed) => {
    server.stdout.on('data', (d) => { const m = String(d).match(/serving (\S+)/); if (m) done(m[1]); });
    server.on('exit', (code) => failed(new Error(`the server stopped (${code})`)));
  });
  return { server, url };
}

const { server, url } = await serve();
const browser = await chromium.launch({
  executablePath: process.env.KOIKOI_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const errors = [];
let shot = 0;
let passed = false;
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${m.text()} (${m.location().url || 'page'})`); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('crash', () => errors.push('the page crashed'));

  const screenshot = async (name) => page.screenshot({ path: join(shots, `${String(++shot).padStart(2, '0')}-${name}.png`) });
  const probe = () => page.evaluate(() =>
    globalThis.Module && Module._koikoi_probe && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._koikoi_probe())) : null);
  const waitFor = async (what, test, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      if (errors.length) fail(`console error while waiting for ${what}: ${errors[0]}`);
      const p = await probe();
      const r = p && (await test(p));
      if (r) return { p, r };
      if (Date.now() > end) { await screenshot('timeout'); fail(`no ${what} after ${seconds} s: ${JSON.stringify(p)}`); }
      await page.waitForTimeout(100);
    }
  };
  // A tap at canvas pixels, as the mouse of a person: press, a moment, release.
  const tap = async (at) => {
    const scale = await page.evaluate(() => Module.canvas.clientWidth / Module.canvas.width);
    await page.mouse.move(at[0] * scale, at[1] * scale);
    await page.mouse.down();
    await page.waitForTimeout(60);
    await page.mouse.up();
    await page.waitForTimeout(60);
  };
  const closeAdvertisement = async (p) => {
    if (p.ad && p.ad.close) { await tap(p.ad.close); return true; }
    return Boolean(p.ad);
  };
  const board = (g) => JSON.stringify({ round: g.round, score: g.score, life: g.life,
    hand: g.hand.map((h) => h && h.card), field: g.field });

  // 1. The page loads to the title.
  const start = Date.now();
  await page.goto(url);
  const { p: title } = await waitFor('title', (p) => p.title && p.title.start, 120);
  const toTitle = (Date.now() - start) / 1000;
  // The title's own download; the prints' package, fetched beside it once the game runs, apart.
  const [loaded, prints] = await page.evaluate(() => performance.getEntriesByType('resource')
    .reduce(([own, later], e) => (/\/prints\.(js|data)$/.test(e.name) ? [own, later + (e.transferSize || 0)]
                                                                      : [own + (e.transferSize || 0), later]), [0, 0]));
  await page.waitForTimeout(500);
  await screenshot('title');

  // 2. Into a new game; the first tap starts the sound.
  await tap(title.title.start);
  const { p: modes } = await waitFor('the choice of mode', (p) => p.title && p.title.endless, 30);
  await tap(modes.title.endless);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  if (audio !== 'running') fail(`the sound did not start on the first tap (audio context: ${audio})`);
  // Plays `turns` hand cards, answering what the game asks on the way (a field card to take, the
  // koi-koi question: stop, the round's result, a tap to go on), then goes on to the player's next turn.
  const playTurns = async (turns) => {
    let played = 0;
    const end = Date.now() + 240 * 1000;
    for (;;) {
      if (Date.now() > end) { await screenshot('stuck'); fail(`only ${played} turns played in 240 s`); }
      if (errors.length) fail(`console error in the game: ${errors[0]}`);
      const p = await probe();
      const g = p && p.game;
      if (!g || (await closeAdvertisement(p))) { await page.waitForTimeout(200); continue; }
      if (g.gameOver) fail('the game ended within a few turns');
      if (g.result) await tap([p.size[0] * 0.5, p.size[1] * 0.96]);
      else if (g.koikoi || g.stop) { if (g.stop) await tap(g.stop); }
      else if (g.idle && g.input === SelectTefuda && g.menu) {
        if (played === turns) return p;
        const card = g.hand.find((h) => h);
        await tap(card.at);
        ++played;
        await page.waitForTimeout(300);
        await screenshot(`turn-${played}`);
      } else if (g.idle && (g.input === SelectMultiTefuda || g.input === SelectMultiMekuri) && g.targets.length) {
        await tap(g.targets[0]);
      } else if (g.input === AddTouchCount) {
        await tap([p.size[0] * 0.5, p.size[1] * 0.5]);
      }
      await page.waitForTimeout(150);
    }
  };
  await waitFor('the game', (p) => p.game);
  const before = await playTurns(TURNS);
  await screenshot('before-suspension');

  // Frame times of the game scene: the game's own time per frame over the last 240 frames (the turns'
  // motions), and the browser's frame interval.
  const work = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._koikoi_frame_times()))).sort((a, b) => a - b);
  const frames = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = 0;
    const step = (t) => { if (last) times.push(t - last); last = t; if (times.length < 120) requestAnimationFrame(step); else done(times); };
    requestAnimationFrame(step);
  }));
  frames.sort((a, b) => a - b);
  const at = (list, q) => list[Math.min(list.length - 1, Math.floor(list.length * q))];

  // 3. Suspend through the menu, back at the title; the saved data reaches IndexedDB.
  await tap(before.game.menu);
  const { r: suspend } = await waitFor('the menu', (p) => p.game && p.game.suspend);
  await screenshot('menu');
  await tap(suspend);
  await waitFor('the title after the suspension', async (p) => { if (p.ad && p.ad.close) { await tap(p.ad.close); return false; } return p.title && p.title.start && !p.game; }, 60);
  await page.waitForFunction(() => !Module.koikoiPending(), null, { timeout: 10000 });

  // 4. Reload: the title offers the suspended game, which resumes as it was.
  await page.reload();
  const { r: resume } = await waitFor('the resume question', async (p) => {
    if (p.title && p.title.endless) { await tap(p.title.endless); await page.waitForTimeout(500); return false; }
    if (p.title && p.title.start && !p.title.resume && !p.game) { await tap(p.title.start); await page.waitForTimeout(500); return false; }
    return p.title && p.title.resume;
  }, 120);
  await screenshot('resume-question');
  await tap(resume);
  const { p: after } = await waitFor('the resumed game at the player\'s turn', async (p) => {
    if (p.ad && p.ad.close) { await tap(p.ad.close); return false; }
    return p.game && p.game.idle && p.game.input === SelectTefuda && p.game.menu;
  }, 120);
  await page.waitForTimeout(1000);
  await screenshot('resumed');
  if (board(after.game) !== board(before.game))
    fail(`the resumed game differs:\n  before ${board(before.game)}\n  after  ${board(after.game)}`);
  const playing = await playTurns(1);

  // 5. A tab closed in the middle of the game (a reload without suspending, as a kill on the desktop):
  // the game saved as it went, and resumes at the same turn.
  await page.waitForFunction(() => !Module.koikoiPending(), null, { timeout: 10000 });
  await page.reload();
  const { r: again } = await waitFor('the resume question after a reload', async (p) => {
    if (p.title && p.title.endless) { await tap(p.title.endless); await page.waitForTimeout(500); return false; }
    if (p.title && p.title.start && !p.title.resume && !p.game) { await tap(p.title.start); await page.waitForTimeout(500); return false; }
    return p.title && p.title.resume;
  }, 120);
  await tap(again);
  const { p: back } = await waitFor('the game resumed after a reload', async (p) => {
    if (p.ad && p.ad.close) { await tap(p.ad.close); return false; }
    return p.game && p.game.idle && p.game.input === SelectTefuda && p.game.menu;
  }, 120);
  if (board(back.game) !== board(playing.game))
    fail(`the game resumed after a reload differs:\n  before ${board(playing.game)}\n  after  ${board(back.game)}`);
  await page.waitForTimeout(1000);
  await screenshot('resumed-after-reload');
  if (errors.length) fail(`console error: ${errors[0]}`);

  // 6. A phone: upright it asks to be turned; turned, the game fills the screen at the device's pixels
  // and takes the page's safe-area insets.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const phonePage = await phone.newPage();
  phonePage.on('console', (m) => { if (m.type() === 'error') errors.push(`phone: ${m.text()}`); });
  phonePage.on('pageerror', (e) => errors.push(`phone: ${e}`));
  await phonePage.goto(url);
  const shown = (id) => phonePage.evaluate((id) => getComputedStyle(document.getElementById(id)).display !== 'none', id);
  if (!(await shown('rotate'))) fail('an upright phone is not asked to turn');
  await phonePage.screenshot({ path: join(shots, `${String(++shot).padStart(2, '0')}-phone-upright.png`) });
  await phonePage.setViewportSize({ width: 844, height: 390 });
  await phonePage.addStyleTag({ content: '#safe { padding: 0 47px 21px 47px !important; }' });
  await phonePage.evaluate(() => dispatchEvent(new Event('resize')));
  if (await shown('rotate')) fail('a phone turned sideways is still asked to turn');
  const phoneProbe = () => phonePage.evaluate(() =>
    globalThis.Module && Module._koikoi_probe && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._koikoi_probe())) : null);
  let landscape = null;
  for (let i = 0; i < 600 && !(landscape && landscape.title && landscape.title.start && landscape.size[0] === 1688); ++i) {
    await phonePage.waitForTimeout(100);
    landscape = await phoneProbe();
  }
  if (!landscape || landscape.size[0] !== 1688 || landscape.size[1] !== 780)
    fail(`the turned phone's game is not 1688x780: ${JSON.stringify(landscape && landscape.size)}`);
  if (JSON.stringify(landscape.safeArea) !== JSON.stringify([94, 0, 94, 42]))
    fail(`the safe area did not reach the game: ${JSON.stringify(landscape.safeArea)}`);
  await phonePage.waitForTimeout(500);
  await phonePage.screenshot({ path: join(shots, `${String(++shot).padStart(2, '0')}-phone-sideways.png`) });
  await phone.close();
  if (errors.length) fail(`console error: ${errors[0]}`);

  console.log(`web test: title after ${toTitle.toFixed(1)} s, ${(loaded / 1e6).toFixed(1)} MB loaded for it (the prints' ${(prints / 1e6).toFixed(1)} MB beside it)`);
  console.log(`web test: game scene, time per frame in the game over ${work.length} frames: median ${at(work, 0.5).toFixed(2)} ms, ` +
    `p95 ${at(work, 0.95).toFixed(2)} ms, max ${work[work.length - 1].toFixed(2)} ms; browser frames median ${at(frames, 0.5).toFixed(1)} ms`);
  console.log(`web test: ${TURNS} turns played, suspended, reloaded and resumed; a turn more, reloaded mid-game and resumed; screenshots in ${shots}`);
  passed = true;
} catch (e) {
  console.error(`web test: ${e.message}`);
} finally {
  await browser.close();
  server.kill();
}
console.log(`browser: ${passed ? 1 : 0} passed, ${passed ? 0 : 1} failed`);
process.exit(passed ? 0 : 1);
