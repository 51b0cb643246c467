// The device shell's settings and its architecture test, shared by the root object and the tests.
#pragma once

#include <string_view>

namespace shell {

// The one architecture on which the device shell takes over deactivation and the device keys.
inline constexpr std::string_view kArmArchitecture = "ARM";

// Letter for letter: "arm", "ARM64" or " ARM" are not "ARM".
constexpr bool isArm(std::string_view architecture) { return architecture == kArmArchitecture; }

// The ad-unit identifier of the game's account, set when the game is built (MATCHFIX_AD_UNIT).
// Both identifiers handed to the ad service take this value.
std::string_view adUnitId();

}  // namespace shell
