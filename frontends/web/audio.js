// The web page's sound (frontends/web/web_sound.h), linked into matchfix.js with --js-library:
// the game's cues, synthesized by the game once its first frame has shown and handed over here
// as samples, played through Web Audio. Browsers start audio only on a user gesture, so the AudioContext is made on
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

    // On a gesture: the context made, or resumed; once it runs, no more listening.
    wake: function () {
      try {
        if (!Cues.ctx) {
          var Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return Cues.stopListening();
          Cues.ctx = new Context();
          Cues.out = Cues.ctx.createGain();
          Cues.out.gain.value = 0.8;
          Cues.out.connect(Cues.ctx.destination);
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

  // Listens for the first gesture, unless the page's address asks for no sound (?mute): 1 when
  // it listens.
  mf_audio_listen__deps: ['$Cues'],
  mf_audio_listen: function () {
    if (/[?&]mute(=|&|$)/.test(window.location.search)) return 0;
    // In the capture phase, so that the context exists before the game hears the same press.
    for (var k = 0; k < Cues.gestures.length; ++k) window.addEventListener(Cues.gestures[k], Cues.wake, true);
    return 1;
  },

  mf_audio_play__deps: ['$Cues'],
  // A cue's buffer is made the first time it plays.
  mf_audio_play: function (cue) {
    if (!Cues.ctx || Cues.ctx.state !== 'running') return;
    var b = Cues.buffers[cue];
    if (!b) {
      var s = Cues.samples[cue];
      if (!s) return;
      b = Cues.ctx.createBuffer(1, s.data.length, s.rate);
      b.getChannelData(0).set(s.data);
      Cues.buffers[cue] = b;
    }
    var source = Cues.ctx.createBufferSource();
    source.buffer = b;
    source.connect(Cues.out);
    source.start();
  },
});
