// The desktop front end's parts that need no display: its command line, the tick clock's
// catch-up after a stall, where window and touch positions land on the stage, how large the
// window can be on its display, which SDL
// events are the device keys and the deactivation, and the upload of what a redraw drew.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/desktop/device.h"
#include "frontends/desktop/keys.h"
#include "frontends/desktop/options.h"
#include "frontends/desktop/upload.h"
#include "frontends/desktop/view.h"
#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "shell/game.h"

namespace {

using desktop::Options;

bool parse(std::vector<const char*> args, Options& options, std::string& error) {
    args.insert(args.begin(), "matchfix");
    return desktop::parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(DesktopOptions, Defaults) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.width, 1320);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.sizeGiven);
    EXPECT_EQ(o.frames, -1);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_FALSE(o.logLabels);
    EXPECT_FALSE(o.logOverlay);
    EXPECT_FALSE(o.logFrames);
    EXPECT_FALSE(o.mute);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

// Every option of the table parses (with its example value), and --help lists it with its alias
// and value name, a testing option under the testing options' heading and a player's above it;
// a valued option without its value is an error. The manual page is written from
// the same table (tests/desktop/package.sh reads the packaged page).
TEST(DesktopOptions, TheUsageListsEveryOptionItTakes) {
    const std::string usage = desktop::usage();
    ASSERT_FALSE(desktop::optionTable().empty());
    const std::size_t testingHeading = usage.find("\n" + std::string(desktop::kTestingOptions) + " (");
    ASSERT_NE(testingHeading, std::string::npos) << usage;
    EXPECT_NE(usage.find("[" + std::string(desktop::kTestingOptions) + "...]"), std::string::npos) << usage;
    for (const desktop::OptionSpec& option : desktop::optionTable()) {
        const std::string name(option.name);
        EXPECT_EQ(option.value.empty(), option.example.empty()) << name;
        std::vector<std::string> spellings{name};
        if (!option.alias.empty()) spellings.emplace_back(option.alias);
        for (const std::string& spelling : spellings) {
            std::vector<const char*> args{spelling.c_str()};
            const std::string example(option.example);
            if (!option.value.empty()) args.push_back(example.c_str());
            Options o;
            std::string error;
            EXPECT_TRUE(parse(args, o, error)) << spelling << ": " << error;
            if (!option.value.empty()) {
                EXPECT_FALSE(parse({spelling.c_str()}, o, error)) << spelling << " without its value";
            }
        }
        std::string shown = "  " + name;
        if (!option.alias.empty()) shown += ", " + std::string(option.alias);
        if (!option.value.empty()) shown += " " + std::string(option.value);
        const std::size_t listed = usage.find(shown + " ");
        ASSERT_NE(listed, std::string::npos) << shown;
        EXPECT_EQ(listed > testingHeading, option.testing)
            << name << (option.testing ? " is listed among the player's options" : " is listed among the testing options");
        // The synopsis names the player's options one by one, the testing ones as their group.
        const std::string synopsis = usage.substr(0, usage.find("\noptions:"));
        const std::string inSynopsis = name + (option.value.empty() ? "" : " " + std::string(option.value));
        const bool named = synopsis.find("[" + inSynopsis) != std::string::npos || synopsis.find(" " + inSynopsis) != std::string::npos;
        EXPECT_EQ(named, !option.testing) << name << (option.testing ? " is in the synopsis" : " is missing from the synopsis");
    }
    // Below the options, the keys: each on a line of its own, after the options' list.
    const std::size_t keys = usage.find("\nkeys:\n");
    ASSERT_NE(keys, std::string::npos);
    ASSERT_FALSE(desktop::keyTable().empty());
    for (const desktop::KeySpec& key : desktop::keyTable())
        EXPECT_NE(usage.find("\n  " + std::string(key.keys) + " ", keys), std::string::npos) << key.keys;
    EXPECT_NE(usage.find("Ctrl+Q", keys), std::string::npos);
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--version"}, o, error));
    EXPECT_TRUE(o.version);
    EXPECT_EQ(std::string(desktop::versionLine()).rfind("matchfix ", 0), 0u);
}

TEST(DesktopOptions, EveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--size", "800x450", "--frames", "0", "--screenshot-on-exit", "a.png", "--log-labels", "--log-overlay", "--log-frames",
                       "--mute"},
                      o, error))
        << error;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 450);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.logLabels);
    EXPECT_TRUE(o.logOverlay);
    EXPECT_TRUE(o.logFrames);
    EXPECT_TRUE(o.mute);
}

TEST(DesktopOptions, MalformedCommandLines) {
    const std::vector<std::vector<const char*>> cases = {
        {"--size"},                  // no value
        {"--size", "1320"},          // no height
        {"--size", "1320x"},
        {"--size", "x720"},
        {"--size", "0x720"},         // sides 1..8192
        {"--size", "1320x8193"},
        {"--size", "16384x16384"},
        {"--size", "-5x720"},
        {"--size", "1320x720px"},    // nothing after the number
        {"--size", "99999999999x1"},  // out of range of int
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frames", "3.5"},
        {"--frames"},
        {"--screenshot-on-exit", ""},
        {"--fullscreen"},
        {"extra"},
    };
    for (const auto& args : cases) {
        Options o;
        std::string error;
        std::string shown;
        for (const char* a : args) shown += std::string(a) + " ";
        EXPECT_FALSE(parse(args, o, error)) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

struct MappingCase {
    const char* what;
    desktop::PixelSize window, drawable;
    rt::Point in, stage;
};

// Window coordinates scale to drawable pixels first (high density), then the letterboxed stage.
TEST(DesktopView, WindowToStage) {
    const MappingCase cases[] = {
        {"1:1", {1320, 720}, {1320, 720}, {660, 300}, {660, 300}},
        {"high density 2x", {1320, 720}, {2640, 1440}, {570, 225}, {570, 225}},
        {"half size", {660, 360}, {660, 360}, {285, 112.5}, {570, 225}},
        {"bars left and right", {1720, 720}, {1720, 720}, {200, 0}, {0, 0}},
        {"bars top and bottom, 2x", {1320, 1000}, {2640, 2000}, {0, 140}, {0, 0}},
        {"outside the window stays outside the stage", {1320, 720}, {2640, 1440}, {-10, 800}, {-10, 800}},
    };
    for (const MappingCase& c : cases) {
        const rt::Point p = desktop::windowToStage(c.in, c.window, c.drawable);
        EXPECT_DOUBLE_EQ(p.x, c.stage.x) << c.what;
        EXPECT_DOUBLE_EQ(p.y, c.stage.y) << c.what;
    }
}

// The first size of the window on its display: as asked when it fits with the window manager's
// decorations, else cut (a size asked for) or shrunk keeping its shape (the default), never past
// the cap.
TEST(DesktopView, TheWindowFitsTheUsableAreaWithItsDecorations) {
    using desktop::Borders;
    using desktop::PixelSize;
    const Borders none{}, titled{20, 1, 5, 1};
    const struct {
        const char* what;
        PixelSize asked;
        bool given;
        PixelSize usable;
        Borders borders;
        PixelSize fitted;
    } cases[] = {
        {"fits", {1320, 720}, false, {1600, 900}, titled, {1320, 720}},
        {"fits exactly, no decorations", {1600, 900}, true, {1600, 900}, none, {1600, 900}},
        {"as large as the display, with a title bar", {1600, 900}, true, {1600, 900}, titled, {1598, 875}},
        {"too wide only: the height kept", {8000, 600}, true, {1600, 900}, none, {1600, 600}},
        {"much too large", {8000, 6000}, true, {1600, 900}, titled, {1598, 875}},
        {"the default, too large: its shape kept", {1320, 720}, false, {1000, 800}, none, {1000, 545}},
        {"the default under a title bar", {1320, 720}, false, {1320, 720}, titled, {1274, 695}},
        {"no usable area known: the cap alone", {9000, 720}, true, {0, 0}, titled, {8192, 720}},
        {"a usable area larger than the cap", {8192, 8192}, true, {10000, 10000}, titled, {8192, 8192}},
        {"decorations larger than the display", {1320, 720}, true, {20, 20}, titled, {18, 1}},
    };
    for (const auto& c : cases) {
        const PixelSize got = desktop::fitWindow(c.asked, c.given, c.usable, c.borders, 8192);
        EXPECT_EQ(got.width, c.fitted.width) << c.what;
        EXPECT_EQ(got.height, c.fitted.height) << c.what;
    }
}

TEST(DesktopView, FingerToStage) {
    const MappingCase cases[] = {
        {"centre", {}, {2640, 1440}, {0.5, 0.5}, {660, 360}},
        {"bars left and right", {}, {1720, 720}, {200.0 / 1720, 0.25}, {0, 180}},
        {"beyond the window", {}, {1320, 720}, {1.5, -0.5}, {1980, -360}},
    };
    for (const MappingCase& c : cases) {
        const rt::Point p = desktop::fingerToStage(c.in, c.drawable);
        EXPECT_NEAR(p.x, c.stage.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.stage.y, 1e-9) << c.what;
    }
}

TEST(DesktopDevice, TheThreeDeviceKeysAndNoOthers) {
    const struct {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_AC_BACK, rt::keys::kBack},
        {SDLK_MENU, rt::keys::kMenu},
        {SDLK_APPLICATION, rt::keys::kMenu},
        {SDLK_AC_SEARCH, rt::keys::kSearch},
        // every other key keeps its own code, and so its default action
        {SDLK_ESCAPE, SDLK_ESCAPE},
        {SDLK_BACKSPACE, SDLK_BACKSPACE},
        {SDLK_F1, SDLK_F1},
        {SDLK_AC_HOME, SDLK_AC_HOME},
        {SDLK_a, SDLK_a},
    };
    for (const auto& c : cases) EXPECT_EQ(desktop::keyCode(c.key), c.code) << SDL_GetKeyName(c.key);
}

// SDL's keys as keyboard play takes them, and Ctrl+Q as the quit key: a key with Ctrl, Alt or the
// system key held is another shortcut (Alt+Enter: full screen; Ctrl+Tab), and Q alone is a letter.
TEST(DesktopKeys, KeyboardPlayAndTheQuitKey) {
    using middle::Key;
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        Key play;
        bool quits;
    } cases[] = {
        {SDLK_TAB, KMOD_NONE, Key::Next, false},        {SDLK_TAB, KMOD_LSHIFT, Key::Previous, false},
        {SDLK_TAB, KMOD_RSHIFT, Key::Previous, false},  {SDLK_TAB, KMOD_LCTRL, Key::None, false},
        {SDLK_LEFT, KMOD_NONE, Key::Left, false},       {SDLK_RIGHT, KMOD_NUM, Key::Right, false},
        {SDLK_UP, KMOD_CAPS, Key::Up, false},           {SDLK_DOWN, KMOD_LSHIFT, Key::Down, false},
        {SDLK_RETURN, KMOD_NONE, Key::Press, false},    {SDLK_KP_ENTER, KMOD_NONE, Key::Press, false},
        {SDLK_SPACE, KMOD_NONE, Key::Press, false},     {SDLK_RETURN, KMOD_LALT, Key::None, false},
        {SDLK_ESCAPE, KMOD_NONE, Key::Escape, false},   {SDLK_LEFT, KMOD_LGUI, Key::None, false},
        {SDLK_q, KMOD_LCTRL, Key::None, true},          {SDLK_q, KMOD_RCTRL | KMOD_SHIFT, Key::None, true},
        {SDLK_q, KMOD_NONE, Key::None, false},          {SDLK_q, KMOD_LCTRL | KMOD_LALT, Key::None, false},
        {SDLK_w, KMOD_LCTRL, Key::None, false},         {SDLK_F11, KMOD_NONE, Key::None, false},
        {SDLK_a, KMOD_NONE, Key::None, false},
    };
    for (const auto& c : cases) {
        SDL_Keysym k{};
        k.sym = c.key;
        k.mod = c.mod;
        EXPECT_EQ(desktop::playKey(k), c.play) << SDL_GetKeyName(c.key) << " mod " << c.mod;
        EXPECT_EQ(desktop::isQuitKey(k), c.quits) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

// Only the system's notifications send the game to the background, once a trip: a desktop
// window that loses the focus or is minimised stays in play.
TEST(DesktopDevice, OnlyTheSystemSendsTheGameToTheBackground) {
    const auto window = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    };
    const auto app = [](SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const SDL_Event willLeave = app(SDL_APP_WILLENTERBACKGROUND), left = app(SDL_APP_DIDENTERBACKGROUND);
    const SDL_Event willReturn = app(SDL_APP_WILLENTERFOREGROUND), back = app(SDL_APP_DIDENTERFOREGROUND);
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<bool> deactivates;  // after each event
    } cases[] = {
        {"minimised, restored", {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}, {false, false}},
        {"focus lost and gained", {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {false, false}},
        {"hidden, shown", {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)}, {false, false}},
        {"resized, the pointer gone, a key",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED), window(SDL_WINDOWEVENT_LEAVE), app(SDL_KEYDOWN)},
         {false, false, false}},
        {"sent to the background by the system: one trip, one deactivation", {willLeave, left}, {true, false}},
        {"only the second notification arrives", {left}, {true}},
        {"back in the foreground, then away again", {willLeave, left, willReturn, back, willLeave, left},
         {true, false, false, false, true, false}},
        {"back without the first notification", {willLeave, back, left}, {true, false, true}},
    };
    for (const auto& c : cases) {
        desktop::Backgrounding backgrounding;
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(backgrounding.deactivates(c.events[i]), c.deactivates[i]) << c.what << ", event " << i + 1;
    }
}

TEST(DesktopDevice, TheArchitectureIsTheBuildTargetsUnlessATestSaysOtherwise) {
    ::unsetenv("MATCHFIX_TEST_ARCH");
    EXPECT_EQ(desktop::architecture(), shell::buildArchitecture());
    ::setenv("MATCHFIX_TEST_ARCH", "ARM", 1);
    EXPECT_EQ(desktop::architecture(), "ARM");
    ::unsetenv("MATCHFIX_TEST_ARCH");
}

// A streaming texture that each partial redraw draws into, a locked rectangle at a time, holds
// after every frame what a full redraw gives: through the menu, easy 1 entered, a drag, the snap
// and the success sequence, with the banner, at a size that letterboxes the stage on fractions of
// a pixel. Each locked rectangle is filled with garbage before the renderer gets it, as a lock's
// old contents are undefined. Drawn through SDL's software renderer onto a surface, which needs
// no display.
TEST(DesktopUpload, TheTextureHoldsAFullRedrawAfterEveryPartialDraw) {
    constexpr int kWidth = 1001, kHeight = 577, kStride = kWidth * 4;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);

    shell::Game game(assets::symbolDrawing);
    assets::HouseAds ads;
    rt::Player& p = game.player();
    p.setAdService(&ads);
    game.start();
    // The texture's sink, each rectangle it opens filled with garbage first.
    class Garbled final : public cairofe::PixelSink {
    public:
        explicit Garbled(desktop::TextureSink& texture) : texture_(texture) {}
        Pixels open(cairofe::PixelRect r) override {
            const Pixels out = texture_.open(r);
            if (out.data)
                for (int y = 0; y < r.h; ++y) std::memset(out.data + std::size_t(y) * out.stride, 0xa5, std::size_t(r.w) * 4);
            return out;
        }
        void close(cairofe::PixelRect r) override { texture_.close(r); }

    private:
        desktop::TextureSink& texture_;
    };
    std::vector<unsigned char> fresh(static_cast<std::size_t>(kStride) * kHeight);
    cairofe::StageRenderer stage;
    long partial = 0;
    auto frame = [&](const std::string& step, bool full = false) {
        SCOPED_TRACE(step);
        cairofe::RenderOptions options;
        options.banner = ads.bannerShown();
        desktop::TextureSink sink(texture);
        Garbled garbled(sink);
        ASSERT_TRUE(stage.render(p, kWidth, kHeight, full, garbled, options));
        p.markDrawn();
        if (sink.area() < long(kWidth) * kHeight) ++partial;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ASSERT_TRUE(cairofe::renderStage(p, fresh.data(), kWidth, kHeight, kStride, options));
        int differ = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* shown = static_cast<const unsigned char*>(screen->pixels) + static_cast<std::size_t>(y) * screen->pitch;
            differ += std::memcmp(shown, fresh.data() + static_cast<std::size_t>(y) * kStride, kStride) != 0;
        }
        EXPECT_EQ(differ, 0) << "rows of the texture that differ from a full redraw";
    };

    frame("the first frame", true);
    for (int k = 0; k < 3; ++k) {
        p.tick();
        frame("menu tick " + std::to_string(k));
    }
    const rt::Point easy = p.hitArea(p.find(p.names().find("easy"))).centre();
    p.pointerDown(easy);
    p.pointerUp(easy);
    frame("easy 1 entered");
    p.pointerDown(p.position(p.find(p.names().find("matche1_6"))));
    for (const rt::Point to : {rt::Point{540.5, 250.25}, rt::Point{420, 300}, rt::Point{250.75, 370}, rt::Point{165, 390}}) {
        p.pointerMove(to);
        frame("drag to " + std::to_string(to.x) + "," + std::to_string(to.y));
    }
    p.pointerUp({165, 390});
    frame("released on the snap");
    for (int k = 0; k < 8; ++k) {
        p.tick();
        frame("success tick " + std::to_string(k));
    }
    EXPECT_GT(partial, 8) << "the frames locked only what they drew";

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
