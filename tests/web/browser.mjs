// What the browser tests share: the site served on 127.0.0.1, headless Chromium, one play of the
// game through its page (the tap to start, the trace from the console, pauses for screenshots),
// and the numbers of a screenshot.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves `site` on a free port of 127.0.0.1; resolves to { url, close }.
export async function serve(site) {
  const server = http.createServer((req, res) => {
    let p = path.join(site, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (p.endsWith(path.sep)) p += 'index.html';
    fs.readFile(p, (err, body) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(p)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The browser: KAMAR_CHROMIUM, or chromium on PATH.
export function chromiumPath() {
  if (process.env.KAMAR_CHROMIUM) return process.env.KAMAR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium on PATH (or set KAMAR_CHROMIUM)');
}

// Headless Chromium with WebGL 2 on the CPU (SwiftShader), keeping its profile (and so the
// page's IndexedDB) in `profile`.
export function launch(profile) {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Pauses the game's frames at the first trace line that `match`es (its `nth` time), `delay`
// seconds of game time later. Runs in the page before its own script.
function pauser(moments) {
  const log = console.log.bind(console);
  let at = 0, seen = 0, due = null;
  console.log = (...a) => {
    log(...a);
    const line = a[0];
    if (typeof line !== 'string' || !line.startsWith('TRACE ') || at >= moments.length) return;
    const m = moments[at];
    const t = Number((/"t":([0-9.]+)/.exec(line) || [0, 0])[1]);
    if (due === null && line.includes(m.match) && ++seen >= (m.nth || 1)) due = t + (m.delay || 0);
    if (due !== null && t >= due) {
      window.Module.pauseMainLoop();  // after this frame is drawn
      at++;
      seen = 0;
      due = null;
      log('kamar-test: paused at ' + m.name);
    }
  };
}

// Plays the page once with `query`, tapping to start. `moments` ({name, match, nth, delay}) are
// paused at in order and handed to `atMoment(name, page)` (a screenshot, say) before the game
// goes on. Resolves when the program exits, or after `seconds` (status null), with its trace
// lines and status.
export async function play(browser, url, query, { viewport, moments = [], atMoment, seconds = 1500 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(pauser, moments);
  const trace = [];
  const other = [];
  let exited, pausedAt;
  const exit = new Promise((resolve) => (exited = resolve));
  const pauses = [];
  page.on('console', (msg) => {
    const text = msg.text();
    if (text.startsWith('TRACE ')) trace.push(text.slice(6));
    else other.push(text);
    const p = /^kamar-test: paused at (.+)$/.exec(text);
    if (p) pauses.push(p[1]);
    const e = /^kamar: exited with status (\d+)$/.exec(text);
    if (e) exited(Number(e[1]));
  });
  page.on('pageerror', (err) => other.push('page error: ' + err.message));
  await page.goto(url + 'index.html?' + query);
  await page.waitForSelector('#start:not([hidden])', { timeout: 120000 });
  const started = Date.now();
  await page.click('#start');
  let status = null;
  const deadline = started + seconds * 1000;
  let done = false;
  exit.then((s) => {
    status = s;
    done = true;
  });
  while (!done && Date.now() < deadline) {
    if (pauses.length) {
      pausedAt = pauses.shift();
      if (atMoment) await atMoment(pausedAt, page);
      await page.evaluate(() => window.Module.resumeMainLoop());
    }
    await sleep(50);
  }
  return { page, trace, other, status, wallSeconds: (Date.now() - started) / 1000 };
}

// The store is copied to IndexedDB after each write; waits for the last copy to finish.
export async function storeSynced(page) {
  await page.waitForFunction(() => {
    const s = window.Module && window.Module.kamarSyncState && window.Module.kamarSyncState();
    return s && !s.running && s.done > 0;
  }, { timeout: 20000 });
}

// Runs the headless story test's checker on a trace (tests/scripts/story_check.py).
export function storyCheck(repo, trace, lang, answers, device, scratch) {
  const file = path.join(scratch, `trace-${lang}-${answers}-${device}.jsonl`);
  fs.writeFileSync(file, trace.join('\n') + '\n');
  try {
    return execFileSync('/usr/bin/python3', [path.join(repo, 'tests/scripts/story_check.py'), file,
      path.join(repo, 'assets/text'), String(lang), answers, device], { encoding: 'utf8' });
  } catch (err) {
    throw new Error(`story check of ${file}:\n${err.stdout || ''}${err.stderr || ''}`);
  }
}

// Width, height and RGB bytes of a PNG as Chromium writes them (8 bits, RGB or RGBA).
export function decodePng(buf) {
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const kind = buf.toString('latin1', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit, not interlaced');
      type = data[9];
    } else if (kind === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const channels = { 2: 3, 6: 4 }[type];
  if (!channels) throw new Error('only RGB or RGBA');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + x] = v & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; i++) px.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { width, height, rgb };
}

// Mean and spread of the brightness, and the share of pixels brighter than `bright`.
export function brightness(img, bright = 180) {
  let sum = 0, sq = 0, lit = 0;
  const n = img.width * img.height;
  for (let i = 0; i < n; i++) {
    const v = (img.rgb[i * 3] + img.rgb[i * 3 + 1] + img.rgb[i * 3 + 2]) / 3;
    sum += v;
    sq += v * v;
    if (v > bright) lit++;
  }
  const mean = sum / n;
  return { mean, spread: Math.sqrt(Math.max(0, sq / n - mean * mean)), lit: lit / n };
}

// Mean difference per channel of two pictures of the same size.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 255;
  let sum = 0;
  for (let i = 0; i < a.rgb.length; i++) sum += Math.abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.length;
}
