// Saved data in the browser (linked into koikoi.js with --pre-js). The game keeps its data where SDL puts
// it in a browser, /libsdl/koikoi/koikoi/; that folder tree is an IndexedDB file system, read in before
// main runs and written back right after every change to a file in it (a store's commit, the log), so
// that a closed tab loses at most the change whose write-back was under way.
if (!ENVIRONMENT_IS_PTHREAD) {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.KOIKOI_ASSETS = '/assets';
    const root = '/libsdl';
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    addRunDependency('koikoi-saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('koikoi: the saved data could not be read from the browser:', err);
      removeRunDependency('koikoi-saved-data');
    });

    let timer = 0;
    let syncing = false;
    let again = false;
    const flush = function () {
      timer = 0;
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) console.warn('koikoi: the saved data could not be written to the browser:', err);
        if (again) { again = false; flush(); }
      });
    };
    const changed = function (path) {
      if (typeof path === 'string' && path.startsWith(root + '/') && !timer) timer = setTimeout(flush, 0);
    };
    Module.koikoiFlush = flush;
    Module.koikoiPending = function () { return timer !== 0 || syncing; };

    // Every way a file under the folder changes goes through one of these.
    const watch = function (name, pathOf) {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    };
    const streamPath = function (stream) { return stream && stream.path; };
    const fdPath = function (fd) { const s = FS.getStream(fd); return s && s.path; };
    watch('write', streamPath);
    watch('ftruncate', fdPath);
    watch('truncate', function (path) { return typeof path === 'string' ? path : path && path.path; });
    watch('unlink', function (path) { return path; });
    watch('rmdir', function (path) { return path; });
    watch('mkdir', function (path) { return path; });
    watch('rename', function (from) { return from; });
    watch('chmod', function (path) { return typeof path === 'string' ? path : path && path.path; });

    // Leaving the page writes back anything still waiting.
    const leave = function () { if (timer) { clearTimeout(timer); flush(); } };
    addEventListener('pagehide', leave);
    document.addEventListener('visibilitychange', function () { if (document.hidden) leave(); });
  });
}
