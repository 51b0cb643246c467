// The numbers that a tier's levels solve with, stated once for the level tools: puzzlegen searches
// inside them, levelcheck holds every solved equation to them.
#pragma once

namespace levels {

struct NumberRange {
    int low = 0, high = 0;  // both included
    constexpr bool holds(int n) const { return low <= n && n <= high; }
};

// Medium levels 3 to 20, on the two-digit medium grid. Levels 1 and 2 add one-digit operands to a
// result from 10 to 19, which the form of their grid already gives.
namespace medium {
inline constexpr NumberRange kOperands{12, 19};
inline constexpr NumberRange kSums{25, 35};
inline constexpr NumberRange kDifferences{2, 6};
constexpr const NumberRange& results(char op) { return op == '+' ? kSums : kDifferences; }
}  // namespace medium

}  // namespace levels
