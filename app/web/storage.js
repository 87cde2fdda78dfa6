// Runs inside restaurant.js before the game starts (linked with --pre-js).
//
// The store: /data is an IndexedDB-backed folder. It is read from IndexedDB before main runs, and written back
// after the game's writes: once a second when a file in /data changed, at once when the tab is hidden or closed,
// and when the game ends. A closed tab so loses at most the last second of play.
//
// Sound: a browser keeps an audio context suspended until a gesture; every tap resumes SDL's if it is.
(function () {
  var sync = { busy: false, again: false, signature: "", waiting: [] };

  function signature() {
    var parts = [];
    try {
      FS.readdir("/data").forEach(function (name) {
        if (name === "." || name === "..") return;
        var st = FS.stat("/data/" + name);
        parts.push(name + ":" + st.size + ":" + st.mtime.getTime());
      });
    } catch (e) {
      return "";
    }
    return parts.join("|");
  }

  function syncStore(force, done) {
    if (done) sync.waiting.push(done);
    var now = signature();
    if (!force && now === sync.signature) {
      flushWaiting();
      return;
    }
    if (sync.busy) {
      sync.again = true;
      return;
    }
    sync.busy = true;
    sync.signature = now;
    FS.syncfs(false, function (err) {
      sync.busy = false;
      if (err) console.warn("restaurant: the store could not be saved to IndexedDB", err);
      if (sync.again) {
        sync.again = false;
        syncStore(true);
        return;
      }
      flushWaiting();
    });
  }

  function flushWaiting() {
    if (sync.busy) return;
    var waiting = sync.waiting;
    sync.waiting = [];
    waiting.forEach(function (f) { f(); });
  }

  if (!Module.preRun) Module.preRun = [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("restaurant-store");
    FS.syncfs(true, function (err) {
      if (err) console.warn("restaurant: no saved store could be read from IndexedDB", err);
      sync.signature = signature();
      removeRunDependency("restaurant-store");
    });
    setInterval(function () { syncStore(false); }, 1000);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") syncStore(true);
    });
    window.addEventListener("pagehide", function () { syncStore(true); });
  });

  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });

  Module.restaurantSyncStore = syncStore;
  // Called by the game (app/web/WebMain.cpp); the page may add its own handlers.
  Module.restaurantReady = function () {
    window.restaurantReadyMs = performance.now();
    window.restaurantReady = true;
    if (Module.onRestaurantReady) Module.onRestaurantReady();
  };
  Module.restaurantFinished = function (coins, level, keys) {
    syncStore(true, function () {
      window.restaurantFinished = { coins: coins, levelNumber: level, keys: keys };
      if (Module.onRestaurantFinished) Module.onRestaurantFinished(window.restaurantFinished);
    });
  };
  Module.restaurantFailed = function (why) {
    window.restaurantFailed = why;
    if (Module.onRestaurantFailed) Module.onRestaurantFailed(why);
  };
})();
