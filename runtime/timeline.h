// The authored timeline: numbered frames, frame labels and placed instances over spans of frames.
// This is what the runtime plays; the frame-script table that goes with it belongs to the root
// object and is installed by it (see Player::installScripts).
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/names.h"
#include "runtime/sound.h"

namespace rt {

// What a placed instance is to the pointer: art receives nothing; a panel takes the pointer
// without being a control, so that nothing it covers receives it (no hand cursor over it).
enum class InstanceKind : std::uint8_t { Art, Button, Piece, Panel };

// Which drawing an instance shows. The runtime never interprets it; the art layer does.
struct SymbolRef {
    std::uint16_t symbol = 0;
    std::int32_t param = 0;
    friend constexpr bool operator==(SymbolRef, SymbolRef) = default;
};

// An instance authored on frames first..last (inclusive), at its authored position.
struct Placement {
    Atom name = kNoAtom;  // instance name; kNoAtom for unnamed art
    InstanceKind kind = InstanceKind::Art;
    SymbolRef symbol;
    Point home;
    int first = 1;
    int last = 1;

    constexpr bool spans(int frame) const { return frame >= first && frame <= last; }
};

struct Timeline {
    Names names;
    int frameCount = 0;
    std::vector<Atom> labels;           // labels[frame - 1]: the frame's label or kNoAtom
    std::vector<Placement> placements;  // in stacking order, bottom first
    std::vector<Cue> cues;              // cues[frame - 1]: played on entering the frame; may be short

    void setLabel(int frame, std::string_view label);
    void setCue(int frame, Cue cue);
    Placement& place(std::string_view name, InstanceKind kind, SymbolRef symbol, Point home, int first, int last);
};

// The three shapes of frame script. `arg` is the root object's own: a screen for a setup
// script, the target label for a loop-back script.
enum class ScriptShape : std::uint8_t { None, Setup, LoopBack, Hold };

struct FrameScript {
    ScriptShape shape = ScriptShape::None;
    std::uint32_t arg = 0;
};

}  // namespace rt
