// How every sound cue of shell/symbols.h sounds: each one synthesized in code at start-up (no
// sample files), and a small mixer that plays a few of them at once. The mixer is what a front
// end's audio callback runs: mixing allocates nothing, takes no lock and makes no system call.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "runtime/sound.h"
#include "shell/symbols.h"

namespace assets {

inline constexpr int kSampleRate = 44100;

// Every cue as mono samples in -1..1 at `sampleRate`, indexed by cue number.
using CueBank = std::array<std::vector<float>, static_cast<std::size_t>(shell::Cue::Count)>;
CueBank synthesizeCues(int sampleRate = kSampleRate);

class Mixer {
public:
    static constexpr std::size_t kVoices = 6;

    explicit Mixer(const CueBank& bank) : bank_(bank) {}

    // Starts a cue on a free voice, or on the one that has played longest when none is free.
    // Numbers that name no cue are ignored.
    void trigger(rt::Cue cue);
    // Writes `frames` frames of `channels` interleaved samples: every playing voice, summed.
    void mix(std::span<float> out, int channels);
    bool idle() const;

private:
    struct Voice {
        const std::vector<float>* cue = nullptr;
        std::size_t at = 0;
    };
    const CueBank& bank_;
    std::array<Voice, kVoices> voices_{};
};

}  // namespace assets
