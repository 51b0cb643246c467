// `levelcheck --dump`: every level's data as one JSON document, {"levels": [...]}, the levels in
// catalogue order, each with the LevelRecord fields under their own names and the operator that
// its art shows. Tools outside the code read it; its fields are kept as they are and only ever
// added to.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "board/records.h"

namespace levelcheck {

// A JSON string literal: quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view s);

void dump(std::span<const board::LevelRecord> levels, std::ostream& out);

}  // namespace levelcheck
