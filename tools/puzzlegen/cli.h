// What the tiers' searches share in reading their command lines.
#pragma once

#include <charconv>
#include <climits>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/geometry.h"

namespace puzzlegen {

// The ranges of the numbers the tiers take, besides those of their own grids. An outer bound, or
// a capture rectangle's reach from its snap, lies on the stage; a count of other fixes is any
// count.
inline constexpr int kStageRight = static_cast<int>(rt::kStageWidth);
inline constexpr int kStageBottom = static_cast<int>(rt::kStageHeight);
inline constexpr int kAnyCount = INT_MAX;

// A whole number from `low` to `high`, nothing else in the text (no space, no plus sign): read in
// full, so that a number past the range, or past what an int holds, never passes for one inside it.
inline std::optional<int> parseInt(std::string_view s, int low, int high) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || v < low || v > high) return std::nullopt;
    return v;
}

// An option's number, read as parseInt reads it; when it is none, says so on standard error
// (`puzzlegen: --level wants a whole number from 1 to 20, not "21"`).
inline std::optional<int> numberOption(std::string_view option, std::string_view text, int low, int high) {
    const std::optional<int> v = parseInt(text, low, high);
    if (!v) std::cerr << "puzzlegen: " << option << " wants a whole number from " << low << " to " << high << ", not \"" << text << "\"\n";
    return v;
}

// The items of a comma-separated list.
inline std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    std::stringstream in{std::string(text)};
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

}  // namespace puzzlegen
