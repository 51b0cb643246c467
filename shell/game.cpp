// The build target's processor architecture, as the device shell compares it.
#include "shell/game.h"

namespace shell {

std::string buildArchitecture() {
#if defined(__arm__) || defined(__aarch64__)
    return "ARM";
#elif defined(__x86_64__)
    return "x86_64";
#elif defined(__i386__)
    return "x86";
#elif defined(__wasm__)
    return "wasm32";
#else
    return "unknown";
#endif
}

}  // namespace shell
