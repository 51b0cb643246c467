// The device shell: frame 1's ad calls on every pass and its two attachments only on "ARM", the
// device keys on every screen, the phone menu overlay as the topmost child, and that none of it
// allocates once the game runs. The scenarios (tests/scenarios/phone_*.scn, tests/device/) tell
// the player's side of the same story.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "shell/device.h"
#include "shell/game.h"
#include "shell/house_ads.h"
#include "shell/symbols.h"
#include "tests/allocations.h"
#include "tests/screens.h"

namespace {

using Calls = std::vector<std::string>;

// Logs every call the game makes on its ad service.
class RecordingAds final : public rt::AdService {
public:
    void setAdUnitIds(std::string_view first, std::string_view second) override {
        calls.push_back("ids " + std::string(first) + " " + std::string(second));
    }
    void showBanner() override { calls.push_back("show"); }
    Calls calls;
};

struct Device {
    explicit Device(std::string arch = "ARM") : game(std::move(arch)) {}
    rt::Player& p() { return game.player(); }
    void go(std::string_view label) { p().gotoAndPlay(p().names().find(label)); }
    void ticks(int n) {
        for (int k = 0; k < n; ++k) p().tick();
    }
    bool overlay() const { return game.root().phoneMenu() != rt::kNoInstance; }
    rt::InstanceId named(std::string_view name) { return p().find(p().names().find(name)); }

    shell::Game game;
};

TEST(DeviceShell, TheAdUnitComesFromTheBuildSetting) {
    EXPECT_EQ(shell::adUnitId(), MATCHFIX_EXPECTED_AD_UNIT);
    EXPECT_FALSE(shell::adUnitId().empty());
}

// Calls 1 to 3 on every entry into frame 1: the handle fetched again, both identifiers set to
// the one setting, a banner requested. Nowhere else.
TEST(DeviceShell, EveryPassOfTheMainMenuMakesTheAdCalls) {
    const std::string ids = "ids " + std::string(shell::adUnitId()) + " " + std::string(shell::adUnitId());
    const Calls pass = {ids, "show"};
    Device d("x86_64");  // on every device
    RecordingAds ads;
    d.p().setAdService(&ads);
    d.game.start();
    EXPECT_EQ(ads.calls, pass);
    EXPECT_EQ(d.game.root().adService(), &ads);
    d.ticks(7 * 3);
    EXPECT_EQ(ads.calls, (Calls{ids, "show", ids, "show", ids, "show", ids, "show"}));

    ads.calls.clear();
    d.go("matche1");
    d.ticks(200);
    d.go("howtoplay");
    d.ticks(30);
    EXPECT_EQ(ads.calls, Calls{}) << "away from the main menu";
    d.go("menu");
    EXPECT_EQ(ads.calls, pass) << "back on it";

    // The shared instance is fetched again on every pass.
    RecordingAds other;
    d.p().setAdService(&other);
    d.ticks(7);
    EXPECT_EQ(other.calls, pass);
    EXPECT_EQ(d.game.root().adService(), &other);

    // Play that runs past the hard end screen comes to frame 1 as at start-up.
    other.calls.clear();
    d.go(levels::kHardEndLabel);
    while (d.p().frame() != 1) d.p().tick();
    EXPECT_EQ(other.calls, pass);
}

TEST(DeviceShell, WithoutAnAdServiceTheGameRunsTheSame) {
    Device d;
    d.game.start();
    d.ticks(20);
    EXPECT_EQ(d.game.root().adService(), nullptr);
    EXPECT_EQ(d.p().appHandlers().size(), 2u);
}

// The architecture test is letter for letter; only "ARM" attaches the two handlers, in order, and
// later passes add nothing.
TEST(DeviceShell, OnlyARMTakesOverDeactivationAndTheKeys) {
    const struct {
        const char* arch;
        bool arm;
    } cases[] = {
        {"ARM", true},   {"arm", false},   {"Arm", false},   {"ARM64", false}, {" ARM", false},
        {"ARM ", false}, {"ARMv7", false}, {"AR", false},    {"", false},      {"x86_64", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.arch + "\"");
        EXPECT_EQ(shell::isArm(c.arch), c.arm);
        Device d(c.arch);
        d.game.start();
        d.ticks(7 * 5);
        d.go("matche1");
        d.go("menu");
        std::vector<std::string> attached;
        for (const rt::Registration& r : d.p().appHandlers())
            attached.push_back(std::string(rt::eventName(r.event)) + " " + std::string(d.p().names().text(r.handler)));
        EXPECT_EQ(attached, c.arm ? (std::vector<std::string>{"deactivate deactivateHandler", "keydown _onKeyDown"})
                                  : std::vector<std::string>{});
        d.p().keyDown(rt::keys::kMenu);
        EXPECT_EQ(d.overlay(), c.arm);
        EXPECT_EQ(d.p().keyDefaultCancelled(), c.arm);
        d.p().keyDown(rt::keys::kBack);
        EXPECT_EQ(d.p().keyDefaultCancelled(), c.arm);
        EXPECT_EQ(d.p().frame(), 1);
        d.p().deactivate();
        EXPECT_EQ(d.p().exited(), c.arm);
    }
}

// Back and search: cancelled and nothing more, on every screen, playing or held.
TEST(DeviceShell, BackAndSearchDoNothingOnAnyScreen) {
    Device d;
    d.game.start();
    for (const std::string& screen : everyScreen()) {
        SCOPED_TRACE(screen);
        d.go(screen);
        d.ticks(20);  // some screens hold by now
        for (int key : {rt::keys::kBack, rt::keys::kSearch}) {
            const int frame = d.p().frame();
            const bool playing = d.p().playing();
            d.p().keyDown(key);
            EXPECT_TRUE(d.p().keyDefaultCancelled());
            EXPECT_EQ(d.p().frame(), frame);
            EXPECT_EQ(d.p().playing(), playing);
            EXPECT_FALSE(d.overlay());
            EXPECT_FALSE(d.p().exited());
        }
        d.p().keyDown('a');
        EXPECT_FALSE(d.p().keyDefaultCancelled());
    }
}

// The overlay is a new child on top of everything each time it shows, its exit button inside it
// wired on release to deactivateHandler; it stays on top on every screen it is carried to.
TEST(DeviceShell, TheOverlayLiesOnTopOfEveryScreen) {
    Device d;
    d.game.start();
    const auto topTwo = [&] {
        std::vector<shell::Symbol> symbols;
        d.p().forEachShown([&](const rt::Shown& s) { symbols.push_back(shell::symbolOf(s.symbol)); });
        return symbols.size() < 2 ? symbols : std::vector<shell::Symbol>(symbols.end() - 2, symbols.end());
    };
    const std::vector<shell::Symbol> overlay = {shell::Symbol::PhoneMenu, shell::Symbol::PhoneMenuExit};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first overlay" : "a new one");
        d.p().keyDown(rt::keys::kMenu);
        ASSERT_TRUE(d.overlay());
        const rt::InstanceId exit = d.named("btnExit");
        ASSERT_TRUE(d.p().live(exit));
        const auto regs = d.p().handlers(exit);
        ASSERT_EQ(regs.size(), 1u);
        EXPECT_EQ(regs[0].event, rt::Event::Release);
        EXPECT_EQ(d.p().names().text(regs[0].handler), "deactivateHandler");
        for (const std::string& screen : everyScreen()) {
            SCOPED_TRACE(screen);
            d.go(screen);
            d.ticks(3);
            EXPECT_EQ(topTwo(), overlay);
            EXPECT_EQ(d.p().hitTest(shell::layout::kPhoneMenuExit), exit);
            EXPECT_EQ(d.p().hitTest(shell::layout::kPhoneMenu + rt::Point{0, -90}), d.game.root().phoneMenu());
        }
        d.go("menu");
        d.p().keyDown(rt::keys::kMenu);
        EXPECT_FALSE(d.overlay());
        EXPECT_FALSE(d.p().live(exit));
        EXPECT_NE(topTwo(), overlay);
    }
}

// Frame 1's steps with the house ads, the keys and the overlay allocate nothing once running.
TEST(DeviceShell, TheDeviceShellAllocatesNothingOnceRunning) {
    Device d;
    shell::HouseAds ads;
    d.p().setAdService(&ads);
    d.game.start();
    EXPECT_EQ(allocationsDuring([&] { d.ticks(100); }), 0) << "main menu passes";
    EXPECT_EQ(ads.bannerRequests(), 1 + 100 / 7);
    EXPECT_EQ(allocationsDuring([&] {
                  for (int k = 0; k < 6; ++k) d.p().keyDown(rt::keys::kMenu);
                  d.p().keyDown(rt::keys::kBack);
                  d.p().keyDown(rt::keys::kSearch);
                  d.p().keyDown('x');
                  d.ticks(30);
              }),
              0)
        << "keys and the overlay";
    EXPECT_EQ(allocationsDuring([&] { d.p().deactivate(); }), 0) << "the exit";
    EXPECT_TRUE(d.p().exited());
}

}  // namespace

namespace {

// The house ads keep what they were handed and show the banner from the first request on.
TEST(HouseAds, RecordsTheCallsAndShowsFromTheFirstRequest) {
    shell::HouseAds ads;
    EXPECT_FALSE(ads.bannerShown());
    ads.setAdUnitIds("unit-a", "unit-b");
    EXPECT_FALSE(ads.bannerShown()) << "identifiers alone show nothing";
    ads.showBanner();
    ads.showBanner();
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.adUnitCalls(), 1);
    EXPECT_EQ(ads.bannerRequests(), 2);
    EXPECT_EQ(ads.firstAdUnit(), "unit-a");
    EXPECT_EQ(ads.secondAdUnit(), "unit-b");

    shell::Game game("x86_64");
    shell::HouseAds fromGame;
    game.player().setAdService(&fromGame);
    game.start();
    EXPECT_TRUE(fromGame.bannerShown());
    EXPECT_EQ(fromGame.firstAdUnit(), shell::adUnitId());
    EXPECT_EQ(fromGame.secondAdUnit(), shell::adUnitId());
}

}  // namespace
