// The root object: the game as the runtime sees it. Constructing it installs the frame-script
// table and binds every handler name, label and instance that the scripts use; start-up (the
// runtime entering frame 1) is the front end's call. Its frame scripts and handlers are the
// game's only behaviour: screens wire their buttons, levels run the board's rules.
#pragma once

#include <cstdint>
#include <vector>

#include "board/play.h"
#include "runtime/ads.h"
#include "runtime/player.h"

namespace shell {

// The root timeline as authored: frames, labels and every placed instance.
rt::Timeline buildTimeline();

class Root final : public rt::Host {
public:
    // Throws std::runtime_error naming the first label, instance or handler that the timeline lacks.
    explicit Root(rt::Player& player);
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    void runFrameScript(int frame, rt::FrameScript script) override;
    void handleEvent(rt::Atom handler, rt::Event event, rt::InstanceId target) override;

    // The label on the first frame of the screen or level block that holds `frame`, or kNoAtom.
    rt::Atom screenAt(int frame) const;
    // The bound level whose block holds `frame`, or nullptr.
    const board::BoundLevel* levelAt(int frame) const;
    // The phone menu overlay that is shown, or kNoInstance.
    rt::InstanceId phoneMenu() const { return menu; }
    // The ad service as frame 1's script last fetched it (null before, or without one).
    rt::AdService* adService() const { return adService_; }

private:
    struct Action {
        enum class Kind : std::uint8_t { None, Jump, Press, Capture, Resets, KeyDown, Exit } kind = Kind::None;
        std::uint32_t arg = 0;  // Jump: label atom; Capture/Resets: level index
    };
    // A screen's setup script: the click handlers of its buttons, and on a level the board's script.
    struct Screen {
        std::vector<board::BoundButton> buttons;
        int level = -1;
    };

    void bindAction(rt::Atom handler, Action action);
    rt::Atom label(std::string_view text) const;
    rt::InstanceId instance(std::string_view name) const;
    rt::Atom handler(std::string_view name);
    void bindLevel(int index);

    // The device shell (shell/device.cpp): frame 1's steps after its buttons, and its handlers.
    void startDeviceShell();
    void _onKeyDown();
    void showMenu();
    void removeMenu();
    void deactivateHandler();

    rt::Player& player_;
    std::vector<Screen> screens_;
    std::vector<board::BoundLevel> levels_;
    std::vector<Action> actions_;        // by handler atom
    std::vector<rt::Atom> screenLabels_;  // by frame - 1
    std::vector<std::int16_t> levelOfFrame_;  // by frame - 1; -1 outside level blocks

    // The device shell's names, and its two fields: the ad-service handle and the overlay.
    rt::Atom onKeyDownHandler_ = rt::kNoAtom;
    rt::Atom deactivateHandler_ = rt::kNoAtom;
    rt::Atom btnExit_ = rt::kNoAtom;
    rt::AdService* adService_ = nullptr;
    rt::InstanceId menu = rt::kNoInstance;
};

}  // namespace shell
