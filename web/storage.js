// Velmora's user folder in a browser: the files live in memory while the
// game runs and in the browser's IndexedDB between visits. Before the game
// starts, what the browser kept is read back; after every save the game asks
// for the changes to be stored (src/platform/browser.cpp).
//
// Each request starts its IndexedDB transaction at once, with every change
// the browser has not yet confirmed: the browser runs them in order, and one
// started while the page is closing still commits. A failed transaction
// leaves what was stored before as it was; the next request carries its
// changes again.
(function () {
  // Where the game looks for its folder ($HOME/.local/share/Velmora).
  var savesParent = '/home/web_user/.local/share';
  var mount = {mountpoint: savesParent};
  // Path to modification time of what the browser has confirmed storing.
  var stored = {};
  var available = false;
  var inFlight = 0;
  var failures = [];
  var stores = 0;

  // 1: the browser's storage is full; 2: any other refusal.
  function failureCode(error) {
    return error && error.name === 'QuotaExceededError' ? 1 : 2;
  }

  // The first file (not folder) among the paths.
  function firstFile(paths) {
    for (var i = 0; i < paths.length; i++) {
      try {
        if (FS.isFile(FS.stat(paths[i]).mode)) return paths[i];
      } catch (e) {
        // gone since
      }
    }
    return paths.length ? paths[0] : savesParent;
  }

  function localFiles() {
    var files = null;
    IDBFS.getLocalSet(mount, function (error, set) {
      if (!error) files = set.entries;
    });
    return files;
  }

  function remember(files) {
    var times = {};
    Object.keys(files).forEach(function (path) { times[path] = files[path].timestamp.getTime(); });
    return times;
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    FS.mkdirTree(savesParent);
    FS.mount(IDBFS, {}, savesParent);
    addRunDependency('velmora-saves');
    FS.syncfs(true, function (error) {
      // Without the browser's storage the game plays on from memory; its
      // first save then says that it could not save.
      if (error) {
        console.warn('Velmora: the saved games could not be read from the browser: ' + error);
      } else {
        available = true;
        stored = remember(localFiles() || {});
      }
      removeRunDependency('velmora-saves');
    });
  });

  function fail(error, paths) {
    failures.push({code: failureCode(error), path: firstFile(paths || [])});
    console.warn('Velmora: the browser did not store the saved games: ' + (error && (error.name || error)));
  }

  Module['velmoraStoreSaves'] = function () {
    var db = available && IDBFS.dbs[savesParent];
    var files = localFiles();
    if (!db || !files) {
      fail(null, files ? Object.keys(files).sort() : []);
      return;
    }
    var now = remember(files);
    var changed = Object.keys(now).filter(function (path) { return stored[path] !== now[path]; });
    var removed = Object.keys(stored).filter(function (path) { return !(path in now); });
    if (!changed.length && !removed.length) return;
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      // Folders before the files in them; files before their folders go.
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) throw error;
          store.put(entry, path);
        });
      });
      removed.sort().reverse().forEach(function (path) { store.delete(path); });
    } catch (error) {
      if (transaction) transaction.abort();
      fail(error, changed.concat(removed));
      return;
    }
    inFlight += 1;
    var finished = false;
    function finish(error) {
      if (finished) return;
      finished = true;
      inFlight -= 1;
      stores += 1;
      if (error) {
        fail(error, changed.concat(removed));
        return;
      }
      changed.forEach(function (path) { stored[path] = now[path]; });
      removed.forEach(function (path) { if (!(path in now)) delete stored[path]; });
    }
    transaction.oncomplete = function () { finish(null); };
    transaction.onerror = function (event) { event.preventDefault(); };
    // A full storage ends the transaction here, at its commit.
    transaction.onabort = function () { finish(transaction.error || new Error('aborted')); };
    // Sent now: the page may be closing.
    if (transaction.commit) transaction.commit();
  };

  Module['velmoraTakeStoreFailure'] = function () {
    return failures.length ? failures.shift() : null;
  };

  // For the page and its tests: true once every save so far has been stored or refused.
  Module['velmoraSavesSettled'] = function () {
    return inFlight === 0;
  };
  Module['velmoraStoresDone'] = function () {
    return stores;
  };
})();
