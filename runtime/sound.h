// The sound interface, beside Canvas: the game plays short cues by number; a front end makes them
// heard (or records them, or stays silent). What a cue number means belongs to the game's symbols
// and frames, not to the runtime. play() is called on the game's thread, between or within
// events, and must neither block for long nor allocate.
#pragma once

#include <cstdint>

namespace rt {

using Cue = std::uint8_t;
inline constexpr Cue kNoCue = 0xff;

class Sound {
public:
    virtual void play(Cue cue) = 0;

protected:
    ~Sound() = default;
};

}  // namespace rt
