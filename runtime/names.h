// Interned names. Labels, instance names and handler names are interned once, when the game is
// built, and are plain integers from then on: nothing on a per-frame or per-event path hashes or
// compares a string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

using Atom = std::uint32_t;
inline constexpr Atom kNoAtom = 0;  // "no name": unnamed art, a frame without a label

class Names {
public:
    Names();

    // The atom of `text`, made on first use. The empty text is kNoAtom.
    Atom intern(std::string_view text);
    // The atom of `text` if it was interned, else kNoAtom.
    Atom find(std::string_view text) const;
    std::string_view text(Atom atom) const { return texts_[atom]; }
    std::size_t size() const { return texts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> texts_;
    std::unordered_map<std::string, Atom, Hash, std::equal_to<>> atoms_;
};

}  // namespace rt
