// The page around the game: checks for WebGL2, shows a loading indicator, loads game.js and shows a
// clear message when something is missing or fails. The game calls onGameStarted after its first frame
// and onGameError when it cannot start.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function showError(text) {
    status.className = 'error';
    message.textContent = text;
  }
  var saveReplay = document.getElementById('save-replay');
  window.onGameStarted = function () {
    status.className = 'hidden';
    if (saveReplay) saveReplay.hidden = false;
  };
  if (saveReplay) saveReplay.addEventListener('click', function () { if (window.saveReplay) window.saveReplay(); });
  window.onGameError = function (text) { showError(text); };

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var probe = document.createElement('canvas');
  var gl2 = null;
  try { gl2 = probe.getContext('webgl2'); } catch (e) { gl2 = null; }
  if (!gl2) {
    showError('This game needs WebGL2, and this browser does not offer it.\n' +
              'Please open the page in a current Chrome, Firefox, Edge or Safari, ' +
              'and check that hardware acceleration is switched on.');
    return;
  }

  // Engine log lines arrive on stderr as "[Level] text": errors go to console.error, the rest to the log.
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^\[error\]/i.test(text)) console.error(text); else console.log(text);
    },
    onAbort: function (what) { showError('The game stopped: ' + what); }
  };
  var script = document.createElement('script');
  script.src = 'game.js';
  script.onerror = function () { showError('The game could not be loaded (game.js is missing or blocked).'); };
  document.body.appendChild(script);
})();
