// The saves in the browser. SDL keeps them in /libsdl, a folder in memory whose lasting copy
// is in IndexedDB, in the database and format IDBFS gives it (so saves of earlier builds read
// as before). The pictures and sounds the game makes for itself are kept apart, in /cache,
// so that copying the saves walks the saves alone.
//
// One tab holds the saves at a time: the one opened last, or shown again. Its mark sits in
// the copy beside the files (a record IDBFS does not list, having no timestamp), and every
// copy reads it in the same transaction that writes: a tab whose saves another took learns
// it there, or sooner from the other tab's message, and never writes over them. Shown again,
// it reads the copy and takes the saves back in one transaction, then the store merges what
// it kept (docs/web.md).
var Saves = {
  folder: '/libsdl',
  cache: '/cache',
  holderKey: '/libsdl/.holder',
  tab: Math.random().toString(36).slice(2) + '-' + Date.now().toString(36),
  readable: true,  // saves that could not be read at the start are never written over
  holds: false,
  reading: false,
  copying: 0,
  channel: typeof BroadcastChannel === 'function' ? new BroadcastChannel('tablefootball-saves') : null,
};

Saves.mount = function (folder) { return FS.lookupPath(folder).node.mount; };

// The database and its store, opened once (IDBFS makes them as it always has).
Saves.store = function (mode, done) {
  IDBFS.getDB(Saves.folder, function (error, db) {
    if (error) return done(error);
    var tx;
    try { tx = db.transaction([IDBFS.DB_STORE_NAME], mode); } catch (e) { return done(e); }
    done(null, tx, tx.objectStore(IDBFS.DB_STORE_NAME));
  });
};

Saves.localEntries = function () {
  var entries = {};
  IDBFS.getLocalSet(Saves.mount(Saves.folder), function (error, local) {
    if (!error) entries = local.entries;
  });
  return entries;
};

// What the copy holds, file by file (its time and size), as this tab last read or wrote it:
// a copy writes what changed since, and deletes what is gone. Null: not known, write all.
Saves.known = null;

Saves.stamp = function (entry, path) {
  var node = FS.lookupPath(path).node;
  var size = node.contents ? (node.usedBytes !== undefined ? node.usedBytes : node.contents.length) : 0;
  return entry.timestamp.getTime() + ':' + size;
};

// Pictures the game made, which builds before this one kept among the saves.
Saves.leftover = function (path) {
  return /\/cache(\/|$)/.test(path.slice(Saves.folder.length));
};

// Writes the folder as it stands into the copy, in one transaction, every request made at
// once. With `checkHolder` the transaction first reads the mark and writes nothing unless
// this tab holds the saves. What is gone from the folder goes from the copy in the same
// transaction, so a copy never pairs a store with an old write-ahead log.
Saves.copyOut = function (checkHolder, done) {
  var finished = false;
  var end = function (error) {
    if (finished) return;
    finished = true;
    if (error) Saves.known = null;
    done(error);
  };
  Saves.store('readwrite', function (error, tx, store) {
    if (error) return end(error);
    var lost = false;
    var write = function () {
      var local = Saves.localEntries();
      var known = Saves.known || {};
      var now = {};
      Object.keys(local).sort().forEach(function (path) {
        now[path] = Saves.stamp(local[path], path);
        if (known[path] === now[path]) return;
        IDBFS.loadLocalEntry(path, function (e, entry) { if (!e) store.put(entry, path); });
      });
      Object.keys(known).forEach(function (path) { if (!now[path]) store.delete(path); });
      ['-wal', '-shm', '-journal'].forEach(function (side) {
        Object.keys(local).forEach(function (path) {
          if (!path.endsWith(side) && !local[path + side]) store.delete(path + side);
        });
      });
      Saves.known = now;
    };
    if (checkHolder) {
      var mark = store.get(Saves.holderKey);
      mark.onsuccess = function () {
        if (mark.result && mark.result.holder !== Saves.tab) {
          lost = true;
          tx.abort();
        } else {
          write();
        }
      };
    } else {
      write();
      if (tx.commit) tx.commit();  // the page may be going: no more requests
    }
    tx.oncomplete = function () { end(null); };
    tx.onabort = function () { end(lost ? 'lost' : String(tx.error || 'the copy was not written')); };
  });
};

// Takes the saves and reads the copy in one transaction, then makes the folder what it holds.
// A mark that cannot be written (a disk too full even for it) still gives the saves: they are
// read then without taking them.
Saves.readIn = function (done, claim = true) {
  Saves.store(claim ? 'readwrite' : 'readonly', function (error, tx, store) {
    if (error) return done(error);
    var remote = {};
    if (claim) store.put({ holder: Saves.tab }, Saves.holderKey);
    var cursor = store.openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      if (claim && Saves.leftover(String(c.key))) c.delete();
      else if (c.key !== Saves.holderKey && !Saves.leftover(String(c.key))) remote[c.key] = c.value;
      c.continue();
    };
    tx.onabort = function () {
      if (claim) return Saves.readIn(done, false);
      done(String(tx.error || 'the saves could not be read'));
    };
    tx.oncomplete = function () { Saves.adopt(remote, done); };
  });
};

// The folder becomes what the copy holds, and this tab holds the saves.
Saves.adopt = function (remote, done) {
  try {
    var local = Saves.localEntries();
    Object.keys(local).sort().reverse().forEach(function (path) {
      if (!remote[path]) IDBFS.removeLocalEntry(path, function () {});
    });
    var failed = null;
    Object.keys(remote).sort().forEach(function (path) {
      IDBFS.storeLocalEntry(path, remote[path], function (e) { failed = failed || e; });
    });
    if (failed) return done(String(failed));
    var known = {};
    local = Saves.localEntries();
    Object.keys(local).forEach(function (path) { known[path] = Saves.stamp(local[path], path); });
    Saves.known = known;
  } catch (e) {
    return done(String(e));
  }
  Saves.holds = true;
  if (Saves.channel) Saves.channel.postMessage({ holder: Saves.tab });
  done(null);
};

// Another tab took the saves: the store keeps this tab's changes until it is shown again.
Saves.lost = function (why) {
  if (!Saves.holds) return;
  Saves.holds = false;
  if (calledRun) Module.ccall('tf_saves_elsewhere', null, ['string'], [why]);
};

if (Saves.channel) {
  Saves.channel.onmessage = function (event) {
    var holder = event.data && event.data.holder;
    if (holder && holder !== Saves.tab) Saves.lost('another tab took the saves');
  };
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(Saves.folder);
  FS.mount(IDBFS, {}, Saves.folder);
  FS.mkdir(Saves.cache);
  FS.mount(IDBFS, {}, Saves.cache);
  addRunDependency('saves');
  Saves.readIn(function (error) {
    if (error) {
      Saves.readable = false;
      console.error('The saves cannot be read from IndexedDB: ' + error);
    }
    removeRunDependency('saves');
  });
  addRunDependency('cache');
  var cache = Saves.mount(Saves.cache);
  cache.type.syncfs(cache, true, function (error) {
    if (error) console.error('The kept pictures cannot be read from IndexedDB: ' + error);
    removeRunDependency('cache');
  });
});

// After each write that reached the folder (and at each save the background asks for). The
// transactions run in the order they were asked for, so the last holds the last write. A
// copy that fails (a full disk aborts it whole, so the last copy stays as it was) is tried
// again every few seconds until one goes through.
Saves.retry = null;
Module.copySaves = function () {
  if (!Saves.readable) {
    Module.ccall('tf_saves_copied', null, ['number', 'string'],
      [0, 'the saves kept in this browser could not be read']);
    return;
  }
  if (!Saves.holds) return;
  Saves.copying++;
  Saves.copyOut(true, function (error) {
    Saves.copying--;
    if (error === 'lost') return Saves.lost('another tab took the saves');
    Module.ccall('tf_saves_copied', null, ['number', 'string'],
      [error ? 0 : 1, error ? String(error) : '']);
    if (error && !Saves.retry) {
      Saves.retry = setTimeout(function () {
        Saves.retry = null;
        Module.copySaves();
      }, 3000);
    }
  });
};

// Whether a copy to IndexedDB is under way (a test waits for it to end).
Module.savesCopying = function () { return Saves.copying > 0 || Saves.reading; };

// The store asks for this when the player comes back to a tab whose saves another took.
Module.readSavesAgain = function () {
  if (Saves.holds || Saves.reading || !Saves.readable) return;
  Saves.reading = true;
  Saves.readIn(function (error) {
    Saves.reading = false;
    if (error) return console.error('The saves cannot be read again from IndexedDB: ' + error);
    Module.ccall('tf_saves_bring_back', null, [], []);
  });
};

// What the game made for itself, copied out while the page is hidden or going.
Saves.copyCache = function () {
  var cache = Saves.mount(Saves.cache);
  cache.type.syncfs(cache, false, function (error) {
    if (error) console.error('The made pictures cannot be kept in IndexedDB: ' + error);
  });
};

// A tab closed at once after a change: the copy is asked for before the page goes, in
// requests made now, without waiting for a reply.
window.addEventListener('pagehide', function () {
  if (!calledRun) return;
  if (Saves.holds && Saves.readable) Saves.copyOut(false, function () {});
  Saves.copyCache();
});
document.addEventListener('visibilitychange', function () {
  if (calledRun && document.hidden) Saves.copyCache();
});
