// The web page's Sound: the game's cues, synthesized once the first frame has shown
// (assets/sounds.h) and handed to the page (audio.js), which plays them through Web Audio once a
// first gesture has let it start. A cue is one call into the page; nothing is allocated on the
// game's side.
#pragma once

#include "assets/sounds.h"
#include "runtime/sound.h"

extern "C" {
void mf_audio_cue(int cue, const float* samples, int length, int rate);
int mf_audio_listen();
void mf_audio_play(int cue);
}

namespace web {

class WebSound final : public rt::Sound {
public:
    // Listens for the gesture that starts the sound (none on a page opened with ?mute).
    void start() { listening_ = mf_audio_listen() != 0; }
    // Hands every cue to the page, the first time only, and only if the page may play them.
    void prepare() {
        if (prepared_ || !listening_) return;
        prepared_ = true;
        const assets::CueBank bank = assets::synthesizeCues();
        for (std::size_t c = 0; c < bank.size(); ++c)
            mf_audio_cue(static_cast<int>(c), bank[c].data(), static_cast<int>(bank[c].size()), assets::kSampleRate);
    }
    void play(rt::Cue cue) override { mf_audio_play(cue); }

private:
    bool listening_ = false;
    bool prepared_ = false;
};

}  // namespace web
