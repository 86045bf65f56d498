// Figures of the web page in Chromium: the download gzipped, the time from
// loading the page to its first picture, and the CPU of the whole browser
// (every process of its tree) while a game is played the way
// bench/game_play_hook.sh plays it in the window, and on a still screen (the
// first instruction page). For scale, the same play on a bare page whose
// only work is a 320x200 canvas shown at 640x480 and changed at every
// animation frame: what this browser costs for a moving picture at all.
//
//   node bench/web_figures.mjs [PAGE_DIR] [--headed] [--play-secs S]
//
// --headed shows the browser on $DISPLAY (an Xvfb) instead of headless, and
// plays through xdotool, as the window is played; headless, the moves go
// through the browser's debugging protocol.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  canvasBox, dump, launchBrowser, Mouse, pressUntil, program, status, waitFor, waitReady,
} from '../tests/web/page_driver.mjs';
import { serve } from '../tests/web/serve.mjs';

const args = process.argv.slice(2);
const headed = args.includes('--headed');
const secsAt = args.indexOf('--play-secs');
const playSecs = secsAt >= 0 ? Number(args[secsAt + 1]) : 20;
const pageDir = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--play-secs') ||
                             'build-web/page');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function gzippedBytes() {
  let total = 0;
  for (const file of fs.readdirSync(pageDir))
    total += zlib.gzipSync(fs.readFileSync(path.join(pageDir, file)), { level: 9 }).length;
  return total;
}

// utime + stime in clock ticks of pid and every process below it, by
// Chromium's kind of process (renderer, gpu-process, utility, browser).
function treeTicks(pid) {
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      const kind = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      stats.set(Number(entry), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        kind: kind ? kind[1] : 'browser',
      });
    } catch (error) {
      // gone meanwhile
    }
  }
  const ticks = new Map();
  const below = [pid];
  while (below.length > 0) {
    const at = below.pop();
    const stat = stats.get(at);
    if (stat) ticks.set(stat.kind, (ticks.get(stat.kind) ?? 0) + stat.ticks);
    for (const [child, other] of stats) if (other.parent === at) below.push(child);
  }
  return ticks;
}

const sum = (ticks) => [...ticks.values()].reduce((a, b) => a + b, 0);

const kBareCanvas = `<body style="margin:0;background:#000">
<canvas width="320" height="200" style="width:640px;height:480px;image-rendering:pixelated"></canvas>
<script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false });
const picture = context.createImageData(320, 200);
let n = 0;
(function frame() {
  for (let i = 0; i < picture.data.length; i += 4) picture.data[i + 3] = 255;
  picture.data[(n++ * 4) % picture.data.length] = n & 255;
  context.putImageData(picture, 0, 0);
  requestAnimationFrame(frame);
})();
</script></body>`;

// Plays for playSecs; the browser's CPU in per cent of a core, by kind of process.
async function playAndMeasure(pid, moves) {
  const before = treeTicks(pid);
  const t0 = Date.now();
  while (Date.now() - t0 < playSecs * 1000) {
    await moves.by(20);
    await sleep(100);
    await moves.by(-20);
    await sleep(100);
    await moves.click();
  }
  const seconds = (Date.now() - t0) / 1000;
  const after = treeTicks(pid);
  const percent = (ticks) => ((ticks / kTicksPerSecond / seconds) * 100).toFixed(1);
  return {
    seconds,
    total: percent(sum(after) - sum(before)),
    parts: [...after].map(([kind, ticks]) => `${kind}=${percent(ticks - (before.get(kind) ?? 0))}`),
  };
}

const kTicksPerSecond = 100;  // USER_HZ on Linux
const server = await serve(pageDir);
// The canvas at 640x480, as the window at VOLTRANE_SCALE=2.
const { browser, close } = await launchBrowser({ width: 640, height: 520, headless: !headed });
try {
  const page = (await browser.pages())[0];
  await page.goto(server.url);
  await waitReady(page);
  await page.click('#start');
  const started = await waitFor(page, 'the first picture', (v, s) => s.framesDrawn > 0).then(() => status(page));
  const box = await canvasBox(page);
  const mouse = new Mouse(page, box);
  await pressUntil(page, () => page.keyboard.press('KeyX'), 'the menu', program('menu'));
  await mouse.enter();
  await mouse.bring('pointerX', 'pointerY', 160, 54);
  await mouse.click();
  await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
  await sleep(500);
  await mouse.click();

  const xdotool = (...words) => execFileSync('xdotool', words);
  const moves = headed
    ? { by: async (dx) => xdotool('mousemove_relative', '--', String(dx), '0'),
        click: async () => { xdotool('mousedown', '1'); await sleep(50); xdotool('mouseup', '1'); } }
    : { by: (dx) => mouse.moveBy(dx, 0), click: () => mouse.click() };
  if (headed) {
    // The page's place on the X screen: below the browser's own bars.
    const at = await page.evaluate(() => ({
      x: window.screenX + (window.outerWidth - window.innerWidth) / 2,
      y: window.screenY + window.outerHeight - window.innerHeight,
    }));
    xdotool('mousemove', String(Math.round(at.x + mouse.x)), String(Math.round(at.y + mouse.y)));
  }

  const pid = browser.process().pid;
  const framesBefore = (await status(page)).framesDrawn;
  const waitCounts = async () => {
    const values = await dump(page);
    return [Number(values.get('hostWaits')), Number(values.get('hostLateWaits'))];
  };
  const [waitsBefore, lateBefore] = await waitCounts();
  const play = await playAndMeasure(pid, moves);
  const seconds = play.seconds;
  const frames = ((await status(page)).framesDrawn - framesBefore) / seconds;
  // The page keeps the pace when no wait ends a whole frame tick late.
  const [waitsAfter, lateAfter] = await waitCounts();
  const waits = (waitsAfter - waitsBefore) / seconds;
  const late = (100 * (lateAfter - lateBefore)) / Math.max(1, waitsAfter - waitsBefore);

  // A still screen of a running program: the first instruction page.
  await pressUntil(page, () => page.keyboard.press('Escape'), 'the menu', program('menu'));
  await mouse.bring('pointerX', 'pointerY', 160, 74);
  await mouse.click();
  await sleep(2000);
  const stillBefore = sum(treeTicks(pid));
  const stillStart = Date.now();
  await sleep(10000);
  const still = ((sum(treeTicks(pid)) - stillBefore) / kTicksPerSecond / ((Date.now() - stillStart) / 1000)) * 100;

  await pressUntil(page, () => page.keyboard.press('Escape'), 'the menu', program('menu'));
  await page.setContent(kBareCanvas);
  await sleep(1000);
  const bare = await playAndMeasure(pid, moves);
  console.log(`web${headed ? ' (headed)' : ''}: download_gzip_kb=${(gzippedBytes() / 1024).toFixed(0)} ` +
              `load_to_ready_ms=${started.readyAt.toFixed(0)} ` +
              `load_to_first_picture_ms=${started.firstPictureAt.toFixed(0)} ` +
              `play_cpu_pct=${play.total} pictures_per_s=${frames.toFixed(0)} waits_per_s=${waits.toFixed(0)} ` +
              `late_waits_pct=${late.toFixed(1)} ` +
              `play_secs=${seconds.toFixed(0)} (${play.parts.join(' ')}) still_cpu_pct=${still.toFixed(1)} ` +
              `bare_canvas_play_cpu_pct=${bare.total} (${bare.parts.join(' ')})`);
} finally {
  await close();
  await server.close();
}
