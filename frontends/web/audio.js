// The web page's sound (frontends/web/web_sound.h), linked into matchfix.js with --js-library:
// the game's cues, synthesized by the game at start-up and handed over here as samples, played
// through Web Audio. Browsers start audio only on a user gesture, so the AudioContext is made on
// the first press or key and resumed on the next gesture if the browser kept it suspended; cues
// before that, and every cue on a page opened with ?mute, stay silent. No audio in the browser
// is silence too.

mergeInto(LibraryManager.library, {
  $Cues: {
    samples: [],  // by cue: { data: Float32Array, rate }
    buffers: [],  // by cue: AudioBuffer, once the context exists
    ctx: null,
    out: null,
    gestures: ['pointerdown', 'pointerup', 'touchend', 'keydown'],

    // On a gesture: the context (and the cues' buffers) made, or resumed; once it runs, no more
    // listening.
    wake: function () {
      try {
        if (!Cues.ctx) {
          var Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return Cues.stopListening();
          Cues.ctx = new Context();
          Cues.out = Cues.ctx.createGain();
          Cues.out.gain.value = 0.8;
          Cues.out.connect(Cues.ctx.destination);
          for (var c = 0; c < Cues.samples.length; ++c) {
            var s = Cues.samples[c];
            if (!s) continue;
            var b = Cues.ctx.createBuffer(1, s.data.length, s.rate);
            b.getChannelData(0).set(s.data);
            Cues.buffers[c] = b;
          }
        }
        if (Cues.ctx.state === 'running') return Cues.stopListening();
        var resumed = Cues.ctx.resume();
        if (resumed && resumed.catch) resumed.catch(function () {});
      } catch (e) {
        Cues.stopListening();  // no sound, then
      }
    },
    stopListening: function () {
      for (var k = 0; k < Cues.gestures.length; ++k) window.removeEventListener(Cues.gestures[k], Cues.wake, true);
    },
  },

  // Keeps a copy of cue `cue`'s `length` samples at `ptr` (floats), at `rate` per second.
  mf_audio_cue__deps: ['$Cues'],
  mf_audio_cue: function (cue, ptr, length, rate) {
    Cues.samples[cue] = { data: HEAPF32.slice(ptr >> 2, (ptr >> 2) + length), rate: rate };
  },

  // Listens for the first gesture, unless the page's address asks for no sound (?mute).
  mf_audio_listen__deps: ['$Cues'],
  mf_audio_listen: function () {
    if (/[?&]mute(=|&|$)/.test(window.location.search)) return;
    // In the capture phase, so that the context exists before the game hears the same press.
    for (var k = 0; k < Cues.gestures.length; ++k) window.addEventListener(Cues.gestures[k], Cues.wake, true);
  },

  mf_audio_play__deps: ['$Cues'],
  mf_audio_play: function (cue) {
    var b = Cues.buffers[cue];
    if (!b || Cues.ctx.state !== 'running') return;
    var source = Cues.ctx.createBufferSource();
    source.buffer = b;
    source.connect(Cues.out);
    source.start();
  },
});
