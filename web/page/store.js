// Runs before the program (emcc's --pre-js).
//
// In a browser the player's data folder (/userdata) lives in IndexedDB: it
// is read in before main() starts, and written back after every save. Each
// write-back is one IndexedDB transaction, so a tab killed in the middle of
// it leaves the previous save whole; the program keeps its store in one file
// between saves (no log beside it) for the same reason.
//
// Under node (the tests) there is no IndexedDB: the folder stays in memory,
// as a headless run's store does.
if (typeof process == 'object' && process.versions && process.versions.node) {
  // emcc's loader would hand the .wasm's path to node's fetch, which takes
  // only URLs; reading the file up front skips that.
  Module.wasmBinary = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function mountUserData() {
  if (typeof indexedDB == 'undefined') return;
  FS.mkdir('/userdata');
  FS.mount(IDBFS, {}, '/userdata');
  addRunDependency('userdata');
  FS.syncfs(true, function (error) {
    if (error) console.error('brickbreaker: cannot read the saved progress from IndexedDB:', error);
    removeRunDependency('userdata');
  });
});

// Called by the program after each save. Write-backs never overlap: one
// asked for while another runs follows it, with everything saved by then.
Module.persistUserData = (function () {
  var running = false;
  var again = false;
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('brickbreaker: cannot write the progress to IndexedDB:', error);
      running = false;
      if (again) run();
      else if (Module.onUserDataPersisted) Module.onUserDataPersisted();
    });
  }
  return function () {
    if (typeof indexedDB == 'undefined') return;
    if (running) again = true;
    else run();
  };
})();
