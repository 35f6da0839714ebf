// The browser build in headless Chromium: the whole story autoplayed through the page in each
// language and on both device kinds, with the headless story test's trace checks; pictures of
// the menu, the room, the quiz and the video; the page filling the window of a phone held
// upright and then sideways; the saved store still there after the browser was closed.
//
//   node --test tests/web/kamar_web.test.mjs   with KAMAR_WEB_SITE=build-web/site (web.sh --test)
//
// The story runs with a fixed step of 1/30 s and frames back to back, so it plays faster than
// real time; the last test plays at the display's pace and says the frames per second it got.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { brightness, decodePng, difference, launch, play, serve, storeSynced, storyCheck } from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.KAMAR_WEB_SITE || path.join(repo, 'build-web/site'));
const shots = path.resolve(process.env.KAMAR_WEB_SHOTS || path.join(repo, 'build-web/shots'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kamar-web-'));
const jobs = Number(process.env.KAMAR_WEB_JOBS || Math.max(1, Math.min(3, Math.floor(os.cpus().length / 2))));

const desktop = { width: 960, height: 540 };
const phoneUpright = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const phoneSideways = { ...phoneUpright, width: 844, height: 390, isLandscape: true };

// Where the pictures are taken: a trace line of that moment, and how long after it (game time).
const moments = [
  { name: 'menu', match: '"scene":"scene_menu_utama"', delay: 0.9 },
  { name: 'room', match: '"obj":"Panel_dialog","value":true', nth: 2, delay: 1.5 },
  { name: 'quiz', match: '"obj":"Panel_pilihan_jawaban","value":true', delay: 1.0 },
  { name: 'video', match: '"op":"play","clip":"videoPlayer"', delay: 5.2 },
  { name: 'closing', match: '"obj":"Panel_game_over_pesan","value":true', delay: 2.5 },
];

const stories = [
  { lang: 0, answers: 'CABAA', device: 'desktop', viewport: desktop, look: 'desktop' },
  // No device in the address: a phone's coarse pointer makes it a handheld.
  { lang: 1, answers: 'ABCBC', device: 'handheld', viewport: phoneUpright, look: 'phone', turn: true, given: false },
  { lang: 2, answers: 'ABCAA', device: 'desktop', viewport: { width: 640, height: 360 } },
];

let server;
const profiles = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'kamar.wasm')), `no site in ${site}: run ./web.sh --build-only`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
});

after(() => {
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The canvas covers the window, and draws at the window's size in device pixels.
async function fillsWindow(page, viewport) {
  const dpr = viewport.deviceScaleFactor || 1;
  await page.waitForFunction(
    (w, h) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return r.width === w && r.height === h && c.width === Math.round(w * window.devicePixelRatio) &&
        c.height === Math.round(h * window.devicePixelRatio);
    },
    { timeout: 5000 }, viewport.width, viewport.height);
  assert.equal(await page.evaluate(() => window.devicePixelRatio), dpr);
}

describe('the whole story in the browser', { concurrency: jobs }, () => {
  for (const s of stories) {
    const name = `${['English', 'Indonesian', 'Portuguese'][s.lang]}, answers ${s.answers}, ${s.device}`;
    test(name, { timeout: 1800000 }, async () => {
      const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
      profiles[s.lang] = profile;
      const browser = await launch(profile);
      const pictures = {};
      let viewport = s.viewport;
      try {
        const query = `autoplay&fixed-step&fps=30&trace&lang=${s.lang}&answers=${s.answers}&seed=7` +
          (s.given === false ? '' : `&device=${s.device}`);
        const run = await play(browser, server.url, query, {
          viewport,
          moments: s.look ? moments : [],
          atMoment: async (moment, page) => {
            if (moment === 'menu') {
              await fillsWindow(page, viewport);
              assert.equal(await page.title(), 'Kamar');
              const icon = await page.$eval('link[rel=icon]', (l) => fetch(l.href).then((r) => r.headers.get('content-type')));
              assert.equal(icon, 'image/png');
            }
            const file = path.join(shots, `${s.look}_${moment}.png`);
            pictures[moment] = decodePng(await page.screenshot({ path: file }));
            if (moment === 'video' && s.turn) {
              // Turned sideways: the canvas follows, and the rest is seen that way.
              viewport = phoneSideways;
              await page.setViewport(viewport);
              await fillsWindow(page, viewport);
            }
          },
        });
        assert.equal(run.status, 0, `the program ended with ${run.status}:\n${run.other.slice(-20).join('\n')}`);
        assert.deepEqual(run.other.filter((l) => /error/i.test(l)), [], 'errors on the console');
        assert.match(storyCheck(repo, run.trace, s.lang, s.answers, s.device, scratch), /^ok/);
        await storeSynced(run.page);

        if (s.look) {
          const [w, h, dpr] = [s.viewport.width, s.viewport.height, s.viewport.deviceScaleFactor || 1];
          for (const m of ['menu', 'room', 'quiz', 'video']) {
            assert.ok(pictures[m], `no picture of the ${m}`);
            assert.deepEqual([pictures[m].width, pictures[m].height], [w * dpr, h * dpr], m);
          }
          const look = Object.fromEntries(Object.entries(pictures).map(([k, v]) => [k, brightness(v)]));
          // The menu's title and buttons; the quiz panel's words; a picture in the room, not a
          // flat colour; the video is not the room.
          assert.ok(look.menu.lit > 0.004 && look.menu.spread > 12, `menu ${JSON.stringify(look.menu)}`);
          assert.ok(look.quiz.lit > 0.002 && look.quiz.spread > 8, `quiz ${JSON.stringify(look.quiz)}`);
          assert.ok(look.room.spread > 4, `room ${JSON.stringify(look.room)}`);
          assert.ok(difference(pictures.video, pictures.room) > 6, 'the video looks like the room');
          assert.ok(look.video.spread > 3, `video ${JSON.stringify(look.video)}`);
          if (s.turn) {
            const closing = pictures.closing;
            assert.deepEqual([closing.width, closing.height], [phoneSideways.width * 2, phoneSideways.height * 2]);
            assert.ok(brightness(closing).lit > 0.002, 'the closing message on the sideways phone');
          }
        }
      } finally {
        await browser.close();
      }
    });
  }
});

test('the saved store survives closing the browser, and a damaged one is kept aside; frames per second at the display\'s pace', { timeout: 120000 }, async (t) => {
  const profile = profiles[0];
  assert.ok(profile, 'the English story ran first');
  const browser = await launch(profile);
  try {
    // A finished game starts on the finished menu: the photo, no toys, the rating prompt.
    const run = await play(browser, server.url, 'trace&max-seconds=8&device=desktop&seed=3', { viewport: desktop });
    assert.equal(run.status, 0, run.other.slice(-20).join('\n'));
    for (const want of ['"ev":"active","obj":"plane_isinya_foto","value":true',
      '"ev":"active","obj":"boneka_beruang","value":false', '"ev":"active","obj":"Panel_minta_rating","value":true']) {
      assert.ok(run.trace.some((l) => l.includes(want)), `no ${want} after the restart`);
    }
    assert.ok(!run.other.some((l) => /saved store/.test(l)), run.other.join('\n'));
    const last = JSON.parse(run.trace[run.trace.length - 1]);
    t.diagnostic(`menu at 960x540: ${(last.f / last.t).toFixed(1)} frames per second over ${last.t.toFixed(1)} s`);
    // Damaged in the browser's storage: the next start keeps it aside and begins afresh.
    await run.page.evaluate(() => {
      const bytes = new Uint8Array(8192);
      for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 7919) % 251;
      window.FS.writeFile('/kamar-store/kamar.sqlite', bytes);
      for (const f of ['/kamar-store/kamar.sqlite-wal', '/kamar-store/kamar.sqlite-shm']) {
        try { window.FS.unlink(f); } catch (e) { /* not there */ }
      }
      window.Module.kamarFilesWritten();
    });
    await storeSynced(run.page);
    await run.page.close();
    const damaged = await play(browser, server.url, 'trace&max-seconds=2&device=desktop', { viewport: desktop });
    assert.equal(damaged.status, 0, damaged.other.slice(-20).join('\n'));
    assert.ok(damaged.other.some((l) => /saved store: .*damaged/.test(l)), damaged.other.join('\n'));
    assert.ok(damaged.trace.some((l) => l.includes('"ev":"store","key":"sudah_tamat","value":0')), 'no fresh store');
    await storeSynced(damaged.page);
    const files = await damaged.page.evaluate(() => window.FS.readdir('/kamar-store'));
    assert.ok(files.some((f) => /^kamar\.sqlite\.damaged-/.test(f)), files.join(' '));
    await damaged.page.close();
    const room = await play(browser, server.url, 'trace&max-seconds=12&device=desktop&seed=3&scene=scene_game_utama',
      { viewport: desktop });
    assert.equal(room.status, 0, room.other.slice(-20).join('\n'));
    const end = JSON.parse(room.trace[room.trace.length - 1]);
    t.diagnostic(`room at 960x540: ${(end.f / end.t).toFixed(1)} frames per second over ${end.t.toFixed(1)} s`);
  } finally {
    await browser.close();
  }
});
