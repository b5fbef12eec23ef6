// The page around the game: what the address asks of it, the loading bar,
// the canvas scaled to the window, full screen, and the end of a game.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar > div');
  var statusLine = document.getElementById('status');
  var fullscreenButton = document.getElementById('fullscreen');
  var GAME_WIDTH = 1024;
  var GAME_HEIGHT = 768;
  // A whole multiple is preferred while it fills at least this share of the
  // largest picture that fits: crisp pixels beat a few per cent of size.
  var CRISP_SHARE = 0.9;

  // The address's parameters become the game's command line, as on the
  // desktop (velmora --help): ?seed=5&level=3, ?demo, ?replay=script.txt,
  // ?headless (the virtual clock, silent), ?frames=400, ?log.
  var params = new URLSearchParams(location.search);
  var args = ['--data-dir', '/'];
  var valued = ['seed', 'level', 'frames', 'watch'];
  valued.forEach(function (name) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  });
  ['demo', 'headless'].forEach(function (name) {
    if (params.has(name)) args.push('--' + name);
  });
  // What the game writes for the tests and for a player who wants it: the
  // log goes to the console, a recording and a screenshot to /output.
  if (params.has('log')) args.push('--log', '/dev/stdout');
  if (params.has('record')) args.push('--record', '/output/record.txt');
  if (params.has('screenshot')) args.push('--screenshot', '/output/screenshot.png');

  var logLines = [];
  window.velmoraLog = logLines;

  function showProgress(done, total) {
    var share = total > 0 ? Math.min(1, done / total) : 0;
    bar.style.width = (share * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', Math.round(share * 100));
    statusLine.textContent = 'Loading… ' + Math.round(share * 100) + ' %';
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    preRun: [],
    print: function (text) {
      logLines.push(text);
      console.log(text);
    },
    printErr: function (text) {
      logLines.push(text);
      console.warn(text);
    },
    // Emscripten reports the data's download as "... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]), Number(m[2]));
      else if (text) statusLine.textContent = text.replace(/\.\.\./g, '…');
    },
    postRun: [function () {
      loading.hidden = true;
      canvas.focus();
      // The music comes after the first screen; each piece plays once it is here.
      var music = document.createElement('script');
      music.src = 'velmora-music.js';
      document.body.appendChild(music);
    }],
    onGameEnded: function (status) {
      window.velmoraEnded = {status: status};
      if (!params.has('headless')) document.getElementById('ended').hidden = false;
    },
    onAbort: function (what) {
      statusLine.textContent = 'Velmora could not start in this browser (' + what + ').';
      loading.hidden = false;
    },
  };
  window.Module = Module;

  // An input script for --replay, fetched before the game starts.
  if (params.has('replay')) {
    var name = '/input/replay.txt';
    args.push('--replay', name);
    Module.preRun.push(function () {
      Module.addRunDependency('velmora-replay');
      fetch(params.get('replay')).then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (bytes) {
        Module.FS.mkdirTree('/input');
        Module.FS.writeFile(name, new Uint8Array(bytes));
      }).catch(function (error) {
        console.warn('Velmora: the input script could not be fetched: ' + error);
      }).finally(function () {
        Module.removeRunDependency('velmora-replay');
      });
    });
  }
  Module.preRun.push(function () {
    Module.FS.mkdirTree('/output');
  });

  // The canvas as large as the window allows, letter-boxed; at a whole
  // multiple of the game's pixels (or close to one) drawn crisp.
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var fit = Math.min(window.innerWidth * ratio / GAME_WIDTH, window.innerHeight * ratio / GAME_HEIGHT);
    var scale = fit;
    var whole = Math.floor(fit);
    if (whole >= 1 && whole / fit >= CRISP_SHARE) scale = whole;
    canvas.classList.toggle('crisp', scale === Math.round(scale));
    canvas.style.width = (GAME_WIDTH * scale / ratio) + 'px';
    canvas.style.height = (GAME_HEIGHT * scale / ratio) + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  // A tab turned away or a page closing may not come back: the game keeps
  // the player and a level in play now (it pauses through its lost focus).
  var started = false;
  Module.postRun.push(function () { started = true; });
  function leaving() {
    if (started && Module._velmora_page_leaving) Module._velmora_page_leaving();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);

  fullscreenButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.textContent = document.fullscreenElement ? 'Window' : 'Full screen';
    layout();
  });
})();
