// Input to picture in the web page, measured in the page: from the input
// event (its timeStamp) to the canvas put of the first picture whose paddle
// stands where the input sent it. A finger on a phone (Pixel 5 emulated,
// the pointer set absolutely) beside the mouse on a desktop page (relative
// motion), in one run of the installed Chromium, headless; the machine's
// load beside the figures.
//
//   node bench/web_touch_latency.mjs [PAGE_DIR] [SAMPLES]
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import {
  canvasBox, dump, KnownDevices, launchBrowser, program, waitFor, waitReady,
} from '../tests/web/page_driver.mjs';
import { serve } from '../tests/web/serve.mjs';
import { screenPoint, sleep, tapAt, tapElement } from '../tests/web/touch_driver.mjs';

const args = process.argv.slice(2);
const pageDir = path.resolve(args[0] || 'build-web/page');
const samples = Number(args[1] || 100);
const kPaddleRow = 182;

// In the page before it loads: the times of the input events, and of every
// put of a picture with where its paddle is: the first pixel of the
// paddle's colour on its row, once that colour is known.
function probe(row) {
  const seen = { inputs: [], puts: [], colour: null };
  window.latencyProbe = seen;
  for (const kind of ['pointerrawupdate', 'pointermove', 'pointerdown'])
    window.addEventListener(kind, (e) => seen.inputs.push(e.timeStamp), { capture: true });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (picture, ...rest) {
    put.call(this, picture, ...rest);
    if (picture.width !== 320 || !seen.colour) return;
    const d = picture.data;
    let paddle = 0;
    while (paddle < 320 && ![0, 1, 2].every((k) => d[(row * 320 + paddle) * 4 + k] === seen.colour[k])) paddle++;
    seen.puts.push({ t: performance.now(), paddle });
  };
}

// The paddle's colour, from the canvas where the game says it is.
async function learnPaddle(page) {
  const x = Number((await dump(page)).get('paddleX')) + 15;
  await page.evaluate((x, y) => {
    const canvas = document.getElementById('screen');
    window.latencyProbe.colour = Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data);
  }, x, kPaddleRow);
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

// One sample: the input sent by move(x), timed from its event to the put
// that shows the paddle's left edge at x.
async function sample(page, x, move) {
  await page.evaluate(() => {
    window.latencyProbe.inputs.length = 0;
    window.latencyProbe.puts.length = 0;
  });
  await move(x);
  const end = Date.now() + 2000;
  for (;;) {
    const found = await page.evaluate((x) => {
      const seen = window.latencyProbe;
      if (seen.inputs.length === 0) return null;
      const sent = Math.min(...seen.inputs);
      const shown = seen.puts.find((p) => p.t >= sent && p.paddle === x);
      return shown ? shown.t - sent : null;
    }, x);
    if (found !== null) return found;
    if (Date.now() > end) throw new Error(`the paddle never showed at ${x}`);
    await sleep(5);
  }
}

async function measure(page, move) {
  const times = [];
  for (let i = 0; i < samples; i++) {
    const x = i % 2 === 0 ? 60 : 100;
    times.push(await sample(page, x, move));
    await sleep(30 + (i % 7) * 3);  // off the frame grid
  }
  times.sort((a, b) => a - b);
  return { p50: percentile(times, 50), p99: percentile(times, 99) };
}

const server = await serve(pageDir);
const { browser, close } = await launchBrowser({ width: 1024, height: 820 });
try {
  // The finger: the chain by taps, a finger held on the paddle's row.
  const phone = (await browser.pages())[0];
  await phone.emulate(KnownDevices['Pixel 5']);
  await phone.evaluateOnNewDocument(probe, kPaddleRow);
  await phone.goto(server.url);
  await waitReady(phone);
  await tapElement(phone, '#start');
  await waitFor(phone, 'the intro', program('start'));
  for (let end = Date.now() + 15000; !program('menu')(await dump(phone)) && Date.now() < end;) {
    await tapAt(phone, 160, 100);
    await sleep(300);
  }
  await tapAt(phone, 160, 54);
  await waitFor(phone, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
  await sleep(1500);
  await learnPaddle(phone);
  const start = await screenPoint(phone, 80, kPaddleRow);
  const finger = await phone.touchscreen.touchStart(start.x, start.y);
  const touch = await measure(phone, async (x) => {
    const at = await screenPoint(phone, x, kPaddleRow);
    await finger.move(at.x, at.y);
  });
  await finger.end();

  // The mouse: the same chain with keys and clicks, relative motion over the canvas.
  const desktop = await browser.newPage();
  await desktop.evaluateOnNewDocument(probe, kPaddleRow);
  await desktop.goto(server.url);
  await waitReady(desktop);
  await desktop.click('#start');
  await waitFor(desktop, 'the intro', program('start'));
  for (let end = Date.now() + 15000; !program('menu')(await dump(desktop)) && Date.now() < end;) {
    await desktop.keyboard.press('KeyX');
    await sleep(300);
  }
  const box = await canvasBox(desktop);
  let mouseX = box.x + box.width / 2;
  const mouseY = box.y + box.height / 2;
  await desktop.mouse.move(mouseX, mouseY);
  const bring = async (name, target) => {
    for (let tries = 0; tries < 10; tries++) {
      const now = Number((await dump(desktop)).get(name));
      if (now === target) return;
      mouseX += target - now;
      await desktop.mouse.move(mouseX, mouseY);
      await sleep(100);
    }
  };
  const values = await dump(desktop);
  await desktop.mouse.move(mouseX + 160 - Number(values.get('pointerX')), mouseY + 54 - Number(values.get('pointerY')));
  mouseX += 160 - Number(values.get('pointerX'));
  await sleep(200);
  await desktop.mouse.down();
  await desktop.mouse.up();
  await waitFor(desktop, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
  await sleep(1500);
  await bring('paddleX', 80);
  await learnPaddle(desktop);
  const mouse = await measure(desktop, async (x) => {
    const now = Number((await dump(desktop)).get('paddleX'));
    mouseX += x - now;
    await desktop.mouse.move(mouseX, mouseY);
  });

  const load = execFileSync('uptime', { encoding: 'utf8' }).trim().replace(/.*load average/, 'load average');
  console.log(`web input to picture (${samples} samples each; ${load}):`);
  console.log(`  touch  p50_ms=${touch.p50.toFixed(1)} p99_ms=${touch.p99.toFixed(1)}`);
  console.log(`  mouse  p50_ms=${mouse.p50.toFixed(1)} p99_ms=${mouse.p99.toFixed(1)}`);
  console.log(`  touch/mouse p50=${(touch.p50 / mouse.p50).toFixed(2)} p99=${(touch.p99 / mouse.p99).toFixed(2)}`);
} finally {
  await close();
  await server.close();
}
