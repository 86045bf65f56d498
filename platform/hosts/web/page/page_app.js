// The page as an app: the service worker that keeps it for offline starts
// (sw.js), the browser asked to keep the player's files, and the ways to
// install it: the browser's own prompt where it offers one, a hint on an
// iPhone, which installs from the share menu.
'use strict';

window.VoltraneParts = window.VoltraneParts || {};

window.VoltraneParts.app = function () {
  const installButton = document.getElementById('install');
  const app = {
    worker: 'none',     // 'registered', or why not
    persisted: null,    // the browser's answer, once asked
    installPrompt: null,
  };

  if (!('serviceWorker' in navigator)) {
    app.worker = 'not in this browser';
  } else if (!window.isSecureContext) {
    app.worker = 'not on an insecure address';
  } else {
    navigator.serviceWorker.register('sw.js').then(
      () => { app.worker = 'registered'; },
      (error) => {
        app.worker = 'failed';
        console.warn('The page will not start offline:', error);
      });
  }

  window.addEventListener('beforeinstallprompt', (e) => {
    e.preventDefault();
    app.installPrompt = e;
    installButton.hidden = false;
  });
  installButton.addEventListener('click', async () => {
    const prompt = app.installPrompt;
    if (!prompt) return;
    app.installPrompt = null;
    installButton.hidden = true;
    prompt.prompt();
    await prompt.userChoice.catch(() => {});
  });
  window.addEventListener('appinstalled', () => {
    installButton.hidden = true;
  });

  return {
    // The player's files were written: the browser asked, once, to keep
    // them when it runs short of space (some browsers ask the player).
    keepFiles() {
      if (app.persisted !== null || !navigator.storage || !navigator.storage.persist) return;
      app.persisted = 'asked';
      navigator.storage.persist().then(
        (kept) => { app.persisted = kept; },
        () => { app.persisted = false; });
    },
    status: () => ({ worker: app.worker, persisted: app.persisted }),
  };
};
