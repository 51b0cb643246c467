// What the tiers' searches share in reading their command lines.
#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace puzzlegen {

// A whole number, nothing else in the text.
inline std::optional<int> parseInt(std::string_view s) {
    const std::string copy(s);
    char* end = nullptr;
    const long v = std::strtol(copy.c_str(), &end, 10);
    if (copy.empty() || *end != '\0') return std::nullopt;
    return static_cast<int>(v);
}

// The items of a comma-separated list.
inline std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    std::stringstream in{std::string(text)};
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

}  // namespace puzzlegen
