// Input to picture in the web page, measured in the page: from a pointer
// motion's event (its timeStamp) to the first picture put on the canvas
// after it, in the game before the launch, where only the paddle moves.
// Prints p50, p90, p99 and the worst, with the machine's load.
//
//   node bench/web_latency.mjs [PAGE_DIR] [SAMPLES]
import os from 'node:os';
import path from 'node:path';

import {
  canvasBox, launchBrowser, Mouse, pressUntil, program, status, waitFor, waitReady,
} from '../tests/web/page_driver.mjs';
import { serve } from '../tests/web/serve.mjs';

const args = process.argv.slice(2);
const pageDir = path.resolve(args[0] || 'build-web/page');
const samples = Number(args[1] || 40);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

const server = await serve(pageDir);
const { browser, close } = await launchBrowser({ width: 640, height: 520 });
try {
  const page = (await browser.pages())[0];
  await page.goto(server.url);
  await waitReady(page);
  await page.click('#start');
  await waitFor(page, 'the first picture', (v, s) => s.framesDrawn > 0);
  const mouse = new Mouse(page, await canvasBox(page));
  await pressUntil(page, () => page.keyboard.press('KeyX'), 'the menu', program('menu'));
  await mouse.enter();
  await mouse.bring('pointerX', 'pointerY', 160, 54);
  await mouse.click();
  await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
  await sleep(1500);  // the level's fade in

  // Every picture the page puts, and every motion it is sent, by the page's clock.
  await page.evaluate(() => {
    window.latency = { puts: [], moves: [] };
    const put = Module.page.putPicture.bind(Module.page);
    Module.page.putPicture = (...a) => { window.latency.puts.push(performance.now()); return put(...a); };
    document.addEventListener('mousemove', (e) => window.latency.moves.push(e.timeStamp), true);
  });
  for (let i = 0; i < samples; i++) {
    await sleep(150 + Math.random() * 100);
    await mouse.moveBy(i % 2 === 0 ? 8 : -8, 0);
  }
  await sleep(300);
  const { puts, moves } = await page.evaluate(() => window.latency);
  const times = [];
  for (const at of moves) {
    const shown = puts.find((t) => t >= at);
    if (shown !== undefined) times.push(shown - at);
  }
  times.sort((a, b) => a - b);
  const load = os.loadavg().map((l) => l.toFixed(2)).join(', ');
  const ms = (v) => (v === undefined ? 'na' : v.toFixed(2));
  console.log(`load average ${load}, ${os.cpus().length} cores`);
  console.log(`web move: samples=${times.length} p50=${ms(percentile(times, 0.5))} ` +
              `p90=${ms(percentile(times, 0.9))} p99=${ms(percentile(times, 0.99))} ` +
              `max=${ms(times[times.length - 1])} missed=${moves.length - times.length} ` +
              `frames=${(await status(page)).framesDrawn}`);
} finally {
  await close();
  await server.close();
}
