// Plays the browser build in headless chromium, driven by puppeteer-core, and checks it.
//
//   node tools/web_test.mjs [--site out/web] [--native BIN] [--compare BIN] CASE...
//
// CASE is one of
//   play            the page loads, shows its first frame, reaches the main screen, and a touch
//                   on the play button (a real touch through the browser's input) opens the
//                   level selection; prints the time from navigation to the first frame
//   play:back       the same with ?noads, then Backspace goes back to the main screen and Escape
//                   there ends the game
//   play:phone      the same touch on a phone's window (412 x 915 at a pixel ratio of 2.625, the
//                   frame letterboxed); play:MODE:cpu plays any of them with the CPU renderer
//   replay:NAME[:cpu]
//                   ?replay=NAME&seed=1 plays replays/NAME in the page (WebGL, or with :cpu the
//                   CPU renderer into a 2D canvas) and passes; with --native, every shot it took
//                   is held to the native headless run's (--seed 1): the CPU path's byte for byte
//                   or within kShotTolerance, WebGL's by the renderer comparison's rule (--compare
//                   names shot_compare, the comparer of the native GLES2 run), told the WebGL
//                   context's sub-pixel precision (SwiftShader's 4 bits). A picture the
//                   script shares must arrive as a download: a valid PNG, the page's album picture
//                   byte for byte, under the name the native run saved its copy by
//   unlock          an unlock made in the page (level11.txt's, saved through IndexedDB) is still
//                   there after a reload, and was not before
//   savefail        with IndexedDB refusing writes, the game plays on, says so once, and keeps
//                   what was saved before
//   glloss:NAME     NAME played with WebGL; on the main screen the browser takes the context away
//                   (WEBGL_lose_context): the script waits, and when the context is back it passes
//                   with every shot the native run's (as replay:NAME)
//   nowebgl:NAME    a browser without WebGL: one line says why, and NAME plays with the CPU
//                   renderer into a 2D canvas, its shots the native run's
//   frames:NAME[:cpu]
//                   ?replay=NAME&stats: the page's frame times (every frame drawn), for the notes
//   startup:N       the time from navigation to the first frame, N fresh browsers each with
//                   WebGL and with the CPU renderer: every run and the medians, for the notes
// Every case also fails on an error in the console or an uncaught exception in the page.
// BW_WEB_VERBOSE=1 prints the page's console; BW_WEB_KEEP=1 keeps the pictures a replay compared.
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
let compareProgram = '';
const cases = [];
for (let i = 2; i < process.argv.length; ++i) {
  const a = process.argv[i];
  if (a === '--site') site = path.resolve(process.argv[++i]);
  else if (a === '--native') nativeProgram = path.resolve(process.argv[++i]);
  else if (a === '--compare') compareProgram = path.resolve(process.argv[++i]);
  else cases.push(a);
}
if (cases.length === 0) {
  console.error('usage: node tools/web_test.mjs [--site DIR] [--native BIN] [--compare BIN] ' +
                'play|unlock|savefail|replay:NAME[:cpu]|glloss:NAME|nowebgl:NAME|frames:NAME[:cpu]|startup:N...');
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

// A PNG file as a decoder takes it: the signature, every chunk's CRC, IHDR first, IDAT, IEND last,
// and pixel data that inflates to the size IHDR gives. Returns the problem, or '' for a valid one.
const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngProblem(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) return 'no PNG signature';
  const types = [];
  for (let at = 8; at < bytes.length;) {
    if (at + 12 > bytes.length) return 'a chunk cut short at byte ' + at;
    const length = bytes.readUInt32BE(at);
    if (at + 12 + length > bytes.length) return 'a chunk cut short at byte ' + at;
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (crc32(bytes.subarray(at + 4, at + 8 + length)) !== bytes.readUInt32BE(at + 8 + length)) return 'a bad CRC in ' + type;
    types.push(type);
    at += 12 + length;
  }
  if (types[0] !== 'IHDR' || types[types.length - 1] !== 'IEND' || !types.includes('IDAT'))
    return 'chunks ' + types.join(',');
  try {
    const p = pngPixels(bytes);
    if (!(p.width > 0 && p.height > 0)) return 'an empty picture';
  } catch (e) {
    return 'pixels that do not decode (' + e.message + ')';
  }
  return '';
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

// Shots of a note that names where a shared picture went: a folder in the native run, the
// download in the page. Only the note's text may differ: the rows that differ by more than
// kShareNoteLevel (text against no text; renderers differ by a few levels) must lie in one strip
// no taller than the note (64 design pixels of a 1024-pixel-high frame, and a pixel either side).
// The page's shot with that strip taken from the native one is then held to it as any shot.
const kShareNoteShots = {'album.txt': ['album-shared.png']};
const kShareNoteRows = 66;
const kShareNoteLevel = 32;

// A PNG of 8-bit RGB or RGBA pixels (filter 0 on every row).
function encodePng(width, height, channels, data) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = channels === 4 ? 6 : 2;
  const stride = width * channels, raw = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; ++y) data.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The shot `mine` with the strip of rows where it differs from `theirs` by more than
// kShareNoteLevel taken from `theirs`: {png, first, last}, or {problem}.
function withoutShareNote(mine, theirs) {
  const a = pngPixels(mine), b = pngPixels(theirs);
  if (a.width !== b.width || a.height !== b.height || a.channels !== b.channels) return {problem: 'another size'};
  const stride = a.width * a.channels;
  let first = -1, last = -1;
  for (let y = 0; y < a.height; ++y)
    for (let i = y * stride; i < (y + 1) * stride; ++i)
      if (Math.abs(a.data[i] - b.data[i]) > kShareNoteLevel) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  if (first < 0) return {problem: 'no note: the shots do not differ'};
  if (last - first + 1 > kShareNoteRows * a.height / 1024) return {problem: 'rows ' + first + '-' + last + ' differ, more than a note'};
  b.data.copy(a.data, first * stride, first * stride, (last + 1) * stride);
  return {png: encodePng(a.width, a.height, a.channels, a.data), first, last};
}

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
// The window of a desktop browser of the design's size, and a phone's: 412 x 915 CSS pixels at a
// pixel ratio of 2.625, where the frame is letterboxed and its pixels are not the CSS pixels.
const kDesktopView = {width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true, isMobile: false};
const kPhoneView = {width: 412, height: 915, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true};

async function withBrowser(body, viewport = kDesktopView) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-profile-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          headless: true, userDataDir: profile, args,
                                          defaultViewport: viewport});
  const problems = [];
  const lines = [];  // every console line of the page, in order
  const watch = (page) => {
    page.on('console', (m) => {
      lines.push(m.text());
      if (m.type() === 'error') problems.push('console error: ' + m.text());
      else if (process.env.BW_WEB_VERBOSE) console.log('  [page] ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  };
  try {
    const page = await browser.newPage();
    watch(page);
    await body(page, lines);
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
  async play(base, mode, renderer) {
    const back = mode === 'back';
    const phone = mode === 'phone';
    await withBrowser(async (page) => {
      await openPage(page, base, (back ? '?noads' : '?') + (renderer === 'cpu' ? '&renderer=cpu' : ''));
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
      if (phone) {
        const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        console.log('play: on the phone the canvas has ' + size.join(' x ') + ' pixels');
      }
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
    }, phone ? kPhoneView : kDesktopView);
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

  async replay(base, name, renderer) {
    await withBrowser(async (page, lines) => playReplay(page, lines, base, name, renderer === 'cpu' ? 'cpu' : 'gles2'));
  },

  // The context taken away on the main screen and given back: the script waits meanwhile.
  async glloss(base, name) {
    await withBrowser(async (page, lines) => {
      await playReplay(page, lines, base, name, 'gles2', async () => loseContext(page, lines, name));
      if (!lines.some((l) => /the WebGL context is back/.test(l))) throw new Error('the page did not say the context came back');
    });
  },

  // getContext gives no WebGL, as in a browser with WebGL turned off.
  async nowebgl(base, name) {
    await withBrowser(async (page, lines) => {
      await page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
        };
      });
      await playReplay(page, lines, base, name, 'fallback');
      const said = lines.filter((l) => /^renderer: /.test(l));
      if (said.length !== 1 || !/^renderer: no WebGL \(.+\); drawing with the CPU renderer/.test(said[0]))
        throw new Error('the renderer lines are ' + JSON.stringify(said) + ', not one saying why there is no WebGL');
      console.log(name + ': ' + said[0]);
    });
  },

  async startup(base, count) {
    const runs = {gles2: [], cpu: []};
    for (let i = 0; i < Math.max(1, Number(count) || 5); ++i)
      for (const renderer of ['gles2', 'cpu'])
        await withBrowser(async (page) => {
          await openPage(page, base, '?renderer=' + renderer);
          runs[renderer].push(await firstFrame(page));
        });
    const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
    for (const [renderer, v] of Object.entries(runs))
      console.log('startup ' + renderer + ': first frame ' + v.map((ms) => ms.toFixed(0)).join(', ') +
                  ' ms after navigation; median ' + median(v).toFixed(0) + ' ms');
  },

  async frames(base, name, renderer) {
    await withBrowser(async (page, lines) => {
      await openPage(page, base, '?replay=' + encodeURIComponent(name) + '&stats' + (renderer === 'cpu' ? '&renderer=cpu' : ''));
      const r = await waitReplay(page, 1800000);
      if (!r.passed) throw new Error(r.line);
      console.log(lines.filter((l) => !l.startsWith('host:')).slice(-40).join('\n'));
    });
  },
};

// On the main screen of the script playing, the context taken away through WEBGL_lose_context;
// the script must stop at that frame and stay there until the context is given back.
async function loseContext(page, lines, name) {
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const check = () => {
      if (!Module.bwFirstFrameMs || Module.ccall('bw_web_scene', 'string', [], []) !== 'MainScreen') {
        requestAnimationFrame(check);
        return;
      }
      const frames = Module.ccall('bw_web_frames', 'number', [], []);
      window.bwLoseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.bwLoseContext.loseContext();
      resolve(frames);
    };
    check();
  }));
  const lostAt = Date.now();
  while (!lines.some((l) => /took the WebGL context away/.test(l))) {
    if (Date.now() - lostAt > 10000) throw new Error('the page did not notice the lost context');
    await sleep(50);
  }
  const waiting = await page.evaluate(() => Module.ccall('bw_web_frames', 'number', [], []));
  await sleep(1000);
  const still = await page.evaluate(() => Module.ccall('bw_web_frames', 'number', [], []));
  if (waiting !== frames || still !== waiting)
    throw new Error('the script ran on without a context (frames ' + frames + ', ' + waiting + ', ' + still + ')');
  if (await page.evaluate(() => !!Module.bwReplayResult)) throw new Error('the script ended without a context');
  await page.evaluate(() => window.bwLoseContext.restoreContext());
  console.log(name + ': the context went at frame ' + frames + '; the script waited there for a second and ' +
              'went on when it came back');
}

// Plays the script NAME in the page with `renderer` ('gles2', 'cpu', or 'fallback': asked for
// WebGL, given none) and, with --native, holds the page's shots and downloads to the native
// run's (see the top of the file). `during` runs while the script plays.
async function playReplay(page, lines, base, name, renderer, during) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-replay-'));
  try {
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
    const finished = [];
    cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') finished.push(e.guid); });

    const started = Date.now();
    // Seeded, so that the shots of the page and of the native run can be compared.
    await openPage(page, base, '?replay=' + encodeURIComponent(name) + '&seed=1' + (renderer === 'cpu' ? '&renderer=cpu' : ''));
    if (during) await during();
    const r = await waitReplay(page, 1800000);
    const title = await page.title();
    if (title !== r.line) throw new Error('the title is "' + title + '", not the result line "' + r.line + '"');
    if (!r.passed) throw new Error(r.line);
    const drew = lines.find((l) => /^renderer: /.test(l)) || '(no renderer line)';
    const expected = {gles2: /^renderer: GLES2 on WebGL 1/, cpu: /^renderer: the CPU renderer/, fallback: /^renderer: no WebGL/};
    if (!expected[renderer].test(drew)) throw new Error('asked for ' + renderer + ', the page says "' + drew + '"');
    console.log(r.line + ' [page, ' + drew.replace(/^renderer: /, '') + ', ' + ((Date.now() - started) / 1000).toFixed(1) + ' s]');
    if (!nativeProgram) return;

    const nativeShots = path.join(work, 'native-shots'), nativePictures = path.join(work, 'native-pictures');
    const data = path.join(work, 'native-data');
    fs.mkdirSync(data);
    execFileSync(nativeProgram, ['--headless', '--replay', path.join(root, 'replays', name), '--shots', nativeShots,
                                 '--data', data, '--seed', '1', '--pictures', nativePictures],
                 {stdio: ['ignore', 'ignore', 'pipe']});
    const shots = await page.evaluate(() => Module.shotNames());
    const native = fs.existsSync(nativeShots) ? fs.readdirSync(nativeShots).filter((n) => n.endsWith('.png')).sort() : [];
    if (JSON.stringify(native) !== JSON.stringify(shots))
      throw new Error('the page took shots ' + JSON.stringify(shots) + ', the native run ' + JSON.stringify(native));
    const readPageFile = async (file) => Buffer.from(await page.evaluate((f) => {
      const bytes = (Module.FS || FS).readFile(f);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }, file), 'base64');

    // Pairs of pictures (page, native) to hold to each other: the shots, then the downloads.
    const pairs = [];
    for (const shot of shots)
      pairs.push({what: 'shot ' + shot, name: shot, mine: Buffer.from(await page.evaluate((n) => Module.readShot(n), shot), 'base64'),
                  theirs: fs.readFileSync(path.join(nativeShots, shot)), note: (kShareNoteShots[name] || []).includes(shot)});

    // Every picture the native run saved a copy of came down as a download of the same name.
    const saved = fs.existsSync(nativePictures) ? fs.readdirSync(nativePictures).sort() : [];
    const sources = lines.map((l) => /^host: SharePicture (.+)$/.exec(l)).filter(Boolean).map((m) => m[1]);
    if (saved.length) {
      const end = Date.now() + 15000;
      while (finished.length < saved.length && Date.now() < end) await sleep(100);
      const got = fs.readdirSync(downloads).sort();
      if (JSON.stringify(got) !== JSON.stringify(saved))
        throw new Error('the page downloaded ' + JSON.stringify(got) + ', the native run saved ' + JSON.stringify(saved));
      for (const file of got) {
        const bytes = fs.readFileSync(path.join(downloads, file));
        const problem = pngProblem(bytes);
        if (problem) throw new Error('the download ' + file + ' is no valid PNG: ' + problem);
        const source = sources.find((src) => 'wedding-album-' + path.basename(src) === file);
        if (!source) throw new Error('the download ' + file + ' is of no picture the game shared (' + JSON.stringify(sources) + ')');
        if (!bytes.equals(await readPageFile(source))) throw new Error('the download ' + file + ' is not the bytes of ' + source);
        pairs.push({what: 'download ' + file, name: 'download-' + file, mine: bytes, theirs: fs.readFileSync(path.join(nativePictures, file))});
      }
      console.log(name + ': downloaded ' + got.join(', ') + ' (valid PNG, the album picture\'s bytes)');
    } else if (finished.length) {
      throw new Error('the page downloaded ' + finished.length + ' files; the native run saved none');
    }

    // The CPU path: the native bytes or nearly. WebGL: the renderer comparison's rule (shot_compare).
    const webgl = renderer === 'gles2';
    const differing = [];
    let nearly = 0;
    const toCompare = path.join(work, 'compare');
    for (const p of pairs) {
      if (p.note) {
        const cut = withoutShareNote(p.mine, p.theirs);
        if (cut.problem) {
          differing.push(p.what + ' (' + cut.problem + ')');
          continue;
        }
        console.log(name + ': ' + p.what + ': the note on the share is rows ' + cut.first + '-' + cut.last + '; the rest is compared');
        p.mine = cut.png;
      }
      if (p.mine.equals(p.theirs)) continue;
      if (webgl) {
        fs.mkdirSync(path.join(toCompare, 'page'), {recursive: true});
        fs.mkdirSync(path.join(toCompare, 'native'), {recursive: true});
        fs.writeFileSync(path.join(toCompare, 'page', p.name), p.mine);
        fs.writeFileSync(path.join(toCompare, 'native', p.name), p.theirs);
        continue;
      }
      const d = shotDifference(p.mine, p.theirs);
      const near = !d.sizes && d.max <= kShotTolerance.level && d.pixels <= d.total * kShotTolerance.share;
      console.log(name + ': ' + p.what + ': ' + (d.sizes || d.pixels + ' of ' + d.total + ' pixels differ, by at most ' + d.max) +
                  (near ? ' (within the tolerance)' : ''));
      if (near) ++nearly;
      else differing.push(p.what);
    }
    if (webgl && fs.existsSync(toCompare)) {
      if (!compareProgram) throw new Error('WebGL shots need --compare (shot_compare) to be held to the native run\'s');
      // The rule allows for the page's rasteriser's sub-pixel precision (SwiftShader's is 4 bits).
      const bits = await page.evaluate(() => {
        const gl = Module.canvas.getContext('webgl');
        return gl ? gl.getParameter(gl.SUBPIXEL_BITS) : 0;
      });
      try {
        const out = execFileSync(compareProgram, ['--subpixel-bits', String(bits || 8), path.join(toCompare, 'page'),
                                                  path.join(toCompare, 'native')], {encoding: 'utf8'});
        console.log(name + ': ' + out.trim().split('\n').pop() + ' (WebGL with ' + bits + ' sub-pixel bits)');
      } catch (e) {
        console.log(String(e.stdout || '').trim());
        differing.push('the renderer comparison');
      }
    }
    if (differing.length) throw new Error(name + ': ' + differing.join(', ') + ' differ from the native headless run\'s');
    console.log(name + ': ' + pairs.length + ' pictures held to the native headless run\'s' + (nearly ? ', ' + nearly + ' within the tolerance' : ''));
  } finally {
    if (process.env.BW_WEB_KEEP) console.log(name + ': the pictures compared are kept in ' + work);
    else fs.rmSync(work, {recursive: true, force: true});
  }
}

const server = await serve(site);
const base = 'http://127.0.0.1:' + server.address().port;
let failed = 0;
for (const c of cases) {
  const [kind, arg, mode] = c.split(':');
  if (!runners[kind]) {
    console.error('unknown case ' + c);
    failed++;
    continue;
  }
  try {
    await runners[kind](base, arg, mode);
  } catch (e) {
    console.error(c + ': FAILED: ' + (e && e.message ? e.message : e));
    failed++;
  }
}
server.close();
process.exit(failed ? 1 : 0);
