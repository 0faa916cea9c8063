// The web page in a real headless Chromium against the native game: the same pictures at the
// same frames for a table of screens in both languages, a native replay played to its matching
// end and a page's replay played natively, best scores kept over a reload, the sound started
// by a key press, the pause on focus loss, and the time to the first frame.
//   node page_test.js PAGE_DIR NATIVE_BINARY NATIVE_DATA_DIR WORK_DIR
'use strict';
const puppeteer = require('puppeteer-core');
const http = require('http');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const [pageDir, binary, dataDir, work] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

// The screens: the arguments of one deterministic run (virtual clock, scripted keys) and the
// frame whose picture is compared.
const keysSettings = '300 RIGHT\n304\n320 SPACE\n324\n';
const keysSelect = '300 SPACE\n304\n';
const screens = [
  { name: 'title, Japanese', args: ['--lang', 'ja'], frame: 119 },
  { name: 'title menu, English', args: ['--lang', 'en'], frame: 699 },
  { name: 'settings, Japanese', args: ['--lang', 'ja'], keys: keysSettings, frame: 399 },
  { name: 'stage select, English', args: ['--lang', 'en'], keys: keysSelect, frame: 600 },
  { name: 'stage 1, Japanese', args: ['--lang', 'ja', '--seed', '1', '--stage', '1', '--autopilot'], frame: 2500 },
  { name: 'stage 1 boss, English', args: ['--lang', 'en', '--seed', '1', '--stage', '1', '--autopilot'], frame: 10500 },
  { name: 'game-clear ending, Japanese', args: ['--lang', 'ja', '--seed', '3', '--autopilot', '--invulnerable'], frame: 75000 },
];

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
  const file = path.join(pageDir, path.normalize(name));
  fs.readFile(file, (error, bytes) => {
    if (error) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(bytes);
  });
});

function native(args) {
  const run = spawnSync(binary, ['--headless', '--mute', '--datadir', dataDir, ...args], { encoding: 'utf8' });
  return { code: run.status, output: run.stdout + run.stderr };
}

let browser, base;

// One run of the page: files put into its file system first, the game started with `args`;
// headless, on the virtual clock; resolves when the game has exited, with its exit code, output and the files asked for.
async function pageRun(args, { inputs = {}, outputs = [], page = null } = {}) {
  const own = !page;
  page = page || await browser.newPage();
  await page.evaluateOnNewDocument((files) => {
    window.soshojinPrepare = (FS) => {
      FS.mkdirTree('/in');
      FS.mkdirTree('/tmp/w');
      for (const [name, text] of Object.entries(files)) FS.writeFile('/in/' + name, text);
    };
  }, inputs);
  await page.goto(base + '?args=' + encodeURIComponent(['--headless', ...args].join(' ')));
  await page.waitForFunction(() => window.Module && Module.soshojinExit !== undefined, { timeout: 600000, polling: 200 });
  await page.waitForFunction(() => !Module.soshojinSyncing(), { timeout: 60000 });
  const result = await page.evaluate((names) => {
    const files = {};
    for (const name of names) {
      try { files[name] = btoa(String.fromCharCode(...FS.readFile(name))); } catch (e) { files[name] = null; }
    }
    return { code: Module.soshojinExit, output: Module.soshojinOutput.join('\n'), files };
  }, outputs);
  if (own) await page.close();
  return result;
}

// Pixels that differ between two PNG files, decoded by the browser itself.
async function differingPixels(a, b) {
  const page = await browser.newPage();
  const count = await page.evaluate(async (a, b) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    };
    const x = await decode(a), y = await decode(b);
    if (x.w !== y.w || x.h !== y.h) return -1;
    let differ = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) ++differ;
    }
    return differ;
  }, a, b);
  await page.close();
  return count;
}

async function screensMatch() {
  for (const s of screens) {
    const dir = fs.mkdtempSync(path.join(work, 'screen-'));
    const common = [...s.args, '--frames', String(s.frame + 1)];
    const keyArgs = (where) => (s.keys ? ['--keys', where] : []);
    if (s.keys) fs.writeFileSync(path.join(dir, 'keys.txt'), s.keys);
    const mine = native([...common, ...keyArgs(path.join(dir, 'keys.txt')), '--workdir', dir,
      '--shot', `${s.frame}:${path.join(dir, 'native.png')}`]);
    if (mine.code !== 0) { check(false, `${s.name}: the native run failed: ${mine.output}`); continue; }
    const started = Date.now();
    const theirs = await pageRun([...common, ...keyArgs('/in/keys.txt'), '--workdir', '/tmp/w', '--shot', `${s.frame}:/out/shot.png`],
      { inputs: s.keys ? { 'keys.txt': s.keys } : {}, outputs: ['/out/shot.png'] });
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (theirs.code !== 0 || !theirs.files['/out/shot.png']) {
      check(false, `${s.name}: the page's run failed (${theirs.code}): ${theirs.output}`);
      continue;
    }
    const nativePng = fs.readFileSync(path.join(dir, 'native.png')).toString('base64');
    const differ = await differingPixels(nativePng, theirs.files['/out/shot.png']);
    check(differ === 0, `${s.name} at frame ${s.frame}: ${differ} pixels differ from the native picture (${seconds} s in the page)`);
  }
}

// A whole native game (the autopilot, lapsing now and then, until its game over) plays to its
// matching end in the page; the best scores it enters are kept over a reload.
async function replaysAndScores() {
  const dir = fs.mkdtempSync(path.join(work, 'replay-'));
  const replay = path.join(dir, 'game.rpl');
  const rec = native(['--seed', '5', '--autopilot', '--lapses', '--frames', '40000', '--workdir', dir, '--record', replay]);
  if (rec.code !== 0) { check(false, `recording the native replay failed: ${rec.output}`); return; }
  const scores = '/persist/data/soshojin/hscore.hsc';
  const page = await browser.newPage();
  const started = Date.now();
  const played = await pageRun(['--replay', '/in/game.rpl', '--frames', '40000'],
    { inputs: { 'game.rpl': fs.readFileSync(replay, 'utf8') }, outputs: [scores], page });
  check(played.code === 0 && !/does not play back/.test(played.output),
    `a native replay of a whole game plays to its matching end in the page (${((Date.now() - started) / 1000).toFixed(1)} s): ${played.code} ${played.output}`);
  check(played.files[scores] !== null, 'the game over entered the best scores in the page');
  // A reload starts the game afresh: what the game saved comes back from IndexedDB.
  await page.evaluateOnNewDocument(() => { window.soshojinPrepare = () => {}; });
  await page.goto(base + '?args=' + encodeURIComponent('--headless --frames 2'));
  await page.waitForFunction(() => window.Module && Module.soshojinExit !== undefined, { timeout: 60000 });
  const kept = await page.evaluate((name) => {
    try { return btoa(String.fromCharCode(...FS.readFile(name))); } catch (e) { return null; }
  }, scores);
  check(kept !== null && kept === played.files[scores], 'the best scores survive a reload of the page');
  await page.close();

  // The other way: a game recorded in the page plays back natively.
  const recorded = await pageRun(['--seed', '7', '--stage', '2', '--autopilot', '--frames', '3000', '--workdir', '/tmp/w', '--record', '/out/page.rpl'],
    { outputs: ['/out/page.rpl'] });
  if (recorded.code !== 0 || !recorded.files['/out/page.rpl']) {
    check(false, `recording in the page failed: ${recorded.output}`);
    return;
  }
  const pageReplay = path.join(dir, 'page.rpl');
  fs.writeFileSync(pageReplay, Buffer.from(recorded.files['/out/page.rpl'], 'base64'));
  const back = native(['--replay', pageReplay, '--frames', '3100', '--workdir', dir]);
  check(back.code === 0, `a replay recorded in the page plays back natively: ${back.output}`);
}

// The page as a player opens it: the picture appears, and the sound starts with the first key
// (the hint line goes then).
async function soundAndFirstFrame() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    // Headless Chromium lets sound start without a gesture whatever its flags say; a player's
    // browser does not. That rule is played here: a new audio context waits, and resumes only
    // once the page has had a key press or a click.
    const Real = window.AudioContext;
    window.AudioContext = function (...args) {
      const context = new Real(...args);
      context.suspend();
      const resume = context.resume.bind(context);
      context.resume = () => (navigator.userActivation.hasBeenActive ? resume() : Promise.resolve());
      return context;
    };
    window.AudioContext.prototype = Real.prototype;
    window.webkitAudioContext = window.AudioContext;
    const draw = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (window.firstFrameMs === undefined) window.firstFrameMs = performance.now();
      return draw.apply(this, args);
    };
  });
  await page.goto(base);
  await page.waitForFunction(() => window.firstFrameMs !== undefined && Module.SDL2 && Module.SDL2.audioContext,
    { timeout: 60000 });
  const before = await page.evaluate(() => ({
    state: Module.SDL2.audioContext.state,
    hint: getComputedStyle(document.getElementById('sound')).display,
    first: window.firstFrameMs,
  }));
  console.log(`     time to the first frame: ${before.first.toFixed(0)} ms`);
  check(before.state !== 'running' && before.hint !== 'none', `before a key the sound waits and the hint shows (${before.state})`);
  await page.keyboard.press('KeyX');
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 }).catch(() => {});
  await new Promise((r) => setTimeout(r, 500));
  const after = await page.evaluate(() => ({
    state: Module.SDL2.audioContext.state,
    hint: getComputedStyle(document.getElementById('sound')).display,
  }));
  check(after.state === 'running' && after.hint === 'none', `after a key press the audio context runs and the hint is gone (${after.state})`);
  await page.close();
}

// The page loses the focus during a stage: the game pauses as in the window (the picture
// stops moving, the pause page shows).
async function focusLossPauses() {
  const page = await browser.newPage();
  await page.goto(base + '?args=' + encodeURIComponent('--stage 1 --mute'));
  await page.waitForFunction(() => window.Module && Module.soshojinStarted !== undefined, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 3000));
  const picture = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    // The frame-rate counter in the top-left corner follows the real clock, paused or not.
    const scale = canvas.width / 300;
    context.clearRect(0, 0, 18 * scale, 13 * scale);
    return copy.toDataURL();
  });
  const pause = () => new Promise((r) => setTimeout(r, 700));
  const moving = [await picture(), (await pause(), await picture())];
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await pause();
  const still = [await picture(), (await pause(), await picture())];
  check(moving[0] !== moving[1] && still[0] === still[1] && still[0] !== moving[1],
    'losing the focus during a stage pauses the game');
  await page.close();
}

(async () => {
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
    protocolTimeout: 900000,
  });
  try {
    await soundAndFirstFrame();
    await focusLossPauses();
    await screensMatch();
    await replaysAndScores();
  } catch (error) {
    check(false, 'the test stopped: ' + (error && error.stack ? error.stack : error));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures.length === 0 ? 'web page: all checks passed' : `web page: ${failures.length} checks failed`);
  process.exit(failures.length === 0 ? 0 : 1);
})();
