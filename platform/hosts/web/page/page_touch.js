// Touch: fingers on the picture and the on-screen keys, shown on touch
// screens only. Pointer Events throughout, so that the browser's mouse
// events made up from touches never come in twice. What a finger means to
// the programs (the pointer under it, a tap a click, a second finger the
// right button, a finger on the editor's grid its cursor) is the host's
// (platform/host/device_input.h, platform/hosts/web/editor_touch.h): the
// page sends where the fingers are, in the program's 320x200 pixels.
'use strict';

window.VoltraneParts = window.VoltraneParts || {};

window.VoltraneParts.touch = function ({ kEvent, stage, canvas, queue, running }) {
  const kScreenWidth = 320;
  const kScreenHeight = 200;
  const kRepeatDelayMs = 400;
  const kRepeatEveryMs = 110;

  const keys = document.getElementById('keys');
  const keyboardKey = document.getElementById('keyboard');
  const typing = document.getElementById('typing');
  const fingers = new Set();  // pointerIds down on the stage
  let touchScreen = false;

  // Touch screens get the on-screen keys: at once where the browser says it
  // has one, else at the first touch.
  function showKeys() {
    if (touchScreen) return;
    touchScreen = true;
    document.body.classList.add('touch');
  }
  if (window.matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) showKeys();

  function where(e) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.floor(((e.clientX - box.left) * kScreenWidth) / box.width),
      y: Math.floor(((e.clientY - box.top) * kScreenHeight) / box.height),
    };
  }

  function send(kind, e) {
    const at = where(e);
    queue({ kind, a: at.x, b: at.y, c: e.pointerId });
  }

  // --- Fingers on the picture (and on the black around it) -------------------

  stage.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse' || e.target.closest('button')) return;
    showKeys();
    e.preventDefault();
    if (typing === document.activeElement) typing.blur();
    if (!running()) return;
    stage.setPointerCapture(e.pointerId);
    fingers.add(e.pointerId);
    send(kEvent.touchDown, e);
  });

  // A finger's moves as they come where the browser tells them so, not held
  // for the next animation frame as pointermove is: a frame sooner.
  const kMove = 'onpointerrawupdate' in window ? 'pointerrawupdate' : 'pointermove';
  stage.addEventListener(kMove, (e) => {
    if (!fingers.has(e.pointerId)) return;
    // The moves the browser put together into one event, each in turn.
    const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const move of moves.length > 0 ? moves : [e]) send(kEvent.touchMove, move);
  });

  function lift(e, kind) {
    if (!fingers.delete(e.pointerId)) return;
    e.preventDefault();
    send(kind, e);
  }
  stage.addEventListener('pointerup', (e) => lift(e, kEvent.touchUp));
  stage.addEventListener('pointercancel', (e) => lift(e, kEvent.touchCancel));
  // No menu, no selection, no magnifier under a long touch.
  stage.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- On-screen keys -------------------------------------------------------

  function strike(code) {
    if (running()) queue({ kind: kEvent.keyStroke, code, a: 0, b: 0 });
  }

  for (const button of keys.querySelectorAll('button[data-code]')) {
    let timer = 0;
    const stop = () => {
      clearTimeout(timer);
      clearInterval(timer);
      timer = 0;
      button.classList.remove('held');
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      stop();
      button.classList.add('held');
      strike(button.dataset.code);
      // Held, an arrow strikes again and again, as a keyboard repeats.
      if (button.hasAttribute('data-repeat')) {
        timer = setTimeout(() => {
          timer = setInterval(() => strike(button.dataset.code), kRepeatEveryMs);
        }, kRepeatDelayMs);
      }
      button.setPointerCapture(e.pointerId);
    });
    button.addEventListener('pointerup', (e) => {
      stop();
      e.preventDefault();
    });
    button.addEventListener('pointercancel', stop);
    button.addEventListener('lostpointercapture', stop);
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // --- The on-screen keyboard, for a program that asks for a letter ----------

  // What a soft keyboard types, as the keys of the PC keyboard the programs
  // know: letters, digits, space. It sends no key codes, only text.
  function codeOf(character) {
    if (/^[a-z]$/i.test(character)) return 'Key' + character.toUpperCase();
    if (/^[0-9]$/.test(character)) return 'Digit' + character;
    if (character === ' ') return 'Space';
    return '';
  }

  keyboardKey.addEventListener('click', () => {
    typing.value = '';
    typing.focus();
  });
  keyboardKey.addEventListener('pointerdown', (e) => e.preventDefault());

  typing.addEventListener('input', () => {
    for (const character of typing.value) {
      const code = codeOf(character);
      if (code) strike(code);
    }
    typing.value = '';
  });
  // A soft keyboard's Enter and Backspace come as keys without a code; a
  // real keyboard's (with one) are the page's keyboard handler's.
  typing.addEventListener('keydown', (e) => {
    if (e.code || (e.key !== 'Enter' && e.key !== 'Backspace')) return;
    e.preventDefault();
    strike(e.key);
  });

  return {
    // The program's picture is the text screen, or no longer: the keyboard
    // goes with it.
    textScreen(shown) {
      if (!shown && typing === document.activeElement) typing.blur();
    },
    isTouchScreen: () => touchScreen,
  };
};
