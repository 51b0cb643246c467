// The page's watch over its own start, the first script it runs (before matchfix.js). A start that
// fails (matchfix.js or matchfix.wasm missing, cut short or something else in their place, so that
// the script does not run or the WebAssembly does not compile or instantiate) would leave a dark
// page; instead the page says that the game could not load and offers a Reload. The game has
// started once its first frame is drawn (library.js then sets window.matchfix); nothing here acts
// after that, and nothing here runs on the way to the first frame but adding three listeners.
//
// At the failure itself the service worker (if one keeps the game) is told to check what it keeps
// and drop what no longer matches the build, so that even the browser's own reload finds no bad
// copy. The Reload, once that is done, fetches matchfix.js and matchfix.wasm again past every
// cache (cache: 'reload'): the worker answers such a request from the network and keeps the answer
// in place of its copy when it matches the build, and the browser's HTTP cache, which may hold a
// copy cut short, takes the fresh one too. Then the page loads again.
'use strict';
(function () {
  var failed = false;
  // The worker told to check what it keeps ('checked' when done), or nothing to wait for.
  var check = function () {
    var sw = navigator.serviceWorker;
    if (!sw) return Promise.resolve();
    return sw.getRegistration().then(function (registration) {
      var active = registration && registration.active;
      if (!active) return;
      return new Promise(function (done) {
        var channel = new MessageChannel();
        channel.port1.onmessage = done;
        active.postMessage('check', [channel.port2]);
      });
    });
  };

  var reload = function (button, checked) {
    button.disabled = true;
    button.textContent = 'Reloading\u2026';
    var fresh = checked.then(function () {
      return Promise.all(['matchfix.js', 'matchfix.wasm'].map(function (file) {
        return fetch(file, { cache: 'reload' }).then(function (response) {
          return response.arrayBuffer();
        });
      }));
    });
    // A worker or a network that never answers must not keep the page from trying.
    var patience = new Promise(function (done) {
      setTimeout(done, 10000);
    });
    var again = function () {
      location.reload();
    };
    Promise.race([fresh, patience]).then(again, again);
  };

  var fail = function () {
    if (failed || 'matchfix' in window || typeof WebAssembly !== 'object') return;
    failed = true;
    var checked = check().catch(function () {});
    var button = document.getElementById('reload');
    button.addEventListener('click', function () {
      reload(button, checked);
    });
    document.getElementById('failed').hidden = false;
    button.focus();
  };

  // A script that could not be fetched (an error event on its element, seen while it goes to the
  // window), or that threw as it ran (a page in its place: a syntax error).
  window.addEventListener('error', function (event) {
    if (event.target && event.target.tagName === 'SCRIPT' || event instanceof ErrorEvent) fail();
  }, true);
  // matchfix.wasm missing or bad: the runtime gives up (aborts) in a promise that no one handles.
  window.addEventListener('unhandledrejection', fail);
  // Every script has run by now: a matchfix.js that ran and defined nothing (an empty answer).
  window.addEventListener('load', function () {
    if (typeof Module === 'undefined') fail();
  });
})();
