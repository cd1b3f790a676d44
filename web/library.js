// JavaScript that SDL's audio calls but that nothing in C names (linked with --js-library): a stub
// that depends on it brings it in. autoResumeAudioContext starts the sound on the first tap or key.
mergeInto(LibraryManager.library, {
  koikoi_web_deps: function () {},
  koikoi_web_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
});
