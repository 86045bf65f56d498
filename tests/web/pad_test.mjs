// The page with a pad, in the installed Chromium, headless: the Gamepad
// API's navigator.getGamepads replaced in the page by a scripted pad of the
// standard mapping. B answers the intro, the stick and A pick NEW GAME, the
// stick moves the paddle, A launches, Start pauses and resumes, the pad
// pulled out and plugged in again, the arrow keys move the paddle, Back goes
// to the menu; in the editor the D-pad, A and X. A console error or a page
// error fails the run.
//
//   node pad_test.mjs PAGE_DIR OUTPUT_DIR
import fs from 'node:fs';
import path from 'node:path';

import { clickBar, dump, launchBrowser, program, Steps, waitFor, waitReady } from './page_driver.mjs';
import { serve } from './serve.mjs';

if (process.argv.length !== 4) {
  console.error('usage: node pad_test.mjs PAGE_DIR OUTPUT_DIR');
  process.exit(2);
}
const [pageDir, outputDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
fs.mkdirSync(outputDir, { recursive: true });

// In the page before its own scripts: pads that the test plugs in and works.
function scriptedPads() {
  const pads = [null, null, null, null];
  const announce = (type, pad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  // Buttons pressed for one read only: let go once a read has seen them.
  const oneRead = [];
  const read = () => {
    const seen = pads.map((pad) => pad && {
      ...pad, axes: pad.axes.slice(), buttons: pad.buttons.map((button) => ({ ...button })),
    });
    for (const { index, which } of oneRead.splice(0))
      if (pads[index]) pads[index].buttons[which] = { pressed: false, touched: false, value: 0 };
    return seen;
  };
  Object.defineProperty(navigator, 'getGamepads', { value: read, configurable: true });
  window.testPad = {
    plugIn(index = 0) {
      pads[index] = {
        id: 'Test pad (STANDARD GAMEPAD)', index, connected: true, mapping: 'standard', timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      };
      announce('gamepadconnected', pads[index]);
    },
    unplug(index = 0) {
      const pad = pads[index];
      pads[index] = null;
      pad.connected = false;
      announce('gamepaddisconnected', pad);
    },
    button(which, down, index = 0) {
      pads[index].buttons[which] = { pressed: down, touched: down, value: down ? 1 : 0 };
    },
    tapOnce(which, index = 0) {
      pads[index].buttons[which] = { pressed: true, touched: true, value: 1 };
      oneRead.push({ index, which });
    },
    stick(x, y, index = 0) {
      pads[index].axes[0] = x;
      pads[index].axes[1] = y;
    },
  };
}

// The standard mapping's buttons.
const A = 0, B = 1, X = 2, BACK = 8, START = 9, DOWN = 13, RIGHT = 15;

const problems = [];
const steps = new Steps(problems);
const step = (name, body) => steps.step(name, body);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const server = await serve(pageDir);
const { browser, close } = await launchBrowser({ width: 1024, height: 820 });

try {
  const page = (await browser.pages())[0];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(scriptedPads);
  const shoot = (name) => page.screenshot({ path: path.join(outputDir, `${name}.png`) });
  const pad = {
    plugIn: () => page.evaluate(() => window.testPad.plugIn()),
    unplug: () => page.evaluate(() => window.testPad.unplug()),
    button: (which, down) => page.evaluate((w, d) => window.testPad.button(w, d), which, down),
    stick: (x, y) => page.evaluate((sx, sy) => window.testPad.stick(sx, sy), x, y),
    // Seen by one read of the pads only: the shortest press there is.
    tapOnce: (which) => page.evaluate((w) => window.testPad.tapOnce(w), which),
    // Held long enough for a wait of the program to read it.
    tap: async (which) => {
      await pad.button(which, true);
      await sleep(120);
      await pad.button(which, false);
    },
  };
  const padLine = () => page.$eval('#pads', (line) => (line.hidden ? '' : line.textContent));
  // How long (ms) until test holds, from now.
  const timed = async (what, test) => {
    const start = Date.now();
    await waitFor(page, what, test);
    return Date.now() - start;
  };

  await step('the bar asks for a press on a pad, which then is there', async () => {
    await page.goto(server.url);
    await waitReady(page);
    await page.click('#start');
    await waitFor(page, 'the intro', program('start'));
    await page.waitForFunction(() => !document.getElementById('pads').hidden);
    const asking = await padLine();
    if (asking !== 'Pads: press a button on your pad') throw new Error(`the bar says "${asking}"`);
    await pad.plugIn();
    const named = await padLine();
    if (named !== 'Pad: Test pad (STANDARD GAMEPAD)') throw new Error(`the bar says "${named}"`);
  });

  await step('B answers the intro', async () => {
    const end = Date.now() + 20000;
    while (!program('menu')(await dump(page))) {
      if (Date.now() > end) throw new Error('no menu');
      await pad.tap(B);
      await sleep(300);
    }
  });

  await step('the stick and A pick NEW GAME', async () => {
    await pad.stick(0, -0.6);
    await waitFor(page, 'NEW GAME under the pointer', (v) => v.get('hoveredItem') === '1');
    await pad.stick(0, 0);
    await shoot('pad-01-menu');
    await pad.tap(A);
    await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
  });

  await step('a full tilt takes the paddle to the right end in about a quarter second', async () => {
    await pad.stick(1, 0);
    const ms = await timed('the paddle at the right end', (v) => v.get('paddleX') === '168');
    await pad.stick(0, 0);
    // From x 80: 88 pixels at 320 a second, 275 ms, and the page's polling on top.
    if (ms < 150 || ms > 1000) throw new Error(`it took ${ms} ms`);
    await shoot('pad-02-paddle-right');
  });

  await step('A launches the ball', async () => {
    await pad.tap(A);
    await waitFor(page, 'the ball launched', (v) => v.get('ballLaunched') === '1');
  });

  await step('Start pauses and resumes', async () => {
    await pad.tap(START);
    await sleep(300);
    const held = await dump(page);
    await sleep(600);
    const still = await dump(page);
    for (const name of ['ballX', 'ballY', 'paddleX'])
      if (still.get(name) !== held.get(name)) throw new Error(`${name} moved while paused`);
    await shoot('pad-03-paused');
    await pad.tap(START);
    await waitFor(page, 'the ball moving', (v) => v.get('ballY') !== still.get('ballY'));
  });

  await step('the pad pulled out and plugged in again', async () => {
    await pad.unplug();
    if ((await padLine()) !== 'Pads: press a button on your pad') throw new Error('the bar still names the pad');
    await sleep(200);
    await pad.plugIn();
    await pad.stick(-1, 0);
    await waitFor(page, 'the paddle at the left end', (v) => v.get('paddleX') === '6');
    await pad.stick(0, 0);
  });

  await step('the right arrow held moves the paddle to the right end', async () => {
    await page.keyboard.down('ArrowRight');
    const ms = await timed('the paddle at the right end', (v) => v.get('paddleX') === '168');
    await page.keyboard.up('ArrowRight');
    if (ms > 2000) throw new Error(`it took ${ms} ms`);
  });

  await step('Back goes to the menu', async () => {
    await pad.tap(BACK);
    await waitFor(page, 'the menu', program('menu'));
  });

  await step('the D-pad, A and X in the editor', async () => {
    await clickBar(page, '#editor');
    await waitFor(page, 'the editor asking to load', program('voledit'));
    await page.keyboard.type('n');
    await waitFor(page, 'the empty grid', (v) => v.has('row1'));
    // The cursor moves every pass of the editor while a key is held: a press
    // seen once moves it one cell.
    await pad.tapOnce(RIGHT);
    await waitFor(page, 'column 2', (v) => v.get('cursorColumn') === '2');
    await pad.tapOnce(DOWN);
    await waitFor(page, 'row 2', (v) => v.get('cursorRow') === '2');
    await pad.tapOnce(A);
    await waitFor(page, 'a brick placed', (v) => v.get('row2').startsWith('0 1 '));
    await pad.tapOnce(X);
    await waitFor(page, 'the palette', (v) => v.get('paletteMode') === '1');
    await pad.tapOnce(DOWN);
    await waitFor(page, 'the next brick', (v) => v.get('selectedKind') === '2');
    await pad.tapOnce(X);
    await waitFor(page, 'the grid again', (v) => v.get('paletteMode') === '0');
    await sleep(200);
    const values = await dump(page);
    if (values.get('cursorColumn') !== '2' || values.get('cursorRow') !== '2' ||
        values.get('selectedKind') !== '2')
      throw new Error('a press moved the cursor or the choice more than one step');
    await shoot('pad-04-editor');
  });
} finally {
  await close();
  await server.close();
}

steps.finish();
