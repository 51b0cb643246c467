// The soak: a million seeded random events across every screen and level with the invariants of
// tests/invariants.h checked after each, and ten million ticks across the screens with resident
// memory flat once every screen has been shown. Under the sanitizers the counts are a tenth.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "shell/game.h"
#include "shell/readout.h"
#include "tests/invariants.h"
#include "tests/resident.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long kScale = 10;
#else
constexpr long kScale = 1;
#endif

struct Soak : ::testing::Test {
    shell::Game game;
    shell::BannerCount ads;
    void SetUp() override {
        game.player().setAdService(&ads);
        game.start();
    }
};

TEST_F(Soak, AMillionRandomEventsBreakNothing) {
    const long events = 1'000'000 / kScale;
    invariants::Driver driver(game);
    std::mt19937 random(14);
    const auto next = [&] { return static_cast<int>(random() & 0xff); };
    std::set<rt::Atom> shown;
    while (driver.events() < events) {
        const std::string broken = driver.step(next);
        ASSERT_EQ(broken, "") << "after event " << driver.events();
        shown.insert(game.root().screenAt(game.player().frame()));
        // An exit ends input for good; a fresh game carries on where this one could not.
        if (game.player().exited()) break;
    }
    EXPECT_EQ(shown.size(), driver.screens().size()) << "screens and levels shown, of all";
    EXPECT_GE(driver.events(), events);
}

TEST_F(Soak, TenMillionTicksAcrossTheScreensKeepMemoryFlat) {
    const long ticks = 10'000'000 / kScale;
    const invariants::Driver driver(game);
    const std::vector<rt::Atom>& screens = driver.screens();
    const long perVisit = 500;
    rt::Player& p = game.player();
    long done = 0;
    long afterFirstPass = 0;
    for (int pass = 0; done < ticks; ++pass) {
        for (rt::Atom screen : screens) {
            p.gotoAndPlay(screen);
            for (long k = 0; k < perVisit; ++k) p.tick();
            done += perVisit;
            ASSERT_GE(p.frame(), 1);
            ASSERT_LE(p.frame(), p.timeline().frameCount);
        }
        if (pass == 0) afterFirstPass = residentBytes();
    }
    EXPECT_LE(residentBytes() - afterFirstPass, 64 * 1024) << "bytes grown since every screen was first shown";
}

}  // namespace
