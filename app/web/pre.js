// Runs inside the program's module before main: the page's address becomes the command line,
// and the saved store's folder lives in the browser's IndexedDB.
//
//   index.html?autoplay&lang=1&answers=ABCAA&seed=1&device=desktop&trace
//
// Each parameter is the flag of the same name (a value, if any, follows it). `device` defaults to
// handheld where the pointer is coarse (phones, tablets); `trace` alone writes the trace to a
// file of the page's own, and the program copies every line to the console, after "TRACE ".
var kamarStoreDir = '/kamar-store';

Module['arguments'] = (function () {
  var args = [];
  var given = {};
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    given[key] = true;
    args.push('--' + key);
    if (value !== '') args.push(value);
    else if (key === 'trace') args.push('/kamar-trace.jsonl');
  });
  if (!given['device']) {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    args.push('--device', coarse ? 'handheld' : 'desktop');
  }
  if (!given['data-dir']) args.push('--data-dir', kamarStoreDir);
  if (!given['window']) {
    args.push('--window', Math.max(64, window.innerWidth) + 'x' + Math.max(64, window.innerHeight));
  }
  return args;
})();

// Reads the store's folder back from IndexedDB before main starts; main also waits for the
// page's tap (kamarStart), so that the sound it starts may play.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('kamar-gesture');
  Module['kamarWaitsForGesture'] = true;
  FS.mkdir(kamarStoreDir);
  FS.mount(IDBFS, {}, kamarStoreDir);
  addRunDependency('kamar-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('kamar: the saved store cannot be read from this browser\'s storage: ' + err);
    removeRunDependency('kamar-store');
  });
});

Module['kamarStart'] = function () {
  removeRunDependency('kamar-gesture');
};

// Copies the folder to IndexedDB. One copy at a time; a write during a copy asks for another.
var kamarSync = { running: false, again: false, done: 0 };
function kamarSyncStore() {
  if (kamarSync.running) {
    kamarSync.again = true;
    return;
  }
  kamarSync.running = true;
  FS.syncfs(false, function (err) {
    kamarSync.running = false;
    if (err) console.error('kamar: the saved store cannot be written to this browser\'s storage: ' + err);
    else kamarSync.done++;
    if (kamarSync.again) {
      kamarSync.again = false;
      kamarSyncStore();
    }
  });
}
// The store calls this after every write that finished.
Module['kamarFilesWritten'] = kamarSyncStore;
Module['kamarSyncState'] = function () {
  return { running: kamarSync.running || kamarSync.again, done: kamarSync.done };
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') kamarSyncStore();
});
window.addEventListener('pagehide', kamarSyncStore);
