// The browser build's side of the page, run before the game starts: the command line from
// the address, the saves' folder on IndexedDB, copies out after each write, and the
// browser's back as the game's back key.

// "?drive&seed=21&prefs=" is "--drive --seed 21 --prefs ''" (an empty value is a value).
Module.arguments = Module.arguments || [];
location.search.replace(/^\?/, '').split('&').filter(Boolean).forEach(function (part) {
  var at = part.indexOf('=');
  var name = decodeURIComponent(at < 0 ? part : part.slice(0, at));
  Module.arguments.push('--' + name);
  if (at >= 0) Module.arguments.push(decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' ')));
});

// SDL keeps the preferences under /libsdl; the folder is read from IndexedDB before the game
// starts. Saves that cannot be read are never written over.
var savesReadable = true;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) {
      savesReadable = false;
      console.error('The saves cannot be read from IndexedDB: ' + error);
    }
    removeRunDependency('saves');
  });
});

// One copy at a time; writes during a copy ask for one more after it.
var copying = false;
var copyAgain = false;
Module.copySaves = function () {
  if (!savesReadable) {
    Module.ccall('tf_saves_copied', null, ['number', 'string'],
      [0, 'the saves kept in this browser could not be read']);
    return;
  }
  if (copying) {
    copyAgain = true;
    return;
  }
  copying = true;
  FS.syncfs(false, function (error) {
    copying = false;
    Module.ccall('tf_saves_copied', null, ['number', 'string'],
      [error ? 0 : 1, error ? String(error) : '']);
    if (copyAgain) {
      copyAgain = false;
      Module.copySaves();
    }
  });
};

// Whether a copy to IndexedDB is under way or asked for (a test waits for it to end).
Module.savesCopying = function () { return copying || copyAgain; };

// A hidden tab is a phone's app in the background: the match pauses and the sound goes.
document.addEventListener('visibilitychange', function () {
  if (calledRun) Module.ccall('tf_page_hidden', null, ['number'], [document.hidden ? 1 : 0]);
});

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
