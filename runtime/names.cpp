// The interning table behind rt::Atom.
#include "runtime/names.h"

namespace rt {

// Reserves index 0 for the empty text, so kNoAtom has an entry and the first interned name becomes
// atom 1; each atom is its text's index in texts_.
Names::Names() { texts_.emplace_back(); }

Atom Names::intern(std::string_view text) {
    if (text.empty()) return kNoAtom;
    if (auto it = atoms_.find(text); it != atoms_.end()) return it->second;
    const auto atom = static_cast<Atom>(texts_.size());
    texts_.emplace_back(text);
    atoms_.emplace(texts_.back(), atom);
    return atom;
}

Atom Names::find(std::string_view text) const {
    auto it = atoms_.find(text);
    return it == atoms_.end() ? kNoAtom : it->second;
}

}  // namespace rt
