// The page's side of the game: its command line from the page address, the saves kept in
// IndexedDB, and hooks for the page and its tests. Runs before the game's own code.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(location.search);
  // ?args=--headless --frames 200 ... : the deterministic mode of the tests (virtual clock and
  // scripted keys, as natively); the data files are at /data, the saves under /persist.
  var words = (query.get('args') || '').split(' ').filter(function (w) { return w.length > 0; });
  Module.soshojinArguments = ['--datadir', '/data'].concat(words);
  Module.canvas = document.getElementById('canvas');
  Module.soshojinOutput = [];
  Module.print = function (text) { Module.soshojinOutput.push(text); console.log(text); };
  Module.printErr = function (text) { Module.soshojinOutput.push(text); console.error(text); };

  // Every save is written out to IndexedDB as it happens; one write at a time, the last
  // request after the one under way.
  var syncing = false, again = false;
  Module.soshojinSaved = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) Module.printErr('soshojin: the saves could not be kept in the browser: ' + error);
      Module.soshojinSyncs = (Module.soshojinSyncs || 0) + 1;
      if (again) { again = false; Module.soshojinSaved(); }
    });
  };
  Module.soshojinSyncing = function () { return syncing || again; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.SDL_VIDEODRIVER = 'emscripten';
    ENV.HOME = '/persist/home';
    ENV.XDG_DATA_HOME = '/persist/data';
    ENV.XDG_CONFIG_HOME = '/persist/config';
    ENV.XDG_CACHE_HOME = '/tmp/cache';
    FS.mkdir('/persist');
    FS.mkdir('/out');
    FS.mount(IDBFS, {}, '/persist');
    addRunDependency('soshojin-saves');
    FS.syncfs(true, function (error) {
      if (error) Module.printErr('soshojin: the saves kept in the browser cannot be read: ' + error);
      if (window.soshojinPrepare) window.soshojinPrepare(FS);
      removeRunDependency('soshojin-saves');
    });
  });
  function ended(code) {
    if (Module.soshojinExit !== undefined) return;
    Module.soshojinExit = code;
    if (Module.soshojinEnded) Module.soshojinEnded(code);
  }
  Module.onExit = ended;
  Module.onRuntimeInitialized = function () {
    Module.soshojinStarted = performance.now();
    Module.callMain(Module.soshojinArguments);
    // Once the game has slept (its loops give the browser its turns), main ends later, out of
    // a resumed sleep: its status arrives here instead of through exit().
    if (typeof Asyncify !== 'undefined' && Asyncify.currData) Asyncify.whenDone().then(ended);
  };
})();
