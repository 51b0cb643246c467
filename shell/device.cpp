// The device shell: what frame 1's script does after wiring the main menu's buttons (the ad
// banner on every device; on an ARM device the deactivate and key-down handlers), the device
// keys, the phone menu overlay and the exit.
#include "shell/device.h"

#include "shell/root.h"
#include "shell/symbols.h"

namespace shell {

// MATCHFIX_AD_UNIT: the CMake cache variable of the same name, a string literal here.
std::string_view adUnitId() { return MATCHFIX_AD_UNIT; }

// Runs on every entry into frame 1. The ad calls repeat on every pass; the two attachments have
// no further effect after the first.
void Root::startDeviceShell() {
    adService_ = player_.adService();
    if (adService_) {
        adService_->setAdUnitIds(adUnitId(), adUnitId());
        adService_->showBanner();
    }
    if (!isArm(player_.architecture())) return;
    player_.addAppHandler(rt::Event::Deactivate, deactivateHandler_);
    player_.addAppHandler(rt::Event::KeyDown, onKeyDownHandler_);
}

void Root::_onKeyDown() {
    switch (player_.keyCode()) {
        case rt::keys::kBack:
        case rt::keys::kSearch: player_.cancelKeyDefault(); return;
        case rt::keys::kMenu:
            player_.cancelKeyDefault();
            showMenu();
            return;
        default: return;  // any other key keeps its default action
    }
}

// A new overlay each time, on top of everything the timeline shows; frame changes leave it.
void Root::showMenu() {
    if (menu != rt::kNoInstance) {
        removeMenu();
        return;
    }
    const rt::InstanceId overlay =
        player_.addChild(rt::kNoAtom, rt::InstanceKind::Panel, symbol(Symbol::PhoneMenu), layout::kPhoneMenu);
    const rt::InstanceId exit =
        player_.addChild(btnExit_, rt::InstanceKind::Button, symbol(Symbol::PhoneMenuExit), layout::kPhoneMenuExit, overlay);
    player_.addHandler(exit, rt::Event::Release, deactivateHandler_);
    menu = overlay;
}

void Root::removeMenu() {
    if (menu == rt::kNoInstance) return;
    player_.removeChild(menu);  // btnExit with it
    menu = rt::kNoInstance;
}

// Nothing is kept between runs, so nothing needs saving first.
void Root::deactivateHandler() { player_.exitApplication(); }

}  // namespace shell
