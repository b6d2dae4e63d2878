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

// A field of the game being edited: a text field of the page over it holds the focus, so that
// a phone shows its keyboard. Its whole text goes to the game at each change (the game's
// length and rules hold), Enter or the keyboard's Done ends the editing, and its keys never
// reach the game as key presses as well. Positions come in the canvas's pixels.
var editor = null;
function theEditor() {
  if (editor) return editor;
  editor = document.createElement('input');
  editor.id = 'gameText';
  editor.type = 'text';
  editor.autocomplete = 'off';
  editor.setAttribute('autocapitalize', 'words');
  editor.setAttribute('enterkeyhint', 'done');
  editor.spellcheck = false;
  // Over the game's own field, which draws the text: the page's is there for the keyboard.
  editor.style.cssText = 'position:fixed;z-index:2;opacity:0;border:0;padding:0;margin:0;' +
    'font-size:16px;background:transparent;color:transparent;caret-color:transparent';
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    editor.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter') {
        e.preventDefault();
        Module.ccall('tf_text_done', null, [], []);
      }
    });
  });
  editor.addEventListener('input', function () {
    Module.ccall('tf_text_input', null, ['string'], [editor.value]);
  });
  document.body.appendChild(editor);
  return editor;
}
Module.editText = function (x, y, w, h, text, limit, sameField) {
  var input = theEditor();
  var ratio = Module.canvas.clientWidth ? Module.canvas.width / Module.canvas.clientWidth : 1;
  input.style.left = x / ratio + 'px';
  input.style.top = y / ratio + 'px';
  input.style.width = w / ratio + 'px';
  input.style.height = h / ratio + 'px';
  input.style.display = 'block';
  if (sameField) return;  // moved, as a panel slides in
  input.maxLength = limit > 0 ? limit * 2 : 524288;  // the game counts characters, not halves
  input.value = text;
  input.focus({ preventScroll: true });
  input.select();  // as the game's field, its text chosen whole: the first letter replaces it
};
Module.stopEditing = function () {
  if (!editor) return;
  editor.blur();
  editor.style.display = 'none';
};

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
