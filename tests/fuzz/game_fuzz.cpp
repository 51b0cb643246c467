// Fuzz target: the game (runtime, root object, levels) driven by input decoded from the fuzzer's
// bytes, every invariant of tests/invariants.h checked after each event. The first byte picks the
// architecture text the game reads: one of the driver's table, or the next few bytes as they are.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/game.h"
#include "shell/readout.h"
#include "tests/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };

    using invariants::Driver;
    const std::size_t pick = static_cast<std::size_t>(next());
    std::string arch;
    if (pick < std::size(Driver::kArchitectures)) {
        arch = Driver::kArchitectures[pick];
    } else {
        for (std::size_t n = pick % 16; n > 0 && at < size; --n) arch += static_cast<char>(next());
    }

    shell::Game game(arch);
    shell::BannerCount ads;
    game.player().setAdService(&ads);
    game.start();
    Driver driver(game);
    while (at < size) {
        const std::string broken = driver.step(next);
        if (!broken.empty()) {
            std::fprintf(stderr, "invariant broken after event %ld: %s\n", driver.events(), broken.c_str());
            std::abort();
        }
    }
    return 0;
}
