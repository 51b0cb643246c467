// The screens that are not levels: where they stand on the root timeline, how their span ends,
// and their buttons with handler and target. Shared by the timeline builder (which places them)
// and the root object (which wires them).
#pragma once

#include <span>

#include "levels/catalogue.h"
#include "runtime/timeline.h"
#include "shell/symbols.h"

namespace shell {

struct ScreenButton {
    const char* instance;
    const char* handler;
    const char* target;  // label
    rt::Point at;
    rt::SymbolRef symbol;
};

struct ScreenDef {
    const char* label;  // on the first frame, which carries the setup script
    int first;
    int last;               // the span of its instances
    int endFrame;           // the frame that loops back or holds; 0: none (play runs on)
    rt::ScriptShape endShape;
    Backdrop backdrop;
    rt::SymbolRef art;  // what the screen shows above its backdrop
    rt::Point artAt;
    std::span<const ScreenButton> buttons;
};

namespace screens {
using layout::kEndButtons;
using layout::kMenuButtons;

inline constexpr ScreenButton kMenu[] = {
    {"easy", "tomatche1", "matche1", kMenuButtons[0], symbol(Symbol::MenuButton, MenuChoice::Easy)},
    {"howtoplay", "tohowtoplay", "howtoplay", kMenuButtons[3], symbol(Symbol::MenuButton, MenuChoice::HowToPlay)},
    {"medium", "tomedium1", "matche_medium1", kMenuButtons[1], symbol(Symbol::MenuButton, MenuChoice::Medium)},
    {"hard", "tomatchehard1", "matche_hard1", kMenuButtons[2], symbol(Symbol::MenuButton, MenuChoice::Hard)},
};
inline constexpr ScreenButton kHowToPlay[] = {
    {"back", "goback", "menu", layout::kBack, symbol(Symbol::BackButton)},
};
inline constexpr ScreenButton kEasyEnd[] = {
    {"medium_easy_end", "goto_medium", "matche_medium1", kEndButtons[0], symbol(Symbol::EndButton, EndChoice::ToMedium)},
    {"hard_easy_end", "goto_hard", "matche_hard1", kEndButtons[1], symbol(Symbol::EndButton, EndChoice::ToHard)},
};
inline constexpr ScreenButton kMediumEnd[] = {
    {"menu_medium_end", "endtomenu", "menu", kEndButtons[0], symbol(Symbol::EndButton, EndChoice::ToMenu)},
    {"hard_medium_end", "endtohard", "matche_hard1", kEndButtons[1], symbol(Symbol::EndButton, EndChoice::ToHard)},
};
inline constexpr ScreenButton kHardEnd[] = {
    {"tomenu_hard_end", "tomenu_end_hard", "menu", layout::kEndButtonSingle, symbol(Symbol::EndButton, EndChoice::ToMenu)},
};

inline constexpr ScreenDef kAll[] = {
    {"menu", 1, 8, 8, rt::ScriptShape::LoopBack, Backdrop::Menu, symbol(Symbol::MenuTitle), layout::kMenuTitle, kMenu},
    {"howtoplay", 9, 18, 18, rt::ScriptShape::LoopBack, Backdrop::HowToPlay, symbol(Symbol::HowToPlay), {}, kHowToPlay},
    {"easy_end", 459, 468, 468, rt::ScriptShape::Hold, Backdrop::EasyEnd, symbol(Symbol::EndScreen, board::Tier::Easy), {}, kEasyEnd},
    {"medium_end", 1023, 1038, 1038, rt::ScriptShape::Hold, Backdrop::MediumEnd, symbol(Symbol::EndScreen, board::Tier::Medium), {},
     kMediumEnd},
    {levels::kHardEndLabel.data(), levels::kHardEndFirstFrame, levels::kLastFrame, 0, rt::ScriptShape::None, Backdrop::HardEnd,
     symbol(Symbol::EndScreen, board::Tier::Hard), {}, kHardEnd},
};
}  // namespace screens

}  // namespace shell
