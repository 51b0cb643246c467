// Runs in matchfix.js before the game starts (linked with --pre-js). A browser without
// WebAssembly gets the page's word for it instead of a dark page.
if (typeof WebAssembly !== 'object') document.getElementById('missing').hidden = false;

// Then the game's font, both faces,
// from our own files (DejaVu Sans subset to what the game draws, as WOFF2; fonts/LICENSE is their
// notice). The game waits for them, so that its first frame measures and draws text in the face it
// was laid out with; if they cannot be had, it starts with the browser's sans-serif.
Module['preRun'] = [function () {
  if (typeof FontFace !== 'function' || !document.fonts) return;
  addRunDependency('fonts');
  var loads = [['DejaVuSans.woff2', 'normal'], ['DejaVuSans-Bold.woff2', 'bold']].map(function (file) {
    var face = new FontFace('Matchfix Sans', 'url(fonts/' + file[0] + ') format("woff2")', { weight: file[1] });
    document.fonts.add(face);
    return face.load();
  });
  var ready = function () {
    removeRunDependency('fonts');
  };
  Promise.all(loads).then(ready, ready);
}];
