// The page around the programs: the canvas, the keyboard and mouse, the
// player's storage and the buttons; touch (page_touch.js), the sound
// (page_sound.js) and the app's parts (page_app.js) each in a file of their
// own. The module (voltrane.js) calls Module.page through web_library.js;
// the page calls the module's Voltrane* functions.
'use strict';

(function () {
  // The numbers the host reads (platform/hosts/web/page_calls.h).
  const kEvent = {
    keyDown: 1, keyUp: 2, motion: 3, buttonDown: 4, buttonUp: 5, away: 6,
    touchDown: 7, touchMove: 8, touchUp: 9, touchCancel: 10, keyStroke: 11,
  };
  // VoltraneRun's choices.
  const kChoice = { intro: 0, editor: 1, game: 2 };
  const kMostQueuedEvents = 256;
  const kPlayerFolder = '/player';
  const kOwnLevel = kPlayerFolder + '/level.dat';
  const kLevelOne = kPlayerFolder + '/DATA/LEVELS/vol1.dat';
  // A link's level, as the first of a set of one; never stored.
  const kLinkedSet = '/linked';
  // The level set opened last, with its name in the file "name".
  const kOwnSet = kPlayerFolder + '/set';
  const kSetLevel = /^vol([1-9]|1[0-9]|20)\.dat$/i;
  // Every run's demo, the last five kept, named by the time it began.
  const kDemos = kPlayerFolder + '/demos';
  const kMostDemos = 5;
  // A demo to watch, never stored.
  const kWatched = '/watched.demo';
  const kWatchedEnd = '/watched-end.txt';  // the state as the demo ended

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const startButton = document.getElementById('start');
  const hint = document.getElementById('hint');
  const buttons = {
    fullscreen: document.getElementById('fullscreen'),
    play: document.getElementById('play'),
    editor: document.getElementById('editor'),
    ownLevel: document.getElementById('own-level'),
    shippedLevel: document.getElementById('shipped-level'),
    download: document.getElementById('download'),
    shareLevel: document.getElementById('share-level'),
    openSet: document.getElementById('open-set'),
    playSet: document.getElementById('play-set'),
    playLink: document.getElementById('play-link'),
    downloadDemo: document.getElementById('download-demo'),
    watchDemo: document.getElementById('watch-demo'),
    editLink: document.getElementById('edit-link'),
  };
  const levelNote = document.getElementById('level-note');
  const linkOffer = document.getElementById('link-offer');

  const state = {
    ready: false,        // the module is up and the player's storage read
    host: 0,             // the running host, 0 between runs
    next: null,          // a choice to start once the running one has ended
    events: [],
    sleeper: null,       // { wakeUp, onInput, timer } while the run sleeps
    frameRequested: false,
    picture: null,       // ImageData of the canvas's size
    keysDown: new Set(), // codes, to let go of on a lost focus
    padsRead: false,     // the module reads pads: the bar says which are there
    buttonsDown: [false, false],
    framesDrawn: 0,
    mouseEvents: 0,      // the mouse's, as the page took them
    storing: null,       // the promise of the copy to the browser's storage under way
    storeAgain: false,   // something changed while it ran
    runs: 0,
    levelSet: '',        // the name of the level set played, '' for none
    errors: [],          // the run's error lines
    recording: '',       // the demo file being written
    watchedEnd: '',      // the state at the end of the demo watched last
    readyAt: 0,          // performance.now() when "Click to play" came up
    firstPictureAt: 0,   // and when the first picture was on the canvas
  };

  // --- The screen ---------------------------------------------------------

  // The largest 4:3 picture the stage holds, in whole pixels of the
  // display, so that the browser's nearest-neighbour scaling stays crisp.
  function fitScreen() {
    const box = stage.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    let width = Math.floor(box.width * ratio);
    let height = Math.floor((width * 3) / 4);
    if (height > Math.floor(box.height * ratio)) {
      height = Math.floor(box.height * ratio);
      width = Math.floor((height * 4) / 3);
    }
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }
  new ResizeObserver(fitScreen).observe(stage);
  window.addEventListener('resize', fitScreen);

  // With the on-screen keys the whole page goes fullscreen, else the picture.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      const element = touch.isTouchScreen() ? document.documentElement : stage;
      if (element.requestFullscreen) element.requestFullscreen().catch(() => {});
    }
  }

  // An iPhone has no fullscreen for a page: a page added to its Home Screen
  // opens without the browser's bars.
  if (!document.fullscreenEnabled) {
    buttons.fullscreen.hidden = true;
    if ('standalone' in navigator && !navigator.standalone) {
      hint.textContent = 'For the whole screen: Share, then Add to Home Screen.';
      hint.classList.add('for-touch');
    }
  }

  function drawFrame() {
    state.frameRequested = false;
    if (state.host) Module._VoltraneDrawFrame(state.host);
  }

  // --- Input ----------------------------------------------------------------

  function queue(event) {
    if (!state.host) return;
    const last = state.events[state.events.length - 1];
    if (event.kind === kEvent.motion && last && last.kind === kEvent.motion) {
      last.a += event.a;
      last.b += event.b;
    } else if (event.kind === kEvent.touchMove && last && last.kind === kEvent.touchMove &&
               last.c === event.c) {
      last.a = event.a;
      last.b = event.b;
    } else if (state.events.length < kMostQueuedEvents) {
      state.events.push(event);
    }
    // The player going away stops the programs' clock at once.
    if (state.sleeper && (state.sleeper.onInput || event.kind === kEvent.away)) wake();
  }

  function layoutLetter(key) {
    return key.length === 1 && /[a-z]/i.test(key) ? key.toLowerCase().charCodeAt(0) : 0;
  }

  // Browser keys that stay the browser's: with Ctrl or Meta, reload, fullscreen, tools.
  function staysWithBrowser(e) {
    return e.ctrlKey || e.metaKey || e.code === 'F5' || e.code === 'F11' || e.code === 'F12';
  }

  window.addEventListener('keydown', (e) => {
    if (e.code === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    // Soft keyboards send no codes; their text is page_touch.js's.
    if (!state.host || !e.code) return;
    if (!staysWithBrowser(e)) e.preventDefault();
    state.keysDown.add(e.code);
    queue({ kind: kEvent.keyDown, code: e.code, a: layoutLetter(e.key), b: e.repeat ? 1 : 0 });
  });

  window.addEventListener('keyup', (e) => {
    if (!state.host || !state.keysDown.delete(e.code)) return;
    if (!staysWithBrowser(e)) e.preventDefault();
    queue({ kind: kEvent.keyUp, code: e.code, a: 0, b: 0 });
  });

  // Keys and buttons held when the page loses the focus are let go, as the
  // window host's do; and the player is away (the host holds the programs'
  // clock, unless the address turned pause-when-away off).
  window.addEventListener('blur', () => {
    for (const code of state.keysDown) queue({ kind: kEvent.keyUp, code, a: 0, b: 0 });
    state.keysDown.clear();
    state.buttonsDown.forEach((down, which) => {
      if (down) queue({ kind: kEvent.buttonUp, a: which, b: 0 });
    });
    state.buttonsDown = [false, false];
    queue({ kind: kEvent.away, a: 0, b: 0 });
  });

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) queue({ kind: kEvent.away, a: 0, b: 0 });
  });

  function pointerCaptured() {
    return document.pointerLockElement === canvas;
  }

  // The mouse through Pointer Events, as touch is (page_touch.js): the
  // browser's mouse events made up from touches are never read. A button
  // pressed while another is held comes as a move with other buttons.
  const kButtonBits = [1, 2];  // left, right in PointerEvent.buttons

  function mouseButtons(e, pressing) {
    kButtonBits.forEach((bit, which) => {
      const down = (e.buttons & bit) !== 0;
      if (down === state.buttonsDown[which] || (down && !pressing)) return;
      state.buttonsDown[which] = down;
      state.mouseEvents++;
      queue({ kind: down ? kEvent.buttonDown : kEvent.buttonUp, a: which, b: 0 });
    });
  }

  document.addEventListener('pointermove', (e) => {
    if (e.pointerType !== 'mouse') return;
    const ours = pointerCaptured() || e.target === canvas;
    mouseButtons(e, ours);
    if (!ours) return;
    if (e.movementX || e.movementY) {
      state.mouseEvents++;
      queue({ kind: kEvent.motion, a: e.movementX, b: e.movementY });
    }
  });

  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'mouse' || !state.host) return;
    e.preventDefault();
    if (!pointerCaptured() && canvas.requestPointerLock) {
      const asked = canvas.requestPointerLock();
      if (asked && asked.catch) asked.catch(() => {});
    }
    mouseButtons(e, true);
  });

  document.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'mouse') mouseButtons(e, false);
  });

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- Pads -----------------------------------------------------------------

  // The module reads the pads at every wait (readPads); the page only says
  // which are there. A browser may show a pad only after one of its buttons
  // was pressed on this page (Firefox does), so until then the bar asks for
  // a press.
  const padLine = document.getElementById('pads');
  const kPadValues = 20;  // kPagePadValues: there, x, y, 17 buttons

  function connectedPads() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads() || []) : [];
    return pads.filter((pad) => pad && pad.connected);
  }

  function showPads() {
    if (!state.padsRead) return;
    const pads = connectedPads();
    padLine.hidden = false;
    if (pads.length === 0) {
      padLine.textContent = 'Pads: press a button on your pad';
    } else {
      padLine.textContent = pads.map((pad) =>
        pad.mapping === 'standard' ? 'Pad: ' + pad.id : 'Not a standard pad: ' + pad.id).join('; ');
    }
  }

  window.addEventListener('gamepadconnected', (e) => {
    console.log('Pad added: ' + e.gamepad.id);
    showPads();
    // A wait for input ends at once, and any wait reads the pads sooner.
    if (state.sleeper) wake();
  });
  window.addEventListener('gamepaddisconnected', (e) => {
    console.log('Pad removed: ' + e.gamepad.id);
    showPads();
  });

  function readPads(values, most) {
    values.fill(0);
    if (!state.padsRead) {
      state.padsRead = true;
      showPads();
    }
    const pads = navigator.getGamepads ? navigator.getGamepads() || [] : [];
    for (let i = 0; i < pads.length; i++) {
      const pad = pads[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      const index = pad.index;
      if (!(index >= 0 && index < most)) continue;
      const at = index * kPadValues;
      values[at] = 1;
      values[at + 1] = Number(pad.axes[0]) || 0;
      values[at + 2] = Number(pad.axes[1]) || 0;
      for (let b = 0; b < 17 && b < pad.buttons.length; b++) {
        const button = pad.buttons[b];
        // The triggers (6 and 7) by how far they are pulled, the others pressed or not.
        const trigger = b === 6 || b === 7;
        values[at + 3 + b] = trigger ? Number(button.value) || 0 : button.pressed ? 1 : 0;
      }
    }
  }

  // --- The parts in files of their own ---------------------------------------

  const running = () => state.host !== 0;
  const sound = window.VoltraneParts.sound({
    mix(count) {
      const at = Module._VoltraneMixAudio(state.host, count) >> 1;
      return Module.HEAP16.subarray(at, at + count);
    },
    running,
  });
  const app = window.VoltraneParts.app();
  // A touch, click or key of the player's: the moments browsers let sound start.
  for (const kind of ['pointerdown', 'pointerup', 'keydown'])
    window.addEventListener(kind, () => sound.start(), { capture: true, passive: true });
  const touch = window.VoltraneParts.touch({ kEvent, stage, canvas, queue, running });

  // --- The player's storage: IndexedDB under /player ------------------------

  function syncStorage(load) {
    return new Promise((resolve) => {
      Module.FS.syncfs(load, (error) => {
        if (error) console.warn('The browser kept no copy of your files:', error);
        resolve();
      });
    });
  }

  // One copy at a time; a change during one makes one more.
  function persist() {
    if (state.storing) {
      state.storeAgain = true;
      return state.storing;
    }
    state.storing = (async () => {
      do {
        state.storeAgain = false;
        await syncStorage(false);
      } while (state.storeAgain);
      state.storing = null;
    })();
    return state.storing;
  }

  function exists(path) {
    try {
      Module.FS.stat(path);
      return true;
    } catch (error) {
      return false;
    }
  }

  function updateLevelButtons() {
    const own = exists(kOwnLevel);
    buttons.ownLevel.disabled = !own;
    buttons.shippedLevel.disabled = !exists(kLevelOne);
    buttons.download.hidden = !own;
    buttons.shareLevel.disabled = !own;
    buttons.playSet.hidden = !exists(kOwnSet + '/name');
    buttons.downloadDemo.hidden = demoNames().length === 0;
  }

  // --- Demos ----------------------------------------------------------------

  function demoNames() {
    if (!exists(kDemos)) return [];
    return Module.FS.readdir(kDemos).filter((name) => name.endsWith('.demo')).sort();
  }

  // A new demo's file; the oldest go, so that with it there are five.
  function newDemo() {
    makeFolders(kDemos);
    const names = demoNames();
    for (const name of names.slice(0, Math.max(0, names.length - (kMostDemos - 1))))
      Module.FS.unlink(kDemos + '/' + name);
    return kDemos + '/' + String(Date.now()).padStart(15, '0') + '.demo';
  }

  buttons.downloadDemo.addEventListener('click', (e) => {
    const names = demoNames().filter((name) => kDemos + '/' + name !== state.recording);
    if (names.length === 0) {
      e.preventDefault();
      return;
    }
    const blob = new Blob([Module.FS.readFile(kDemos + '/' + names[names.length - 1])], { type: 'text/plain' });
    const url = URL.createObjectURL(blob);
    buttons.downloadDemo.href = url;
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });

  async function watchDemo(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    Module.FS.writeFile(kWatched, bytes);
    say('');
    // The demo starts with its own first program: an editor's needs the editor's programs.
    const first = /^program (\S+)$/m.exec(new TextDecoder().decode(bytes.subarray(0, 4096)));
    start(first && first[1] === 'voledit' ? kChoice.editor : kChoice.intro, null, kWatched);
  }

  function makeFolders(path) {
    let folder = '';
    for (const part of path.split('/').filter((p) => p)) {
      folder += '/' + part;
      if (!exists(folder)) Module.FS.mkdir(folder);
    }
  }

  function say(text) {
    levelNote.textContent = text;
    levelNote.hidden = !text;
  }

  // Text the module made; freed here.
  function moduleText(pointer) {
    const text = Module.UTF8ToString(pointer);
    Module._VoltraneFreeText(pointer);
    return text;
  }

  // --- A level as a link, and level sets ---------------------------------

  async function shareLevel() {
    const text = moduleText(Module.ccall('VoltraneLevelLink', 'number', ['string'], [kOwnLevel]));
    if (text.startsWith('!')) {
      say('No link: ' + text.slice(1));
      return;
    }
    const link = location.origin + location.pathname + location.search + '#level=' + text;
    try {
      await navigator.clipboard.writeText(link);
      say('Copied: ' + link);
    } catch (error) {
      say('Your link (copy it): ' + link);
    }
  }

  // A link's level is read into kLinkedSet; what the player keeps is not
  // touched, whether the link is sound or not.
  function readLinkedLevel() {
    if (!location.hash.startsWith('#level=')) return;
    makeFolders(kLinkedSet);
    const fault = moduleText(Module.ccall('VoltraneLevelFromLink', 'number', ['string', 'string'],
                                          [location.hash, kLinkedSet + '/vol1.dat']));
    if (fault) {
      say('This link holds no level the game can play: ' + fault);
      return;
    }
    say('This link holds a level.');
    linkOffer.hidden = false;
  }

  async function editLinkedLevel() {
    const level = Module.FS.readFile(kLinkedSet + '/vol1.dat');
    if (exists(kOwnLevel)) {
      const own = Module.FS.readFile(kOwnLevel);
      const same = own.length === level.length && own.every((byte, i) => byte === level[i]);
      if (!same && !window.confirm('Replace your level.dat with the level of this link?')) return;
    }
    Module.FS.writeFile(kOwnLevel, level);
    updateLevelButtons();
    await persist();
    start(kChoice.editor);
  }

  // The entries of a .zip (stored, or deflated: the browser inflates them)
  // as { name, bytes }, those named vol1.dat to vol20.dat alone, in any
  // folder of it; a damaged archive throws with what is wrong.
  async function zipLevels(buffer) {
    const kMostLevelBytes = 1 << 16;  // far more than a level holds
    const bytes = new Uint8Array(buffer);
    const view = new DataView(buffer);
    const fail = (what) => { throw new Error('not a zip archive this page can read: ' + what); };
    const need = (at, length) => { if (at < 0 || at + length > bytes.length) fail('it is cut short'); };
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); at--) {
      if (view.getUint32(at, true) === 0x06054b50) {
        end = at;
        break;
      }
    }
    if (end < 0) fail('no central directory');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const levels = [];
    for (let i = 0; i < count; i++) {
      need(at, 46);
      if (view.getUint32(at, true) !== 0x02014b50) fail('a damaged directory entry');
      const method = view.getUint16(at + 10, true);
      const packed = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const local = view.getUint32(at + 42, true);
      need(at + 46, nameLength);
      const path = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const name = path.slice(path.lastIndexOf('/') + 1);
      if (!kSetLevel.test(name)) continue;
      if (size > kMostLevelBytes) fail(`${path} is larger than any level`);
      need(local, 30);
      if (view.getUint32(local, true) !== 0x04034b50) fail(`a damaged entry ${path}`);
      const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      need(data, packed);
      const stored = bytes.subarray(data, data + packed);
      let level;
      if (method === 0) {
        level = stored.slice();
      } else if (method === 8) {
        const stream = new Blob([stored]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        level = new Uint8Array(await new Response(stream).arrayBuffer());
      } else {
        fail(`${path} is packed in a way other than stored or deflated`);
      }
      if (level.length !== size) fail(`${path} does not unpack to its size`);
      levels.push({ name, bytes: level });
    }
    return levels;
  }

  // The chosen files named vol1.dat to vol20.dat (or those in a chosen .zip)
  // become the player's set, in place of the one before, and play.
  async function openSet(files) {
    const chosen = Array.from(files);
    const zip = chosen.find((file) => /\.zip$/i.test(file.name));
    let levels;
    try {
      levels = zip
        ? await zipLevels(await zip.arrayBuffer())
        : await Promise.all(chosen.filter((file) => kSetLevel.test(file.name)).map(async (file) =>
          ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), path: file.webkitRelativePath })));
    } catch (error) {
      say(`${zip.name}: ${error.message}`);
      return;
    }
    if (levels.length === 0) {
      say('A level set is files named vol1.dat to vol20.dat; none of those was chosen.');
      return;
    }
    const FS = Module.FS;
    if (exists(kOwnSet)) {
      for (const name of FS.readdir(kOwnSet)) if (name !== '.' && name !== '..') FS.unlink(kOwnSet + '/' + name);
    }
    makeFolders(kOwnSet);
    for (const level of levels) FS.writeFile(kOwnSet + '/' + level.name.toLowerCase(), level.bytes);
    const folder = (levels[0].path || '').split('/');
    const name = zip ? zip.name.replace(/\.zip$/i, '') : folder.length > 1 ? folder[folder.length - 2] : 'my set';
    FS.writeFile(kOwnSet + '/name', name);
    say(`The set "${name}": ${levels.length} of its levels kept in this browser.`);
    updateLevelButtons();
    await persist();
    playSet();
  }

  function playSet() {
    if (!exists(kOwnSet + '/name')) return;
    const name = Module.FS.readFile(kOwnSet + '/name', { encoding: 'utf8' });
    start(kChoice.game, { folder: kOwnSet, name });
  }

  // The level made in the editor becomes the game's first, in the player's
  // folder, which the game reads before its own DATA.
  function useOwnLevel() {
    const FS = Module.FS;
    const bytes = FS.readFile(kOwnLevel);
    let folder = '';
    for (const part of ['DATA', 'LEVELS']) {
      folder += '/' + part;
      if (!exists(kPlayerFolder + folder)) FS.mkdir(kPlayerFolder + folder);
    }
    FS.writeFile(kLevelOne, bytes);
  }

  buttons.download.addEventListener('click', (e) => {
    if (!exists(kOwnLevel)) {
      e.preventDefault();
      return;
    }
    const blob = new Blob([Module.FS.readFile(kOwnLevel)], { type: 'application/octet-stream' });
    const url = URL.createObjectURL(blob);
    buttons.download.href = url;
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });

  // --- Runs -----------------------------------------------------------------

  // levels: a level set over the game's, { folder, name }, or none; watch: a
  // demo's file to play back, or '' to record the run.
  async function start(choice, levels = null, watch = '') {
    if (!state.ready) return;
    sound.start();
    if (state.host) {
      // The run ends at its next wait, as a closed window ends it.
      state.next = { choice, levels, watch };
      Module._VoltraneStop(state.host);
      wake();
      return;
    }
    startButton.hidden = true;
    if (choice === kChoice.game && !levels) {
      useOwnLevel();
      updateLevelButtons();
      await persist();
    }
    // Space and Enter are the programs' now, not a bar button's.
    if (document.activeElement) document.activeElement.blur();
    state.events = [];
    // The settings are the address's query: ?volume=60&mute=on.
    const created = Module.ccall('VoltraneNewHost', 'number', ['string', 'string'],
                                 [location.search.slice(1), levels ? levels.folder : '']);
    const refused = Module.UTF8ToString(Module._VoltraneSettingsError(created));
    if (refused) {
      Module._VoltraneDeleteHost(created);
      startButton.textContent = 'The address has a bad setting: ' + refused;
      startButton.hidden = false;
      return;
    }
    state.host = created;
    state.levelSet = levels ? levels.name : '';
    state.runs++;
    const host = state.host;
    state.errors = [];
    const record = watch ? '' : newDemo();
    state.recording = record;
    const status = await Module.ccall('VoltraneRun', 'number', ['number', 'number', 'string', 'string', 'string'],
                                      [host, choice, record, watch, kWatchedEnd], { async: true });
    state.recording = '';
    if (watch) {
      // A demo that does not fit these programs or their files stops, and says where.
      if (status !== 0) say(state.errors.join('').trim() || `The demo stopped with status ${status}.`);
      state.watchedEnd = exists(kWatchedEnd) ? Module.FS.readFile(kWatchedEnd, { encoding: 'utf8' }) : '';
      Module.FS.unlink(watch);
      if (exists(kWatchedEnd)) Module.FS.unlink(kWatchedEnd);
    }
    if (record) persist();
    state.host = 0;
    state.sleeper = null;
    sound.close();
    delete document.body.dataset.program;
    Module._VoltraneDeleteHost(host);
    if (document.pointerLockElement) document.exitPointerLock();
    updateLevelButtons();
    document.title = 'Voltrane';
    const next = state.next;
    state.next = null;
    if (next !== null) {
      start(next.choice, next.levels, next.watch);
    } else {
      startButton.textContent = 'Click to play';
      startButton.hidden = false;
    }
  }

  function wake() {
    const sleeper = state.sleeper;
    if (!sleeper) return;
    state.sleeper = null;
    clearTimeout(sleeper.timer);
    sleeper.wakeUp();
  }

  startButton.addEventListener('click', () => start(kChoice.intro));
  buttons.play.addEventListener('click', () => start(kChoice.intro));
  buttons.editor.addEventListener('click', () => start(kChoice.editor));
  buttons.ownLevel.addEventListener('click', () => start(kChoice.game));
  buttons.shippedLevel.addEventListener('click', async () => {
    if (exists(kLevelOne)) Module.FS.unlink(kLevelOne);
    updateLevelButtons();
    await persist();
  });
  buttons.fullscreen.addEventListener('click', toggleFullscreen);
  buttons.shareLevel.addEventListener('click', shareLevel);
  buttons.playLink.addEventListener('click', () => start(kChoice.game, { folder: kLinkedSet, name: '' }));
  buttons.editLink.addEventListener('click', editLinkedLevel);
  buttons.openSet.addEventListener('change', () => {
    openSet(buttons.openSet.files);
    buttons.openSet.value = '';
  });
  buttons.playSet.addEventListener('click', playSet);
  buttons.watchDemo.addEventListener('change', () => {
    watchDemo(buttons.watchDemo.files[0]);
    buttons.watchDemo.value = '';
  });

  // --- What the module calls ------------------------------------------------

  const page = {
    readPads,
    sleep(ms, onInput, wakeUp) {
      const sleeper = { wakeUp, onInput, timer: 0 };
      sleeper.timer = setTimeout(() => {
        if (state.sleeper === sleeper) wake();
      }, ms);
      state.sleeper = sleeper;
      if (state.next !== null) setTimeout(wake, 0);
    },
    nextEvent() {
      return state.events.shift();
    },
    requestFrame() {
      if (state.frameRequested) return;
      state.frameRequested = true;
      requestAnimationFrame(drawFrame);
    },
    // Rows top to top + rows - 1 of a width x height picture; the canvas
    // keeps the others as they were.
    putPicture(pixels, width, height, top, rows) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (!state.picture || state.picture.width !== width || state.picture.height !== height)
        state.picture = context.createImageData(width, height);
      state.picture.data.set(pixels, top * width * 4);
      context.putImageData(state.picture, 0, 0, 0, top, width, rows);
      if (state.framesDrawn++ === 0) state.firstPictureAt = performance.now();
      const text = width !== 320;
      document.body.classList.toggle('text-screen', text);
      touch.textScreen(text);
    },
    openAudio(rate) {
      return sound.open(rate);
    },
    closeAudio() {
      sound.close();
    },
    // Which on-screen keys show goes by the program (page.css).
    programStarted(name) {
      document.title = state.levelSet ? 'Voltrane \u2014 ' + state.levelSet : 'Voltrane - ' + name;
      document.body.dataset.program = name;
    },
    messageShown() {
      if (document.pointerLockElement) document.exitPointerLock();
    },
    storageChanged() {
      persist();
      app.keepFiles();
    },
  };

  // A file of the page that did not come (a broken upload, a server that
  // does not serve .wasm or .data) is said on the start button.
  window.addEventListener('error', (e) => {
    if (state.ready) return;
    startButton.textContent = 'The game could not load: ' + (e.message || 'a file is missing');
  }, true);

  window.Module = {
    page,
    print: (text) => console.log(text),
    printErr: (text) => {
      state.errors.push(text + '\n');
      console.error(text);
    },
    onRuntimeInitialized() {
      const FS = Module.FS;
      FS.mkdir(kPlayerFolder);
      FS.mount(FS.filesystems.IDBFS, {}, kPlayerFolder);
      syncStorage(true).then(() => {
        state.ready = true;
        state.readyAt = performance.now();
        updateLevelButtons();
        readLinkedLevel();
        startButton.textContent = 'Click to play';
        startButton.disabled = false;
      });
    },
  };

  // For tests and the curious: the running program's state as "name value"
  // lines, and what the page has done so far.
  window.voltrane = {
    dump: () => (state.host ? Module.UTF8ToString(Module._VoltraneDump(state.host)) : ''),
    status: () => ({
      ready: state.ready,
      running: state.host !== 0,
      storing: state.storing !== null,
      runs: state.runs,
      framesDrawn: state.framesDrawn,
      mouseEvents: state.mouseEvents,
      ...sound.status(),
      ...app.status(),
      touchScreen: touch.isTouchScreen(),
      readyAt: state.readyAt,
      firstPictureAt: state.firstPictureAt,
      pointerCaptured: pointerCaptured(),
      watchedEnd: state.watchedEnd,
    }),
  };
})();
