// Plays the browser build in headless chromium, driven by puppeteer-core, and checks it.
//
//   node tools/web_test.mjs [--site out/web] [--native BIN] CASE...
//
// CASE is one of
//   play            the page loads, shows its first frame, reaches the main screen, and a touch
//                   on the play button (a real touch through the browser's input) opens the
//                   level selection; prints the time from navigation to the first frame
//   play:back       the same with ?noads, then Backspace goes back to the main screen and Escape
//                   there ends the game
//   replay:NAME     ?replay=NAME&seed=1 plays replays/NAME in the page and passes; with --native,
//                   every shot it took is the native headless run's (--seed 1) shot, byte for byte
//                   or within kShotTolerance
//   unlock          an unlock made in the page (level11.txt's, saved through IndexedDB) is still
//                   there after a reload, and was not before
//   savefail        with IndexedDB refusing writes, the game plays on, says so once, and keeps
//                   what was saved before
//   frames:NAME     ?replay=NAME&stats: the page's frame times (every frame drawn), for the notes
// Every case also fails on an error in the console or an uncaught exception in the page.
//
// puppeteer-core comes from $BW_WEB_CACHE/npm (tools/web.sh installs it), chromium is Debian's
// (/usr/bin/chromium, or $CHROMIUM). Exit status 0 when every case passed.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const cache = process.env.BW_WEB_CACHE || path.join(os.homedir(), '.cache/bengali-wedding/web');
const require = createRequire(path.join(cache, 'npm', 'package.json'));
const puppeteer = require('puppeteer-core');

let site = path.join(root, 'out/web');
let nativeProgram = '';
const cases = [];
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--site') site = path.resolve(process.argv[++i]);
  else if (a === '--native') nativeProgram = path.resolve(process.argv[++i]);
  else cases.push(a);
}
if (cases.length === 0) {
  console.error('usage: node tools/web_test.mjs [--site DIR] [--native BIN] play|unlock|replay:NAME|frames:NAME...');
  process.exit(2);
}

// --- A static server for the site, on 127.0.0.1 only --------------------------------------------
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- PNG pixels (8-bit RGB or RGBA, not interlaced: what the engine writes) -----------------------
function pngPixels(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('a PNG this reader does not read');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (line[x] + p) & 255;
    }
  }
  return {width, height, channels, data: out};
}

// How two shots differ: the pixels that differ at all and the largest difference of a channel.
function shotDifference(a, b) {
  const pa = pngPixels(a), pb = pngPixels(b);
  if (pa.width !== pb.width || pa.height !== pb.height || pa.channels !== pb.channels)
    return {sizes: pa.width + 'x' + pa.height + ' against ' + pb.width + 'x' + pb.height, pixels: Infinity, max: 255};
  let pixels = 0, max = 0;
  for (let i = 0; i < pa.data.length; i += pa.channels) {
    let d = 0;
    for (let c = 0; c < pa.channels; ++c) d = Math.max(d, Math.abs(pa.data[i + c] - pb.data[i + c]));
    if (d) ++pixels;
    max = Math.max(max, d);
  }
  return {pixels, max, total: pa.width * pa.height};
}

// A shot of the page may differ from the native run's by one level of a channel in a few pixels:
// the browser build's C library computes sin, cos, pow and the like a last bit differently from
// glibc, which moves an edge's coverage across a rounding step now and then. Anything more is a
// fault.
const kShotTolerance = {level: 1, share: 1e-4};

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

async function waitFor(page, fn, arg, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await page.evaluate(fn, arg);
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out after ' + timeoutMs / 1000 + ' s waiting for ' + what);
    await sleep(100);
  }
}

// --- One browser per case, its own profile ------------------------------------------------------
async function withBrowser(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-profile-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, userDataDir: profile, args,
                                          defaultViewport: {width: 768, height: 1024, deviceScaleFactor: 1,
                                                            hasTouch: true, isMobile: false}});
  const problems = [];
  const watch = (page) => {
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push('console error: ' + m.text());
      else if (process.env.BW_WEB_VERBOSE) console.log('  [page] ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  };
  try {
    const page = await browser.newPage();
    watch(page);
    await body(page);
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function openPage(page, base, query) {
  await page.goto(base + '/' + query, {waitUntil: 'load'});
}

async function firstFrame(page) {
  return waitFor(page, () => window.Module && window.Module.bwFirstFrameMs, null, 30000, 'the first frame');
}

const scene = (page) => page.evaluate(() => Module.ccall('bw_web_scene', 'string', [], []));
const savedBool = (page, key) => page.evaluate((k) => Module.ccall('bw_web_saved_bool', 'number', ['string'], [k]), key);

async function waitScene(page, name, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = '';
  while (Date.now() < end) {
    last = await scene(page);
    if (last === name) return;
    await sleep(100);
  }
  throw new Error('the page did not reach ' + name + ' within ' + timeoutMs / 1000 + ' s (it shows ' + (last || 'nothing') + ')');
}

async function waitReplay(page, timeoutMs) {
  return waitFor(page, () => window.Module && window.Module.bwReplayResult, null, timeoutMs, 'the replay to end');
}

// --- The cases ----------------------------------------------------------------------------------
const runners = {
  // With the adverts (the desktop host's, drawn by the game), or with ?noads and then the back
  // key: Backspace from the level selection, Escape on the main screen, which ends the game.
  async play(base, mode) {
    const back = mode === 'back';
    await withBrowser(async (page) => {
      await openPage(page, base, back ? '?noads' : '');
      const ms = await firstFrame(page);
      console.log('first frame: ' + ms.toFixed(0) + ' ms after navigation');
      await waitScene(page, 'MainScreen', 30000);
      await sleep(2500);  // the main screen ignores touches for its first 2 s
      // The play button, design (366, 277.6) as the scripts touch it.
      const at = await page.evaluate(() => [0, 1].map((axis) =>
          Module.ccall('bw_web_design_to_page', 'number', ['number', 'number', 'number'], [366, 277.6, axis])));
      await page.touchscreen.tap(at[0], at[1]);
      await waitScene(page, 'LevelScreen', 20000);
      console.log('play: the touch at (' + at.map((v) => v.toFixed(1)).join(', ') + ') opened the level selection');
      if (!back) return;
      // The browser's Backspace and Escape are the back key (and do not leave the page).
      await sleep(3000);  // the level selection takes keys about 2 s after it opens
      await page.keyboard.press('Backspace');
      await waitScene(page, 'MainScreen', 10000);
      await sleep(2500);
      await page.keyboard.press('Escape');
      await waitFor(page, () => Module.bwEnded, null, 5000, 'the game to end');
      if (new URL(page.url()).origin !== base) throw new Error('the back key left the page');
      console.log('play: Backspace went back to the main screen, and Escape there ended the game');
    });
  },

  async unlock(base) {
    await withBrowser(async (page) => {
      const key = 'VideoLock_11';
      await openPage(page, base, '?noads');
      await firstFrame(page);
      if ((await savedBool(page, key)) !== 0) throw new Error(key + ' is set in a fresh profile');
      await openPage(page, base, '?replay=level11.txt&saves');
      const r = await waitReplay(page, 240000);
      if (!r.passed) throw new Error(r.line);
      // Every copy to IndexedDB has ended.
      await waitFor(page, () => Module.bwSaves && Module.bwSaves.copies > 0 && !Module.bwSaves.busy, null, 10000,
                    'the saved keys to reach IndexedDB');
      await page.reload({waitUntil: 'load'});
      await openPage(page, base, '?noads');
      await firstFrame(page);
      if ((await savedBool(page, key)) !== 1) throw new Error(key + ' was lost in the reload');
      console.log('unlock: ' + key + ' made by level11.txt in the page is there after a reload');
    });
  },

  // IndexedDB refusing every write (a full quota) while the game saves: the game plays on, the
  // failure is reported once however many saves fail, nothing is an error, and what an earlier
  // copy saved is still there after a reload.
  async savefail(base) {
    await withBrowser(async (page) => {
      const key = 'VideoLock_11';
      await openPage(page, base, '?replay=level11.txt&saves');
      const first = await waitReplay(page, 240000);
      if (!first.passed) throw new Error(first.line);
      await waitFor(page, () => Module.bwSaves && Module.bwSaves.copies > 0 && !Module.bwSaves.busy, null, 10000,
                    'the saved keys to reach IndexedDB');
      const warnings = [];
      page.on('console', (m) => { if (/could not be copied/.test(m.text())) warnings.push(m.text()); });
      const refuse = await page.evaluateOnNewDocument(() => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
      });
      // The next level on the saved keys: each of its saves fails to reach IndexedDB.
      await openPage(page, base, '?replay=level12.txt&saves');
      const second = await waitReplay(page, 240000);
      if (!second.passed) throw new Error('with IndexedDB refusing: ' + second.line);
      await waitFor(page, () => Module.bwSaves && !Module.bwSaves.busy && Module.bwSaves.failing, null, 10000,
                    'a failed copy');
      if (warnings.length !== 1) throw new Error(warnings.length + ' reports of the failed copies, not one');
      await page.removeScriptToEvaluateOnNewDocument(refuse.identifier);
      await openPage(page, base, '?noads');
      await firstFrame(page);
      if ((await savedBool(page, key)) !== 1) throw new Error(key + ', saved before the failures, was lost');
      console.log('savefail: the refused copies were reported once; ' + key + ' saved before them is still there');
    });
  },

  async replay(base, name) {
    await withBrowser(async (page) => {
      const started = Date.now();
      // Seeded, so that the shots of the page and of the native run can be compared.
      await openPage(page, base, '?replay=' + encodeURIComponent(name) + '&seed=1');
      const r = await waitReplay(page, 1800000);
      const title = await page.title();
      if (title !== r.line) throw new Error('the title is "' + title + '", not the result line "' + r.line + '"');
      if (!r.passed) throw new Error(r.line);
      console.log(r.line + ' [page, ' + ((Date.now() - started) / 1000).toFixed(1) + ' s]');
      if (!nativeProgram) return;
      const shots = await page.evaluate(() => Module.shotNames());
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-shots-'));
      const data = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-data-'));
      try {
        execFileSync(nativeProgram, ['--headless', '--replay', path.join(root, 'replays', name), '--shots', dir,
                                     '--data', data, '--seed', '1'], {stdio: ['ignore', 'ignore', 'pipe']});
        const native = fs.readdirSync(dir).filter((n) => n.endsWith('.png')).sort();
        if (JSON.stringify(native) !== JSON.stringify(shots))
          throw new Error('the page took shots ' + JSON.stringify(shots) + ', the native run ' + JSON.stringify(native));
        const differing = [];
        let nearly = 0;
        for (const shot of shots) {
          const mine = Buffer.from(await page.evaluate((n) => Module.readShot(n), shot), 'base64');
          const theirs = fs.readFileSync(path.join(dir, shot));
          if (mine.equals(theirs)) continue;
          const d = shotDifference(mine, theirs);
          const near = !d.sizes && d.max <= kShotTolerance.level && d.pixels <= d.total * kShotTolerance.share;
          console.log(name + ': shot ' + shot + ': ' + (d.sizes || d.pixels + ' of ' + d.total + ' pixels differ, by at most ' + d.max) +
                      (near ? ' (within the tolerance)' : ''));
          if (near) ++nearly;
          else differing.push(shot);
        }
        if (differing.length) throw new Error(name + ': ' + differing.length + ' of ' + shots.length + ' shots differ from the native headless run\'s');
        console.log(name + ': ' + shots.length + ' shots, ' + (shots.length - nearly) + ' the same bytes as the native headless run\'s' +
                    (nearly ? ', ' + nearly + ' within the tolerance' : ''));
      } finally {
        fs.rmSync(dir, {recursive: true, force: true});
        fs.rmSync(data, {recursive: true, force: true});
      }
    });
  },

  async frames(base, name) {
    await withBrowser(async (page) => {
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await openPage(page, base, '?replay=' + encodeURIComponent(name) + '&stats');
      const r = await waitReplay(page, 1800000);
      if (!r.passed) throw new Error(r.line);
      console.log(lines.filter((l) => !l.startsWith('host:')).slice(-40).join('\n'));
    });
  },
};

const server = await serve(site);
const base = 'http://127.0.0.1:' + server.address().port;
let failed = 0;
for (const c of cases) {
  const [kind, arg] = c.split(':');
  if (!runners[kind]) {
    console.error('unknown case ' + c);
    failed++;
    continue;
  }
  try {
    await runners[kind](base, arg);
  } catch (e) {
    console.error(c + ': FAILED: ' + (e && e.message ? e.message : e));
    failed++;
  }
}
server.close();
process.exit(failed ? 1 : 0);
