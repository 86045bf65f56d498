// The web page in the installed Chromium, headless, as a player uses it:
// the intro, the menu, a game with the mouse, back to the menu, the editor,
// a reload, the level just made in the game. A console error, a page error
// or a file the server did not have fails the run.
//
//   node browser_test.mjs PAGE_DIR NATIVE_GAME_DIR OUTPUT_DIR
//
// NATIVE_GAME_DIR holds the native programs, whose headless shot of the
// first instruction page the canvas must equal pixel for pixel (the game's
// first frame would do as well but for its stars, which follow the time of
// day). Screenshots of every step land in OUTPUT_DIR.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  canvasBox, clickBar, dump, kStepTimeout, launchBrowser, Mouse, pressUntil, program, Steps, waitFor,
  waitReady,
} from './page_driver.mjs';
import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node browser_test.mjs PAGE_DIR NATIVE_GAME_DIR OUTPUT_DIR');
  process.exit(2);
}
const [pageDir, nativeGameDir, outputDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
fs.mkdirSync(outputDir, { recursive: true });

// --- The headless host's picture of the same moment --------------------------

function headlessShot(name, script, file, settings = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-shot-'));
  try {
    fs.writeFileSync(path.join(folder, 'script.txt'), script);
    const run = spawnSync(path.join(nativeGameDir, 'ROUTINES', name), [], {
      cwd: folder,
      env: { ...process.env, VOLTRANE_HOST: 'headless', VOLTRANE_SCRIPT: path.join(folder, 'script.txt'), ...settings },
      encoding: 'utf8',
    });
    if (run.status !== 0) throw new Error(`the headless ${name} ended with ${run.status}: ${run.error || run.stderr}`);
    return decodePng(fs.readFileSync(path.join(folder, file)));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

async function stillCanvas(page) {
  let before = await canvasPixels(page);
  for (let tries = 0; tries < 20; tries++) {
    await new Promise((resolve) => setTimeout(resolve, 150));
    const now = await canvasPixels(page);
    if (now.rgba.every((v, i) => v === before.rgba[i])) return now;
    before = now;
  }
  throw new Error('the canvas does not keep still');
}

function differingPixels(canvas, shot) {
  if (canvas.width !== shot.width || canvas.height !== shot.height)
    return `the canvas is ${canvas.width}x${canvas.height}, the shot ${shot.width}x${shot.height}`;
  let count = 0;
  let first = -1;
  for (let i = 0; i < shot.width * shot.height; i++) {
    const same = [0, 1, 2].every((k) => canvas.rgba[i * 4 + k] === shot.rgb[i * 3 + k]) &&
                 canvas.rgba[i * 4 + 3] === 255;
    if (!same) {
      count++;
      if (first < 0) first = i;
    }
  }
  if (count === 0) return '';
  return `${count} pixels differ, the first at ${first % shot.width}, ${Math.floor(first / shot.width)}`;
}

// --- The run ------------------------------------------------------------------

const problems = [];  // console errors, page errors, files not served
function watch(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
  });
}

const steps = new Steps(problems);
const step = (name, body) => steps.step(name, body);

const server = await serve(pageDir, { missing: ['/broken/voltrane.data'] });
const { browser, close } = await launchBrowser({ width: 1024, height: 820 });

try {
  const page = (await browser.pages())[0];
  watch(page);
  const shoot = (name) => page.screenshot({ path: path.join(outputDir, `${name}.png`) });
  let mouse = null;

  await step('the page loads and offers to play', async () => {
    await page.goto(server.url);
    await waitReady(page);
    const text = await page.$eval('#start', (button) => (button.hidden ? '' : button.textContent));
    if (text !== 'Click to play') throw new Error(`the start button says "${text}"`);
    await shoot('01-click-to-play');
  });

  await step('a click plays the intro with its sound', async () => {
    await page.click('#start');
    await waitFor(page, 'the intro on the canvas', (v, s) =>
      program('start')(v) && s.framesDrawn > 0 && s.samplesPulled > 22050 && s.audio === 'running');
    const box = await canvasBox(page);
    if (Math.abs(box.width / box.height - 4 / 3) > 0.01) throw new Error(`the canvas shows at ${box.width}x${box.height}`);
    mouse = new Mouse(page, box);
    await shoot('02-intro');
  });

  await step('a key goes on to the menu', async () => {
    await pressUntil(page, () => page.keyboard.press('KeyX'), 'the menu', program('menu'));
    await mouse.enter();
    await shoot('03-menu');
  });

  await step("the instruction page equals the headless host's", async () => {
    await mouse.bring('pointerX', 'pointerY', 160, 74);
    await waitFor(page, 'INSTRUCTION under the pointer', (v) => v.get('hoveredItem') === '2');
    await mouse.click();
    const canvas = await stillCanvas(page);
    await shoot('04-instructions');
    const shot = headlessShot('menu', 'wait 1s\nmouse 160 74\nwait 100ms\nbutton left down\nwait 100ms\n' +
                              'button left up\nwait 2s\nshot page.png\n', 'page.png');
    const difference = differingPixels(canvas, shot);
    if (difference) throw new Error(difference);
    // Both pages, then the menu again, with the pointer left of the items.
    await pressUntil(page, () => mouse.click(), 'the menu again', (v) => v.get('mouseX') === '80' && v.get('mouseY') === '100');
  });

  await step('NEW GAME starts a game', async () => {
    await mouse.bring('pointerX', 'pointerY', 160, 54);
    await waitFor(page, 'NEW GAME under the pointer', (v) => v.get('hoveredItem') === '1');
    await mouse.click();
    await waitFor(page, 'the game', (v) => program('voltrane')(v) && v.has('paddleX'));
    await stillCanvas(page);
    await shoot('05-game');
  });

  await step('mouse motion moves the paddle and a click launches the ball', async () => {
    const before = Number((await dump(page)).get('paddleX'));
    if ((await dump(page)).get('ballLaunched') !== '0') throw new Error('the ball left before the click');
    await mouse.moveBy(30, 0);
    await waitFor(page, 'the paddle 30 pixels right', (v) => Number(v.get('paddleX')) === before + 30);
    await mouse.click();
    await waitFor(page, 'the ball launched', (v) => v.get('ballLaunched') === '1');
    await shoot('06-ball-launched');
  });

  // The band of the notice across the middle of the canvas: white letters
  // on black, where the game's frame and panel are never all black.
  const noticeShown = async () => {
    const canvas = await canvasPixels(page);
    const row = (y) => Array.from({ length: canvas.width }, (_, x) => canvas.rgba.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3));
    return row(91).every((c) => c.every((v) => v === 0)) && row(99).some((c) => c.every((v) => v === 255));
  };
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  await step('a hidden tab holds the game, and the first click only goes on', async () => {
    await setHidden(true);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const held = await dump(page);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const still = await dump(page);
    for (const name of ['hostWaits', 'clock', 'ballX', 'ballY', 'lives'])
      if (still.get(name) !== held.get(name)) throw new Error(`${name} went from ${held.get(name)} to ${still.get(name)} while hidden`);
    await setHidden(false);
    await waitFor(page, 'the notice on the canvas', () => noticeShown());
    await shoot('06-held');
    await mouse.click();
    await waitFor(page, 'the game going on', (v) => v.get('hostWaits') !== still.get('hostWaits'));
    await waitFor(page, 'the notice gone', async () => !(await noticeShown()));
  });

  await step('Escape goes back to the menu', async () => {
    await page.keyboard.press('Escape');
    await waitFor(page, 'the menu', program('menu'));
  });

  const ownLevel = () => page.evaluate(() => {
    try {
      return Array.from(window.Module.FS.readFile('/player/level.dat'));
    } catch (error) {
      return null;
    }
  });
  let saved = null;

  await step('the editor makes and saves a level', async () => {
    await clickBar(page, '#editor');
    await waitFor(page, 'the editor asking to load', program('voledit'));
    await shoot('07-editor-prompt');
    await page.keyboard.type('n');
    await waitFor(page, 'the empty grid', (v) => v.has('row1'));
    // A brick of the first kind at the top left and one two cells right.
    await page.keyboard.press('Space');
    await waitFor(page, 'the first brick', (v) => v.get('row1').startsWith('1 '));
    for (const column of ['2', '3']) {
      await page.keyboard.press('ArrowRight');
      await waitFor(page, `column ${column}`, (v) => v.get('cursorColumn') === column);
    }
    await page.keyboard.press('Space');
    await waitFor(page, 'the second brick', (v) => v.get('row1').startsWith('1 0 1 '));
    await shoot('08-editor-level');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the level saved', (v, s) => !s.running && !s.storing);
    saved = await ownLevel();
    if (!saved) throw new Error('no level.dat in the player\'s folder');
  });

  await step('the level survives a reload and plays as level 1', async () => {
    await page.reload();
    await waitReady(page);
    const after = await ownLevel();
    if (!after || after.join() !== saved.join()) throw new Error('level.dat is not the one saved');
    if (await page.$eval('#own-level', (button) => button.disabled)) throw new Error('"Play my level" is off');
    await clickBar(page, '#own-level');
    const values = await waitFor(page, 'the game on the level', (v) => program('voltrane')(v) && v.has('bricks'));
    const bricks = values.get('bricks').split(' ');
    const placed = bricks.flatMap((kind, cell) => (kind !== '0' ? [`${cell}:${kind}`] : []));
    if (placed.join() !== '0:1,2:1') throw new Error(`the game has the bricks ${placed.join()}`);
    await stillCanvas(page);
    await shoot('09-own-level');
  });

  await step('a bad setting in the address is said on the start button', async () => {
    const other = await browser.newPage();
    await other.goto(server.url + '?volume=200');
    await waitReady(other);
    await other.click('#start');
    await other.waitForFunction(() => document.getElementById('start').textContent.startsWith('The address'),
                                { timeout: kStepTimeout });
    const text = await other.$eval('#start', (button) => button.textContent);
    const expected = "The address has a bad setting: volume must be a whole number from 0 to 100, got '200'";
    if (text !== expected) throw new Error(`the start button says "${text}"`);
    await other.close();
  });

  await step('without sound the game plays on silently and says so once', async () => {
    const silent = await browser.newPage();
    watch(silent);
    const warnings = [];
    silent.on('console', (message) => {
      if (message.type() === 'warn') warnings.push(message.text());
    });
    // The browser refuses every audio context, as one without a sound device may.
    await silent.evaluateOnNewDocument(() => {
      window.AudioContext = function () { throw new Error('no audio device'); };
      delete window.webkitAudioContext;
    });
    await silent.goto(server.url);
    await waitReady(silent);
    await silent.click('#start');
    await waitFor(silent, 'the intro drawing on', (v, s) =>
      program('start')(v) && s.framesDrawn > 10 && s.audio === 'none' && s.running);
    const said = warnings.filter((text) => text.includes('playing without sound'));
    if (said.length !== 1) throw new Error(`said ${said.length} times: ${warnings.join('; ')}`);
    await silent.close();
  });

  await step('a missing data file is a failure the page shows', async () => {
    const broken = await browser.newPage();
    const seen = [];
    broken.on('response', (response) => {
      if (response.status() >= 400) seen.push(response.url());
    });
    broken.on('pageerror', () => {});
    await broken.goto(server.url + 'broken/');
    await broken.waitForFunction(() => document.getElementById('start').textContent.startsWith('The game could not load'),
                                 { timeout: kStepTimeout });
    if (!seen.some((url) => url.endsWith('/broken/voltrane.data'))) throw new Error('no 404 seen');
    await broken.close();
  });

  // --- Levels as links, and level sets, each in a browser of its own storage ---

  const levelTool = path.join(nativeGameDir, '..', 'tools', 'levels', 'voltrane-levels');
  const tool = (...args) => {
    const run = spawnSync(levelTool, args, { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`voltrane-levels ${args.join(' ')}: ${run.stderr}`);
    return run.stdout.trim();
  };
  const shipped = (n) => path.join(nativeGameDir, 'DATA', 'LEVELS', `vol${n}.dat`);
  const levels = fs.mkdtempSync(path.join(os.tmpdir(), 'voltrane-levels-'));
  // The game's stars follow the clock's tick (18.2065 a second) as a level
  // starts: both hosts start at 12:04:37, where a tick begins, so the page
  // has all but the whole tick, 55 ms, to reach its first level.
  const kStartClock = '12:04:37';
  const atStartClock = () => {
    const RealDate = Date;
    window.Date = class extends RealDate {
      constructor(...args) {
        if (args.length > 0) super(...args);
        else super(2026, 0, 1, 12, 4, 37, 0);
      }
    };
  };
  const freshPage = async (address) => {
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    watch(fresh);
    await fresh.evaluateOnNewDocument(atStartClock);
    await fresh.goto(address);
    await waitReady(fresh);
    return fresh;
  };
  // The player's stored files but the demos, which every run adds.
  const stored = (on) => on.evaluate(() => {
    const FS = window.Module.FS;
    const files = {};
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const at = folder + '/' + name;
        if (at === '/player/demos') continue;
        if (FS.isDir(FS.stat(at).mode)) walk(at);
        else files[at] = Array.from(FS.readFile(at)).join();
      }
    };
    walk('/player');
    return files;
  });
  const note = (on) => on.$eval('#level-note', (output) => (output.hidden ? '' : output.textContent));
  // The game's second level as the link's: it is not what the game starts with.
  const link = tool('link', shipped(2));
  let linked = null;
  let linkedBricks = null;

  await step('a level link opened in a fresh page plays that level', async () => {
    linked = await freshPage(server.url + link);
    if ((await note(linked)) !== 'This link holds a level.') throw new Error(`the page says "${await note(linked)}"`);
    await clickBar(linked, '#play-link');
    const values = await waitFor(linked, 'the game on the level', (v) => program('voltrane')(v) && v.has('bricks'));
    linkedBricks = values.get('bricks');
    const canvas = await stillCanvas(linked);
    const set = path.join(levels, 'linked');
    fs.mkdirSync(set);
    fs.copyFileSync(shipped(2), path.join(set, 'vol1.dat'));
    const shot = headlessShot('voltrane', 'wait 1s\nshot game.png\n', 'game.png',
                              { VOLTRANE_LEVELS: set, VOLTRANE_CLOCK: kStartClock });
    const difference = differingPixels(canvas, shot);
    if (difference) throw new Error(difference);
    const files = Object.keys(await stored(linked));
    if (files.length > 0) throw new Error(`playing the link stored ${files.join(', ')}`);
  });

  await step('"Edit this level" loads it into the editor', async () => {
    await clickBar(linked, '#edit-link');
    await waitFor(linked, 'the editor asking to load', program('voledit'));
    await linked.keyboard.type('y');
    const values = await waitFor(linked, 'the level in the editor', (v) => v.has('row16'));
    const rows = Array.from({ length: 16 }, (_, i) => values.get(`row${i + 1}`)).join(' ');
    if (rows !== linkedBricks) throw new Error(`the editor has ${rows}, the game had ${linkedBricks}`);
  });

  await step('a damaged link is refused and changes nothing stored', async () => {
    const before = await stored(linked);
    if (!before['/player/level.dat']) throw new Error('no level.dat of the link\'s');
    const at = link.length - 10;
    const damaged = link.slice(0, at) + (link[at] === 'B' ? 'C' : 'B') + link.slice(at + 1);
    const same = await linked.browserContext().newPage();
    watch(same);
    await same.goto(server.url + damaged);
    await waitReady(same);
    const said = await note(same);
    if (!said.startsWith('This link holds no level the game can play: ')) throw new Error(`the page says "${said}"`);
    if (!(await same.$eval('#link-offer', (offer) => offer.hidden))) throw new Error('the link is offered to play');
    if (JSON.stringify(await stored(same)) !== JSON.stringify(before)) throw new Error('the stored files changed');
    await same.close();
  });

  await step("the shipped level 1's link is the same on both hosts", async () => {
    const bytes = Array.from(fs.readFileSync(shipped(1)));
    await linked.evaluate((level) => new Promise((resolve) => {
      window.Module.FS.writeFile('/player/level.dat', Uint8Array.from(level));
      window.Module.FS.syncfs(false, resolve);
    }), bytes);
    await linked.goto(server.url);
    await waitReady(linked);
    await clickBar(linked, '#share-level');
    await waitFor(linked, 'the link shown', async () => (await note(linked)).includes('#level='));
    const said = await note(linked);
    const pageLink = said.slice(said.indexOf('#level='));
    const toolLink = tool('link', shipped(1));
    if (pageLink !== toolLink) throw new Error(`the page's ${pageLink}, the tool's ${toolLink}`);
    if (!said.includes(server.url)) throw new Error(`the link is not to the page: ${said}`);
    await linked.browserContext().close();
  });

  const set = path.join(levels, 'two');
  // The first has nothing to break, and ends at once; the second keeps the game.
  const makeSet = () => {
    fs.mkdirSync(set);
    const grid = (rows) => Array.from({ length: 16 }, (_, i) => rows[i] || '000000000000').join('\n') + '\n';
    fs.writeFileSync(path.join(set, 'one.txt'), grid({ 0: '777777777777' }));
    fs.writeFileSync(path.join(set, 'two.txt'), grid({ 2: '010203040506' }));
    tool('make', path.join(set, 'one.txt'), path.join(set, 'vol1.dat'));
    tool('make', path.join(set, 'two.txt'), path.join(set, 'vol2.dat'));
    const zipped = spawnSync('python3', ['-c', [
      'import sys, zipfile',
      'with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:',
      '  z.write(sys.argv[2], "spring/vol1.dat"); z.write(sys.argv[3], "spring/vol2.dat"); z.write(sys.argv[4], "spring/one.txt")',
    ].join('\n'), path.join(levels, 'spring.zip'), path.join(set, 'vol1.dat'), path.join(set, 'vol2.dat'), path.join(set, 'one.txt')],
    { encoding: 'utf8' });
    if (zipped.status !== 0) throw new Error(`no zip: ${zipped.stderr}`);
  };
  const setSteps = [
    { how: 'files', chosen: [path.join(set, 'vol1.dat'), path.join(set, 'vol2.dat')], name: 'my set' },
    // Deflated, in a folder of the archive, beside a file that is no level.
    { how: 'a .zip', chosen: [path.join(levels, 'spring.zip')], name: 'spring' },
  ];
  for (const { how, chosen, name } of setSteps) await step(`a level set of two (${how}) plays its level 1 and then its level 2`, async () => {
    if (!fs.existsSync(set)) makeSet();
    const player = await freshPage(server.url);
    const input = await player.$('#open-set');
    await input.uploadFile(...chosen);
    // The level number goes up before the next level's bricks are read.
    const values = await waitFor(player, 'level 2 of the set', (v) =>
      program('voltrane')(v) && v.get('level') === '2' && v.has('bricks') && !v.get('bricks').includes('7'));
    const placed = values.get('bricks').split(' ').flatMap((kind, cell) => (kind !== '0' ? [`${cell}:${kind}`] : []));
    if (placed.join() !== '25:1,27:2,29:3,31:4,33:5,35:6') throw new Error(`level 2 has the bricks ${placed.join()}`);
    const title = await player.title();
    if (title !== `Voltrane \u2014 ${name}`) throw new Error(`the title is "${title}"`);
    const files = Object.keys(await stored(player)).sort();
    if (files.join() !== '/player/set/name,/player/set/vol1.dat,/player/set/vol2.dat') throw new Error(`stored: ${files.join()}`);
    await player.browserContext().close();
  });
  // --- Demos: every run recorded, the last downloaded and watched again ---------

  let demoText = '';
  let recorder = null;

  await step('a run in the page is recorded, and its demo downloads', async () => {
    recorder = await freshPage(server.url);
    // Six demos of earlier visits: with the two runs' the oldest four go.
    await recorder.evaluate(() => {
      window.Module.FS.mkdir('/player/demos');
      for (let i = 1; i <= 6; i++) window.Module.FS.writeFile(`/player/demos/00000000000000${i}.demo`, 'old');
    });
    await recorder.click('#start');
    await waitFor(recorder, 'the intro', (v, s) => program('start')(v) && s.framesDrawn > 0);
    await pressUntil(recorder, () => recorder.keyboard.press('KeyX'), 'the menu', program('menu'));
    const pointer = new Mouse(recorder, await canvasBox(recorder));
    await pointer.enter();
    await pointer.bring('pointerX', 'pointerY', 160, 134);
    await waitFor(recorder, 'QUIT under the pointer', (v) => v.get('hoveredItem') === '5');
    // Another button ends the run at a wait, as a closed window does; the
    // editor's run, recorded in turn, is not the last demo while it runs.
    await clickBar(recorder, '#editor');
    await waitFor(recorder, 'the editor', program('voledit'));
    demoText = await recorder.evaluate(() => {
      const link = document.getElementById('download-demo');
      if (link.hidden) return '';
      link.addEventListener('click', (e) => e.preventDefault(), { once: true });
      link.click();
      return fetch(link.href).then((response) => response.text());
    });
    if (!demoText.startsWith('voltrane-demo ')) throw new Error(`the download is "${demoText.slice(0, 40)}"`);
    if (!demoText.includes('program start\n') || !demoText.includes('program menu\n')) throw new Error('the demo has not both programs');
    const kept = await recorder.evaluate(() => window.Module.FS.readdir('/player/demos').filter((name) => name.endsWith('.demo')));
    const old = kept.filter((name) => name.startsWith('00000000000000')).sort();
    if (kept.length !== 5 || old.join() !== '000000000000004.demo,000000000000005.demo,000000000000006.demo')
      throw new Error(`kept ${kept.join(', ')}`);
  });

  const demoFile = path.join(levels, 'page.demo');
  const watchInPage = async (on, file) => {
    const runs = (await on.evaluate(() => window.voltrane.status())).runs;
    await (await on.$('#watch-demo')).uploadFile(file);
    return waitFor(on, 'the demo played to its end', (v, s) => s.runs > runs && !s.running);
  };

  await step('the demo replays in the page, and headless to the same end', async () => {
    fs.writeFileSync(demoFile, demoText);
    const status = await watchInPage(recorder, demoFile);
    const said = await note(recorder);
    if (said) throw new Error(`the page says "${said}"`);
    const pageEnd = (await recorder.evaluate(() => window.voltrane.status())).watchedEnd;
    const endFile = path.join(levels, 'end.txt');
    const run = spawnSync(path.join(nativeGameDir, 'ROUTINES', 'start'), [], {
      cwd: levels,
      env: { ...process.env, VOLTRANE_HOST: 'headless', VOLTRANE_REPLAY: demoFile, VOLTRANE_DUMP_AT_EXIT: endFile },
      encoding: 'utf8',
    });
    if (run.status !== 0) throw new Error(`the headless replay ended with ${run.status}: ${run.stderr}`);
    const headlessEnd = fs.readFileSync(endFile, 'utf8');
    if (!pageEnd || pageEnd !== headlessEnd) throw new Error(`the page ended at\n${pageEnd}\nthe headless host at\n${headlessEnd}`);
    if (status === undefined) throw new Error('no status');
  });

  await step('a demo of other data stops with the divergence on the page', async () => {
    // A file the game read, with another hash: the data the demo was made with is not this.
    const other = demoText.replace(/^(file \S+ )([0-9a-f]{8})$/m, (_, head, hash) =>
      head + (hash[0] === '0' ? '1' : '0') + hash.slice(1));
    if (other === demoText) throw new Error('the demo reads no file');
    const otherFile = path.join(levels, 'other.demo');
    fs.writeFileSync(otherFile, other);
    const context = await browser.createBrowserContext();
    const watcher = await context.newPage();  // its console has the divergence too: not watched
    await watcher.goto(server.url);
    await waitReady(watcher);
    await watchInPage(watcher, otherFile);
    const said = await note(watcher);
    if (!/^replay diverged at \d+ ms \(program start\)\n/.test(said)) throw new Error(`the page says "${said}"`);
    await context.close();
    await recorder.browserContext().close();
  });

  fs.rmSync(levels, { recursive: true, force: true });

  steps.checkClean();
} finally {
  await close();
  await server.close();
}

steps.finish();
