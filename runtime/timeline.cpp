// Authoring helpers of the timeline: labels and cues on frames, placements over spans.
#include "runtime/timeline.h"

namespace rt {

void Timeline::setLabel(int frame, std::string_view label) {
    if (static_cast<int>(labels.size()) < frame) labels.resize(static_cast<std::size_t>(frame), kNoAtom);
    labels[static_cast<std::size_t>(frame - 1)] = names.intern(label);
}

void Timeline::setCue(int frame, Cue cue) {
    if (static_cast<int>(cues.size()) < frame) cues.resize(static_cast<std::size_t>(frame), kNoCue);
    cues[static_cast<std::size_t>(frame - 1)] = cue;
}

Placement& Timeline::place(std::string_view name, InstanceKind kind, SymbolRef symbol, Point home, int first, int last) {
    placements.push_back({names.intern(name), kind, symbol, home, first, last});
    return placements.back();
}

}  // namespace rt
