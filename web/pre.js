// The browser build's side of the page, run before the game starts: the command line from
// the address, the page's life, the driver and the browser's back as the game's back key.
// The saves have a script of their own (saves.js).

// "?drive&seed=21&prefs=" is "--drive --seed 21 --prefs ''" (an empty value is a value).
Module.arguments = Module.arguments || [];
location.search.replace(/^\?/, '').split('&').filter(Boolean).forEach(function (part) {
  var at = part.indexOf('=');
  var name = decodeURIComponent(at < 0 ? part : part.slice(0, at));
  Module.arguments.push('--' + name);
  if (at >= 0) Module.arguments.push(decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' ')));
});

// The sound starts at the first tap. A browser lets it only in an event that activates the
// page: the end of a touch, a click, a key (a touch's start is none, and the game takes the
// touch, so no click follows it). Tried at each such event until it runs.
function resumeSound() {
  var ctx = Module.SDL2 && Module.SDL2.audioContext;
  if (!ctx) return;  // the game opens its sound after its first frame
  if (ctx.state === 'running') {
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      window.removeEventListener(type, resumeSound, true);
    });
    return;
  }
  ctx.resume();
}
['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, resumeSound, { capture: true, passive: true });
});

// A hidden tab is a phone's app in the background: the match pauses and the sound goes. So
// is a phone or tablet held upright, which the page covers with "Turn your phone on its
// side to play." (index.html): the game is played on its side.
var upright = window.matchMedia('(orientation: portrait)');
var inBackground = false;
function followPage() {
  var background = document.hidden || upright.matches;
  if (!calledRun || background === inBackground) return;
  inBackground = background;
  Module.ccall('tf_page_hidden', null, ['number'], [background ? 1 : 0]);
}
document.addEventListener('visibilitychange', followPage);
upright.addEventListener('change', followPage);
Module.postRun = Module.postRun || [];
Module.postRun.push(followPage);  // opened upright

// The driver: one JSON line in, one answer out.
Module.drive = function (line) {
  return Module.ccall('tf_drive', 'string', ['string'], [line]);
};

// The browser's back (and an installed app's back gesture) presses the game's back key; the
// page keeps one history entry of its own to catch it.
function pressBack() {
  var key = function (type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27,
      which: 27, bubbles: true }));
  };
  // Down in one frame and up in a later one, as a finger on a back key.
  key('keydown');
  requestAnimationFrame(function () { requestAnimationFrame(function () { key('keyup'); }); });
}
history.replaceState({ game: 'root' }, '');
history.pushState({ game: 'playing' }, '');
window.addEventListener('popstate', function () {
  history.pushState({ game: 'playing' }, '');
  pressBack();
});
