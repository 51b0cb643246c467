// What the art of every symbol shares: the palette, the sizes it draws at, and small drawing
// helpers (matches, buttons, fitted text). Internal to assets/; the rest of the game sees
// assets/symbols.h only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/records.h"
#include "runtime/canvas.h"
#include "shell/symbols.h"

namespace assets {

// ---- palette --------------------------------------------------------------------------------
namespace colour {
inline constexpr rt::Color paper = rt::rgb(0xf6ead4);       // the stage around the board
inline constexpr rt::Color ink = rt::rgb(0x3d2c22);         // text on paper
inline constexpr rt::Color inkSoft = rt::rgb(0x6b5444);
inline constexpr rt::Color chalk = rt::rgb(0xf4eee0);       // operator and equals on the board
inline constexpr rt::Color wood = rt::rgb(0xf0cd92);
inline constexpr rt::Color woodLight = rt::rgb(0xfbe6bd);
inline constexpr rt::Color woodDark = rt::rgb(0xc9955a);
inline constexpr rt::Color head = rt::rgb(0xd23a2a);
inline constexpr rt::Color headDark = rt::rgb(0x8f1d14);
inline constexpr rt::Color headLight = rt::rgb(0xf27a62);
inline constexpr rt::Color flame = rt::rgb(0xffb43c);
inline constexpr rt::Color flameCore = rt::rgb(0xfff1b0);
// Shadows: a warm near-black, as translucent as asked.
constexpr rt::Color shadow(float alpha) { return rt::rgb(0x1a0e06, alpha); }
inline constexpr rt::Color white = rt::rgb(0xffffff);
inline constexpr rt::Color gold = rt::rgb(0xf2b53a);
inline constexpr rt::Color goldDark = rt::rgb(0xb77a12);
// What the phone menu lays over the screen beneath it.
inline constexpr rt::Color veil = shadow(0.5f);
}  // namespace colour

// Each tier, and the screens around it, has an accent colour and a board colour.
struct TierStyle {
    rt::Color accent;      // buttons, header band
    rt::Color accentDark;  // the button's lower edge, title text
    rt::Color accentLight; // the header band
    rt::Color board;       // the surface the matches lie on
    rt::Color boardEdge;
    const char* name;      // "Easy", "Medium", "Hard"
};
const TierStyle& tierStyle(board::Tier tier);
// The neutral style of the how-to-play screen and other screens of no tier.
const TierStyle& neutralStyle();

// How much white lights the upper half of a button's face and of a ribbon.
inline constexpr float kFaceLight = 0.12f;

// Every text on a button, ribbon or title, with the lightest background it stands on, for the
// contrast check (tests/contrast_test.cpp).
struct TextOnColour {
    std::string what;
    rt::Color text, background;
};
std::vector<TextOnColour> textColourPairs();

// ---- text -------------------------------------------------------------------------------------
// The smallest text the game draws, in stage px, after any fitting and under every transform of
// the art (a text that pops or swells in may pass below it on its way, never where it settles).
// The smallest screen the stage is fitted to is a phone held sideways, whose page is 844 x 390
// CSS px: the 1320 x 720 stage fits it by height, so a stage px shows at 390 / 720 CSS px, and a
// text of 11 CSS px, the least a phone's reader reads without strain, is 11 * 720 / 390 stage px.
inline constexpr double kMinTextSize = 11.0 * 720 / 390;  // 20.31

// ---- sizes -----------------------------------------------------------------------------------
// The sizes that the hit bounds follow as well are the shell's (shell/symbols.h).
using shell::sizes::kBackButton;
using shell::sizes::kEndButton;
using shell::sizes::kLevelButton;
using shell::sizes::kLevelMenuButton;
using shell::sizes::kMenuButton;
using shell::sizes::kPhoneMenu;
using shell::sizes::kPhoneMenuExit;
using shell::sizes::matchLength;
using shell::sizes::Size;
// A match's drawn thickness; its hit area is thicker (shell::sizes::kMatchHitThickness).
constexpr double matchThickness(board::GridId g) { return g == board::GridId::Hard ? 15 : 18; }

// Where the panel shows when the overlay stands at `at`, its shadow included.
rt::Rect phoneMenuPanel(rt::Point at);

// The board: the surface of a level screen on which its matches lie.
inline constexpr rt::Rect kBoard{14, 98, 1306, 522};
// The band below the board where a success sequence shows, clear of the level buttons.
inline constexpr rt::Rect kSuccessBand{300, 532, 1020, 656};

// ---- helpers --------------------------------------------------------------------------------
// The tags of the art's stamps (the first number of an rt::Stamp's key): a picture drawn the same
// wherever it is placed, which a canvas may draw once and lay down again.
enum StampTag : int { kStampMatch = 1, kStampButton, kStampLitMatch, kStampBanner, kStampMedal, kStampText };

// A match centred on `centre`: horizontal (head at the right) or vertical (head at the top).
void drawMatch(rt::Canvas& c, rt::Point centre, bool vertical, double length, double thickness);
// A small lit match for decoration: from `foot` to `tip` (the head's end), with a flame there.
void drawLitMatch(rt::Canvas& c, rt::Point foot, rt::Point tip, double thickness);

enum class Arrow : unsigned char { None, Left, Right };
// A raised button of `size` centred on `centre`, with `label` in white (and an arrow beside it).
void drawButton(rt::Canvas& c, rt::Point centre, Size size, std::string_view label, rt::Color accent,
                rt::Color accentDark, double textSize, Arrow arrow = Arrow::None);

// The largest size up to `size` at which `s` fits in `maxWidth`.
double fittedSize(rt::Canvas& c, std::string_view s, double size, rt::FontWeight w, double maxWidth);
// Text centred on `centre` horizontally, its capitals centred vertically on it, shrunk to fit.
void centredText(rt::Canvas& c, rt::Point centre, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                 double maxWidth);
// The same as a stamp: for a text drawn anew on every frame over what moves (shaping and filling
// its glyphs is most of what a line of text costs).
void stampedCentredText(rt::Canvas& c, rt::Point centre, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                        double maxWidth);
// Words wrapped into lines of at most `maxWidth`, the first baseline at `at` (left aligned).
// Returns the baseline below the last line.
double wrappedText(rt::Canvas& c, rt::Point at, std::string_view s, double size, rt::FontWeight w, rt::Color col,
                   double maxWidth, double lineHeight);

// Subpaths of a path being built (after beginPath), so that many shapes of one colour take one fill.
void rectSubpath(rt::Canvas& c, rt::Rect r);
void ellipseSubpath(rt::Canvas& c, rt::Point centre, double rx, double ry);

// A four-pointed sparkle of radius r.
void drawSparkle(rt::Canvas& c, rt::Point centre, double r, rt::Color col);
// A stroke that looks drawn by hand in chalk: a thick line of `col` from a to b, with a grain.
void chalkStroke(rt::Canvas& c, rt::Point a, rt::Point b, double width, rt::Color col);

// Easing of t in 0..1.
constexpr double easeOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
constexpr double clamp01(double t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
constexpr rt::Color withAlpha(rt::Color c, float a) { return {c.r, c.g, c.b, a}; }
rt::Color mix(rt::Color a, rt::Color b, double t);

// ---- the art of the symbol families (assets/*.cpp) ------------------------------------------
void drawBackdrop(rt::Canvas& c, int backdrop);
void drawGridGuides(rt::Canvas& c, board::GridId grid);
void drawOperator(rt::Canvas& c, rt::Point at, char op, board::GridId grid);
void drawEquals(rt::Canvas& c, rt::Point at, board::GridId grid);
void drawMenuTitle(rt::Canvas& c, rt::Point at);
void drawHowToPlay(rt::Canvas& c);
void drawLevelTitle(rt::Canvas& c, rt::Point at, int levelIndex);
void drawEndScreen(rt::Canvas& c, board::Tier tier, int localFrame);
// Where an end screen's drawing reaches (empty: anywhere on the stage).
rt::Rect endScreenReach(board::Tier tier);
void drawPhoneMenu(rt::Canvas& c, rt::Point at);
void drawSuccess(rt::Canvas& c, int successIndex, int localFrame);
void drawSolvedGlow(rt::Canvas& c, int successIndex, int localFrame);

}  // namespace assets
