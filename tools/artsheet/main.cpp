// artsheet: the art of every symbol on PNG sheets, for looking at it without playing the game.
//
//   artsheet OUTDIR [SCALE...]   writes into OUTDIR, at each SCALE (default 1 and 2):
//                                  sheet-<S>x.png         every symbol with every param that matters,
//                                                         hit bounds outlined in cyan
//                                  stage-<name>-<S>x.png  made-up stages: menu, how-to-play, levels of
//                                                         each grid, success frames, end screens, overlay,
//                                                         each with the house banner
//   artsheet --check             checks that the art keeps to its places: hit bounds in step with the
//                                drawing, nothing off the stage, nothing in the banner slot; exit 1 if not
//   artsheet --bench [N] [SCALE] times N full redraws of a 35-match hard level (at 1x unless SCALE)
//
// The stages are drawn symbol by symbol through assets::drawSymbol, as the game would place
// them; their matches stand on the board's grids (board/grid.h), digits by their segments.
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/house_ads.h"
#include "assets/symbols.h"
#include "board/grid.h"
#include "frontends/cairo/cairo_canvas.h"
#include "frontends/cairo/png_file.h"
#include "levels/catalogue.h"
#include "shell/symbols.h"

namespace {

using shell::GridId;
using shell::Symbol;
using shell::symbol;
namespace layout = shell::layout;

// ---- stages made up of symbols -------------------------------------------------------------

struct Item {
    // Names what to draw: a symbol together with its parameter, such as a tier, a grid or a level
    // index, packed as shell::symbol packs it.
    rt::SymbolRef ref;
    // The symbol's own origin on the stage. Art laid out in stage coordinates, such as backdrops,
    // guides and success sequences, is placed at {}.
    rt::Point at;
    // Passed to drawSymbol as the local frame. It matters for success sequences and end screens;
    // the other symbols here stay at 0.
    int frame = 0;
};
using Stage = std::vector<Item>;

// A made-up level on one of the board's grids: digits by their segments, place by place (the
// places of the grid, narrow ones included, left to right).
class Layout {
public:
    // The constructor appends all that lies under the digits, so it must run on a stage that holds
    // nothing yet: items are painted in list order, and a backdrop pushed later would cover them.
    // The stage is kept by reference and has to outlive the Layout, which is why the callers chain
    // their digits on a temporary within one statement.
    Layout(Stage& s, int levelIndex, GridId grid, char op) : s_(s), grid_(grid), g_(board::gridOf(grid)) {
        // Twenty levels make a tier: index 0 gives Easy, 27 / 20 = 1 gives the next backdrop and
        // 59 / 20 = 2 the one after. This needs the three level backdrops to stay consecutive and
        // in tier order in the enum.
        const auto tier = static_cast<shell::Backdrop>(static_cast<int>(shell::Backdrop::Easy) + levelIndex / 20);
        const double y = g_.rows.middle;
        s.push_back({symbol(Symbol::Backdrop, tier), {}});
        s.push_back({symbol(Symbol::LevelTitle, levelIndex), layout::kLevelTitle});
        s.push_back({symbol(Symbol::GridGuides, grid), {}});
        // The operator's parameter packs two values: the character in the low eight bits and the
        // grid above them. On grid 3 a '+' (43) gives 43 | 768 = 811. The sign stands midway along
        // the span that the grid keeps for it, on the middle row.
        s.push_back({symbol(Symbol::Operator, op | (static_cast<int>(grid) << 8)), {(g_.op.from + g_.op.to) / 2.0, y}});
        s.push_back({symbol(Symbol::Equals, grid), {(g_.equals.from + g_.equals.to) / 2.0, y}});
    }
    // The next place shows `digit` (a 1 on a narrow place or on the centre column when centred).
    Layout& digit(int d, bool centred = false) {
        // place_ counts from 0 and is not compared with the grid's size here, so a caller must ask
        // for no more digits than the grid has places.
        const board::Place& p = g_.places[static_cast<std::size_t>(place_)];
        // A narrow place shows the centred 1 whatever d says; elsewhere d indexes the digit shapes
        // and must be 0 to 9. The centred flag has an effect for a 1 alone.
        const board::SlotSet slots = p.kind == board::PlaceKind::Narrow || (d == 1 && centred)
                                         ? board::shapes::kCentredOne
                                         : board::shapes::kDigits[static_cast<std::size_t>(d)];
        // One match goes down for each slot the shape fills, in slot order. The slot's orientation
        // picks the upright or the lying symbol, and the grid is its parameter, since matches
        // differ from grid to grid.
        for (int k = 0; k < board::kSlotCount; ++k) {
            const auto slot = static_cast<board::Slot>(k);
            if (!slots.has(slot)) continue;
            const board::Position at = board::position(g_, {place_, slot});
            const bool vertical = board::orientationOf(slot) == board::Orientation::Vertical;
            s_.push_back({symbol(vertical ? Symbol::MatchV : Symbol::MatchH, grid_), {double(at.x), double(at.y)}});
        }
        // Moving on after every digit is what lets a chain of calls fill the grid from left to
        // right.
        ++place_;
        return *this;
    }
    Layout& empty() {
        ++place_;
        return *this;
    }

private:
    Stage& s_;
    GridId grid_;
    // Taken from the same GridId that the match symbols get as their parameter, so positions and
    // match art belong to one grid.
    const board::Grid& g_;
    int place_ = 0;
};

// Called after the digits and any success sequence, so the buttons are painted over both. The
// third button is optional because some of the made-up levels go without it.
void addLevelButtons(Stage& s, bool menu) {
    s.push_back({symbol(Symbol::PrevButton), layout::kPrev});
    s.push_back({symbol(Symbol::NextButton), layout::kNext});
    if (menu) s.push_back({symbol(Symbol::LevelMenuButton), layout::kLevelMenu});
}

Stage menuStage() {
    Stage s{{symbol(Symbol::Backdrop, shell::Backdrop::Menu), {}}, {symbol(Symbol::MenuTitle), layout::kMenuTitle}};
    // The loop index serves twice, as the button's parameter and as its place in the layout table,
    // so both must list the four buttons in the same order.
    for (int i = 0; i < 4; ++i) s.push_back({symbol(Symbol::MenuButton, i), layout::kMenuButtons[i]});
    return s;
}

Stage howToStage() {
    return {{symbol(Symbol::Backdrop, shell::Backdrop::HowToPlay), {}},
            {symbol(Symbol::HowToPlay), {}},
            {symbol(Symbol::BackButton), layout::kBack}};
}

// Easy 1 as laid out: 5 + 9 = 9; with `successFrame`, its first success sequence on that frame.
Stage easyStage(int successFrame = -1) {
    Stage s;
    // The temporary Layout writes straight into s and is gone at the end of the statement; the
    // stage keeps what it added. The three digits take 5 + 6 + 6 = 17 matches.
    Layout(s, 0, GridId::Easy, '+').digit(5).digit(9).digit(9);
    // A negative frame means an unsolved level. Frame 0 is a real frame of the sequence, so it
    // cannot serve as the mark for none.
    if (successFrame >= 0) s.push_back({symbol(Symbol::Success, 0), {}, successFrame});
    addLevelButtons(s, true);
    return s;
}

// A medium level of the wide grid: 14 + 12 = 21, its units 1 on the fourth place's centre column.
Stage mediumStage(int successIndex = -1, int frame = 0) {
    Stage s;
    // Index 27 picks the medium backdrop. The last digit asks for the centre column, which a plain
    // 1 on a wide place would not use.
    Layout(s, 27, GridId::Medium, '+').digit(1).digit(4).digit(1).digit(2).digit(2).digit(1, true);
    // Here the index says whether there is a sequence at all, and the frame is read only when
    // there is one.
    if (successIndex >= 0) s.push_back({symbol(Symbol::Success, successIndex), {}, frame});
    addLevelButtons(s, false);
    return s;
}

// Medium 1's grid: 8 - 3 = 15.
Stage mediumOneStage() {
    Stage s;
    Layout(s, 20, GridId::MediumOneDigit, '-').digit(8).digit(3).digit(1).digit(5);
    addLevelButtons(s, true);
    return s;
}

// A hard level of 35 matches: 86 + 29 = 50.
Stage hardStage(int successIndex = -1, int frame = 0) {
    Stage s;
    // The digits take 7 + 6 + 5 + 6 + 5 + 6 = 35 matches. With the five items of the constructor
    // and two buttons the stage holds 42 symbols, which is the count that --bench reports.
    Layout(s, 59, GridId::Hard, '+').digit(8).digit(6).digit(2).digit(9).digit(5).digit(0);
    if (successIndex >= 0) s.push_back({symbol(Symbol::Success, successIndex), {}, frame});
    addLevelButtons(s, false);
    return s;
}

Stage endStage(board::Tier tier, int frame) {
    // The tier is added to the first end backdrop, so the end backdrops must follow one another in
    // the order of board::Tier: Easy gives EasyEnd + 0, Hard gives EasyEnd + 2.
    const auto backdrop = static_cast<shell::Backdrop>(static_cast<int>(shell::Backdrop::EasyEnd) + static_cast<int>(tier));
    Stage s{{symbol(Symbol::Backdrop, backdrop), {}}, {symbol(Symbol::EndScreen, tier), {}, frame}};
    // Each tier offers its own ways on. Easy and Medium fill the two paired button places, while
    // Hard has a single choice and uses the place laid out for one button.
    switch (tier) {
        case board::Tier::Easy:
            s.push_back({symbol(Symbol::EndButton, shell::EndChoice::ToMedium), layout::kEndButtons[0]});
            s.push_back({symbol(Symbol::EndButton, shell::EndChoice::ToHard), layout::kEndButtons[1]});
            break;
        case board::Tier::Medium:
            s.push_back({symbol(Symbol::EndButton, shell::EndChoice::ToMenu), layout::kEndButtons[0]});
            s.push_back({symbol(Symbol::EndButton, shell::EndChoice::ToHard), layout::kEndButtons[1]});
            break;
        case board::Tier::Hard:
            s.push_back({symbol(Symbol::EndButton, shell::EndChoice::ToMenu), layout::kEndButtonSingle});
            break;
    }
    return s;
}

// The stage comes in by value, so the caller's copy stays as it was. The overlay is appended last
// to lie over everything, and its exit button after the panel so that the panel does not hide it.
Stage withPhoneMenu(Stage s) {
    s.push_back({symbol(Symbol::PhoneMenu), layout::kPhoneMenu});
    s.push_back({symbol(Symbol::PhoneMenuExit), layout::kPhoneMenuExit});
    return s;
}

void drawItems(rt::Canvas& c, const Stage& s) {
    // The opaque fill wipes what the surface held before. Without it, repeated redraws on one
    // surface, as in bench, would pile translucent edges and shadows on top of each other.
    c.fillRect({0, 0, rt::kStageWidth, rt::kStageHeight}, rt::rgb(0xf6ead4));
    // List order is stacking order: the first item lies at the bottom.
    for (const Item& i : s) assets::drawSymbol(c, i.ref, i.at, i.frame);
}

// ---- surfaces ----------------------------------------------------------------------------------

struct Surface {
    // The surface is declared before the context because members are initialised in declaration
    // order and cairo_create needs the finished surface.
    cairo_surface_t* s;
    cairo_t* cr;
    Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(s)) {}
    ~Surface() {
        // Released in the reverse order of creation, the context before the surface it draws on.
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // A copy would hold the same two pointers, and both destructors would release them.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // A failure is reported on stderr and returned, not fatal, so that the caller can go on with
    // the remaining pictures.
    bool write(const std::string& path) {
        std::string error;
        const bool ok = cairofe::writePngFile(s, path, error);
        if (!ok) std::fprintf(stderr, "artsheet: %s\n", error.c_str());
        return ok;
    }
};

bool writeStage(const Stage& stage, const std::string& path, double scale) {
    // Rounded up so that a fractional scale loses no edge of the stage: at 0.33 the 1320 by 720
    // stage measures 435.6 by 237.6 and gets 436 by 238 pixels.
    Surface out(static_cast<int>(std::ceil(rt::kStageWidth * scale)), static_cast<int>(std::ceil(rt::kStageHeight * scale)));
    // With the scale set on the context, the items and the banner are still placed in stage units,
    // and text and curves are drawn at the final resolution instead of being enlarged afterwards.
    cairo_scale(out.cr, scale, scale);
    cairofe::CairoCanvas canvas(out.cr);
    drawItems(canvas, stage);
    assets::drawBanner(canvas);  // as the game shows it, from the main menu on
    return out.write(path);
}

// ---- the contact sheet ---------------------------------------------------------------------------

struct Entry {
    // Not owned: the captions are string literals, which outlive the entries.
    const char* caption;
    rt::SymbolRef ref;
    // Handed to drawSymbol for the entry itself; the backdrop under it is drawn at frame 0.
    int frame;
    bool fullScreen;  // drawn from the origin: shown as a quarter-size thumbnail over its backdrop
    int backdrop;     // for full-screen art and signs: the backdrop under it, or -1
};

// The order of the entries is their order on the sheet, row by row from the left. There are 48 of
// them, and the first 20 are the full-screen ones, which fill five rows of four.
std::vector<Entry> sheetEntries() {
    using B = shell::Backdrop;
    std::vector<Entry> e;
    const char* const backdropNames[] = {"Backdrop Menu", "Backdrop HowToPlay", "Backdrop Easy", "Backdrop Medium",
                                         "Backdrop Hard", "Backdrop EasyEnd", "Backdrop MediumEnd", "Backdrop HardEnd"};
    // The loop number is the Backdrop value itself, so the names above have to follow the enum's
    // order.
    for (int b = 0; b < 8; ++b) e.push_back({backdropNames[b], symbol(Symbol::Backdrop, b), 0, true, -1});
    e.push_back({"HowToPlay", symbol(Symbol::HowToPlay), 0, true, static_cast<int>(B::HowToPlay)});
    const char* const gridNames[] = {"GridGuides Easy", "GridGuides MediumOneDigit", "GridGuides Medium", "GridGuides Hard"};
    for (int g = 0; g < 4; ++g)
        e.push_back({gridNames[g], symbol(Symbol::GridGuides, g), 0, true, static_cast<int>(g == 3 ? B::Hard : g ? B::Medium : B::Easy)});
    e.push_back({"EndScreen Easy", symbol(Symbol::EndScreen, 0), 0, true, static_cast<int>(B::EasyEnd)});
    e.push_back({"EndScreen Medium", symbol(Symbol::EndScreen, 1), 0, true, static_cast<int>(B::MediumEnd)});
    // Four moments of the animated end screen, from its first frame to frame 71, the last that
    // --check draws. The caption is chosen by the frame, so a new frame in this list needs a
    // caption of its own.
    for (int f : {0, 12, 30, 71})
        e.push_back({f == 0 ? "EndScreen Hard f0" : f == 12 ? "EndScreen Hard f12" : f == 30 ? "EndScreen Hard f30" : "EndScreen Hard f71",
                     symbol(Symbol::EndScreen, 2), f, true, static_cast<int>(B::HardEnd)});
    // Frames count from 0, so the last one is the length less one.
    e.push_back({"Success 0 (last frame)", symbol(Symbol::Success, 0), levels::successInfo(0).frames - 1, true, static_cast<int>(B::Easy)});

    e.push_back({"MenuTitle", symbol(Symbol::MenuTitle), 0, false, static_cast<int>(B::Menu)});
    const char* const menuNames[] = {"MenuButton Easy", "MenuButton Medium", "MenuButton Hard", "MenuButton HowToPlay"};
    for (int i = 0; i < 4; ++i) e.push_back({menuNames[i], symbol(Symbol::MenuButton, i), 0, false, -1});
    e.push_back({"BackButton", symbol(Symbol::BackButton), 0, false, -1});
    e.push_back({"LevelTitle 3 (Easy 4)", symbol(Symbol::LevelTitle, 3), 0, false, -1});
    e.push_back({"LevelTitle 36 (Medium 17)", symbol(Symbol::LevelTitle, 36), 0, false, -1});
    e.push_back({"LevelTitle 59 (Hard 20)", symbol(Symbol::LevelTitle, 59), 0, false, -1});
    e.push_back({"NextButton", symbol(Symbol::NextButton), 0, false, -1});
    e.push_back({"PrevButton", symbol(Symbol::PrevButton), 0, false, -1});
    e.push_back({"LevelMenuButton", symbol(Symbol::LevelMenuButton), 0, false, -1});
    const char* const endNames[] = {"EndButton ToMedium", "EndButton ToHard", "EndButton ToMenu"};
    for (int i = 0; i < 3; ++i) e.push_back({endNames[i], symbol(Symbol::EndButton, i), 0, false, -1});
    e.push_back({"PhoneMenu", symbol(Symbol::PhoneMenu), 0, false, -1});
    e.push_back({"PhoneMenuExit", symbol(Symbol::PhoneMenuExit), 0, false, -1});
    e.push_back({"FocusRing around a button", symbol(Symbol::FocusRing, shell::focusRingParam(200, 64, false)), 0, false, -1});
    e.push_back({"FocusRing held, on a board", symbol(Symbol::FocusRing, shell::focusRingParam(150, 44, true)), 0, false,
                 static_cast<int>(B::Hard)});
    const char* const matchNames[] = {"MatchH/V Easy", "MatchH/V MediumOneDigit", "MatchH/V Medium", "MatchH/V Hard"};
    // One entry stands for both matches of a grid: writeSheet sees MatchH and draws MatchV with
    // the same parameter beside it.
    for (int g = 0; g < 4; ++g) e.push_back({matchNames[g], symbol(Symbol::MatchH, g), 0, false, static_cast<int>(g == 3 ? B::Hard : B::Easy)});
    const char* const opNames[] = {"Operator + Easy", "Operator - Medium", "Operator + Hard"};
    // Each pair is an operator character and a grid number, joined in the way Layout joins them:
    // '-' on grid 2 gives 45 | 512 = 557.
    const int ops[3][2] = {{'+', 0}, {'-', 2}, {'+', 3}};
    for (int i = 0; i < 3; ++i)
        e.push_back({opNames[i], symbol(Symbol::Operator, ops[i][0] | (ops[i][1] << 8)), 0, false, static_cast<int>(B::Easy) + (i == 2 ? 2 : i)});
    e.push_back({"Equals Easy", symbol(Symbol::Equals, 0), 0, false, static_cast<int>(B::Easy)});
    e.push_back({"Equals Hard", symbol(Symbol::Equals, 3), 0, false, static_cast<int>(B::Hard)});
    return e;
}

bool writeSheet(const std::string& path, double scale) {
    constexpr int kCols = 4;
    constexpr double kCellW = 360, kCellH = 230, kCaption = 26;
    const std::vector<Entry> entries = sheetEntries();
    // Rounds up so that a last row with fewer entries still gets its space: 48 entries give (48 +
    // 3) / 4 = 12 rows and a sheet of 1440 by 2760 at scale 1.
    const int rows = static_cast<int>((entries.size() + kCols - 1) / kCols);
    Surface out(static_cast<int>(kCellW * kCols * scale), static_cast<int>(kCellH * rows * scale));
    cairo_scale(out.cr, scale, scale);
    cairofe::CairoCanvas c(out.cr);
    c.fillRect({0, 0, kCellW * kCols, kCellH * rows}, rt::rgb(0xd8d2c8));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const double x0 = static_cast<double>(i % kCols) * kCellW, y0 = static_cast<double>(i / kCols) * kCellH;
        // The picture's part of the cell, 348 by 198: a gap of 6 on the left, the top and the
        // right, and 26 below for the caption.
        const rt::Rect cell{x0 + 6, y0 + 6, x0 + kCellW - 6, y0 + kCellH - kCaption};
        c.fillRect(cell, rt::rgb(0xf6ead4));
        // The clip keeps a shadow or a large backdrop from running into the neighbouring cells.
        // Cairo can lift a clip only by restoring a saved state, hence the save before it.
        cairo_save(out.cr);
        cairo_rectangle(out.cr, cell.x0, cell.y0, cell.width(), cell.height());
        cairo_clip(out.cr);
        if (e.fullScreen) {
            // The smaller ratio lets the whole stage fit: 348 / 1320 = 0.264 against 198 / 720 =
            // 0.275 gives 0.264. The thumbnail is then 348 wide and about 190 high, and the
            // translation below centres it in the spare height.
            const double k = std::min(cell.width() / rt::kStageWidth, cell.height() / rt::kStageHeight);
            c.save();
            c.translate(cell.x0 + (cell.width() - rt::kStageWidth * k) / 2, cell.y0 + (cell.height() - rt::kStageHeight * k) / 2);
            c.scale(k, k);
            if (e.backdrop >= 0) assets::drawSymbol(c, symbol(Symbol::Backdrop, e.backdrop), {}, 0);
            assets::drawSymbol(c, e.ref, {}, e.frame);
            c.restore();
        } else {
            const rt::Point centre = cell.centre();
            if (e.backdrop >= 0) {
                // Signs and matches sit on their board: show a piece of it around them.
                c.save();
                // Moves the backdrop so that its stage point (660, 310) falls on the centre of the
                // cell, at full size; the clip cuts away the rest.
                c.translate(centre.x - 660, centre.y - 310);
                assets::drawSymbol(c, symbol(Symbol::Backdrop, e.backdrop), {}, 0);
                c.restore();
            }
            const bool twoMatches = shell::symbolOf(e.ref) == Symbol::MatchH;
            const bool big = shell::symbolOf(e.ref) == Symbol::PhoneMenu || shell::symbolOf(e.ref) == Symbol::MenuTitle;
            c.save();
            // Shrinks about the cell's centre: to the origin, scale, and back. The centre stays
            // where it is, and a point 100 to its right lands 45 to its right. Without the two
            // translations the scale would pull the art towards the sheet's corner.
            if (big) {
                c.translate(centre.x, centre.y);
                c.scale(0.45, 0.45);
                c.translate(-centre.x, -centre.y);
            }
            // Draws one symbol and outlines its hit bounds. These are relative to the symbol's
            // origin, so they are moved by the same point the art is drawn at. Both pass through
            // the current transform, so the outline still fits when the art is shrunk. Symbols
            // with empty bounds get no outline.
            auto one = [&](rt::SymbolRef ref, rt::Point at) {
                assets::drawSymbol(c, ref, at, e.frame);
                const rt::Rect hit = shell::symbolPlay(ref).hit;
                if (!hit.empty()) c.strokeRoundedRect(hit.offset(at), 0, 1, rt::rgb(0x00b7d4, 0.9f));
            };
            if (twoMatches) {
                // The lying match goes up and to the left, the upright one to the right, so that
                // the pair shares the cell.
                one(e.ref, {centre.x - 30, centre.y - 30});
                one(symbol(Symbol::MatchV, e.ref.param), {centre.x + 95, centre.y + 5});
            } else {
                one(e.ref, centre);
            }
            c.restore();
        }
        // Lifts the clip before the caption is written. Its baseline is at 222 from the cell's top
        // and the clip ends at 204, so it would otherwise be cut away.
        cairo_restore(out.cr);
        c.text({x0 + 10, y0 + kCellH - 8}, e.caption, 15, rt::FontWeight::Regular, rt::TextAlign::Left, rt::rgb(0x222222));
    }
    return out.write(path);
}

// ---- checks ------------------------------------------------------------------------------------

// The box of pixels that `draw` paints on a transparent surface with a margin around the stage.
struct Box {
    // Starts inside out, so that the first painted pixel sets all four sides through min and max.
    // If nothing is painted, x1 stays below x0, and that is what empty() tests. The sides are the
    // outermost painted pixels themselves, both ends included.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    bool empty() const { return x1 < x0; }
};

// Pixels fainter than `minAlpha` (of 255) are left out.
template <class F>
Box paintedBox(F&& draw, const rt::Rect* banner = nullptr, int* bannerPixels = nullptr, unsigned minAlpha = 8) {
    // The margin gives art that leaves the stage somewhere to land, up to 100 pixels on each side.
    // On a surface of the stage's own size it would be clipped and go unnoticed.
    constexpr int kMargin = 100;
    Surface s(static_cast<int>(rt::kStageWidth) + 2 * kMargin, static_cast<int>(rt::kStageHeight) + 2 * kMargin);
    // Puts the stage's origin at pixel (100, 100), so that draw can use plain stage coordinates.
    cairo_translate(s.cr, kMargin, kMargin);
    {
        // The canvas lives in a block of its own, so it is gone before the pixels are read.
        cairofe::CairoCanvas c(s.cr);
        draw(c);
    }
    // Cairo may hold drawing back; its pixels may be read directly only after a flush.
    cairo_surface_flush(s.s);
    Box b;
    const int w = cairo_image_surface_get_width(s.s), h = cairo_image_surface_get_height(s.s);
    // Rows are stepped by the stride, in bytes, since Cairo may pad a row beyond its width.
    const int stride = cairo_image_surface_get_stride(s.s);
    const unsigned char* data = cairo_image_surface_get_data(s.s);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // An ARGB32 pixel is one 32-bit word in native byte order with alpha in the top eight
            // bits, so the shift gives 0 to 255 on any machine. The surface starts transparent, so
            // alpha alone tells whether something was painted.
            if ((row[x] >> 24) < minAlpha) continue;
            // Back from surface pixels to stage pixels: column 100 is stage x 0, and anything in
            // the margin to its left is negative.
            const int sx = x - kMargin, sy = y - kMargin;
            b.x0 = std::min(b.x0, sx), b.y0 = std::min(b.y0, sy), b.x1 = std::max(b.x1, sx), b.y1 = std::max(b.y1, sy);
            // Tests the middle of the pixel, so one that merely touches the slot's edge is not
            // counted. The count is added to the caller's number, which therefore has to start at
            // 0.
            if (banner && bannerPixels && banner->contains({sx + 0.5, sy + 0.5})) ++*bannerPixels;
        }
    }
    return b;
}

int check() {
    int problems = 0;
    // Prints and counts but does not stop, so one run lists every problem it finds.
    auto fail = [&](const char* what, const char* detail) {
        std::printf("PROBLEM %s: %s\n", what, detail);
        ++problems;
    };
    // Shared by all the messages below; fail prints the text at once, before the next one
    // overwrites it.
    char buf[200];

    // Hit bounds against the drawing: the hit area covers the drawing, less its soft shadow, and
    // is no more than a finger's reach bigger.
    struct Hit {
        const char* name;
        rt::SymbolRef ref;
        int slack;  // how far the hit area may stand off the drawing
        bool overVeil = false;  // drawn over a translucent veil of its own: only what is opaque counts
    };
    const Hit hits[] = {
        {"MatchH Easy", symbol(Symbol::MatchH, GridId::Easy), 16},   {"MatchV Easy", symbol(Symbol::MatchV, GridId::Easy), 16},
        {"MatchH Hard", symbol(Symbol::MatchH, GridId::Hard), 16},   {"MatchV Hard", symbol(Symbol::MatchV, GridId::Hard), 16},
        {"MenuButton", symbol(Symbol::MenuButton, 0), 2},          {"BackButton", symbol(Symbol::BackButton), 2},
        {"NextButton", symbol(Symbol::NextButton), 2},             {"PrevButton", symbol(Symbol::PrevButton), 2},
        {"LevelMenuButton", symbol(Symbol::LevelMenuButton), 2},   {"EndButton", symbol(Symbol::EndButton, 0), 2},
        {"PhoneMenuExit", symbol(Symbol::PhoneMenuExit), 2},       {"PhoneMenu", symbol(Symbol::PhoneMenu), 2, true},
    };
    for (const Hit& h : hits) {
        // The middle of the stage leaves room on all sides, so that neither the stage's edge nor
        // the surface's comes into the measurement.
        const rt::Point at{660, 360};
        // A threshold of 250 leaves only nearly opaque pixels, so the phone menu is measured
        // without its veil. The others use 8, which drops just the faintest fringe.
        const Box b = paintedBox([&](rt::Canvas& c) { assets::drawSymbol(c, h.ref, at, 0); }, nullptr, nullptr,
                                 h.overVeil ? 250 : 8);
        const rt::Rect hit = shell::symbolPlay(h.ref).hit.offset(at);
        const double shadow = 12;  // soft shadows reach below and to the right
        std::snprintf(buf, sizeof buf, "drawn %d..%d x %d..%d, hit %.0f..%.0f x %.0f..%.0f", b.x0, b.x1, b.y0, b.y1, hit.x0,
                      hit.x1, hit.y0, hit.y1);
        std::printf("%-16s %s\n", h.name, buf);
        // With hit bounds of 600 to 720, a drawing from 598 to 732 still counts as covered: 2
        // pixels over on the left and the top, 12 on the right and below for the shadow.
        const bool covers = b.x0 >= hit.x0 - 2 && b.y0 >= hit.y0 - 2 && b.x1 <= hit.x1 + shadow && b.y1 <= hit.y1 + shadow;
        // The opposite limit, which stops the hit area from being too large: with a slack of 2 and
        // the same bounds, the drawing must begin at 602 or before and reach 718 or beyond.
        const bool tight = b.x0 <= hit.x0 + h.slack && b.y0 <= hit.y0 + h.slack && b.x1 >= hit.x1 - h.slack && b.y1 >= hit.y1 - h.slack;
        if (!covers || !tight) fail(h.name, buf);
        // A separate rule on size: an area may match its drawing closely and still be too small to
        // press.
        if (shell::symbolPlay(h.ref).hit.width() < 40 || shell::symbolPlay(h.ref).hit.height() < 40) fail(h.name, "hit area under 40 px");
    }

    // Every stage: nothing but the backdrop in the banner slot, nothing off the stage.
    struct Named {
        const char* name;
        Stage stage;
        bool belowBoard = false;  // a success sequence: it keeps off the board, where the pieces are
    };
    std::vector<Named> stages = {{"menu", menuStage()},          {"howto", howToStage()},
                                 {"easy", easyStage()},          {"medium", mediumStage()},
                                 {"mediumOne", mediumOneStage()}, {"hard", hardStage()},
                                 {"overlay", withPhoneMenu(hardStage())}};
    // Each frame of each sequence becomes a stage of its own with no level beneath it, so that the
    // measured box belongs to the sequence alone.
    for (int i = 0; i < levels::successCount(); ++i) {
        const int frames = levels::successInfo(i).frames;
        for (int f = 0; f < frames; ++f) stages.push_back({"success", {{symbol(Symbol::Success, i), {}, f}}, true});
    }
    // The step depends on the tier: Hard is taken frame by frame through all 72, while a step of
    // 100 leaves Easy and Medium with frame 0 only.
    for (int t = 0; t < 3; ++t)
        for (int f = 0; f < 72; f += t == 2 ? 1 : 100) stages.push_back({"end", endStage(static_cast<board::Tier>(t), f)});
    const rt::Rect slot = layout::kBannerSlot;
    for (const Named& n : stages) {
        int inSlot = 0;
        const Box b = paintedBox(
            [&](rt::Canvas& c) {
                // Backdrops are left out because they are allowed to paint in the banner slot, and
                // counting them would hide what the other symbols do there.
                for (const Item& i : n.stage)
                    if (shell::symbolOf(i.ref) != Symbol::Backdrop) assets::drawSymbol(c, i.ref, i.at, i.frame);
            },
            &slot, &inSlot);
        if (inSlot > 0) {
            std::snprintf(buf, sizeof buf, "%d pixels in the banner slot", inSlot);
            fail(n.name, buf);
        }
        // The box includes its last pixel, so on a stage 1320 wide 1319 is the furthest allowed
        // and 1320 is already off it.
        if (!b.empty() && (b.x0 < 0 || b.y0 < 0 || b.x1 >= rt::kStageWidth || b.y1 >= rt::kStageHeight)) {
            std::snprintf(buf, sizeof buf, "drawn %d..%d x %d..%d, off the stage", b.x0, b.x1, b.y0, b.y1);
            fail(n.name, buf);
        }
        // Stage y grows downwards, so this asks that no pixel lie above row 505. A frame that
        // paints nothing passes, since the top of an empty box is a huge number.
        if (n.belowBoard && b.y0 < 505) {
            // These stages hold a single item, the sequence itself, so item 0 gives the index and
            // the frame for the message.
            std::snprintf(buf, sizeof buf, "%s of index %d frame %d reaches up to y %d", n.name, n.stage[0].ref.param,
                          n.stage[0].frame, b.y0);
            fail(n.name, buf);
        }
    }
    std::printf("%d problem(s)\n", problems);
    return problems ? 1 : 0;
}

// ---- bench -------------------------------------------------------------------------------------

int bench(int n, double scale) {
    // Written as a negated range so that a NaN scale is turned away too, since every comparison
    // with NaN is false. Words in place of numbers are read as 0 by atoi and atof and are refused
    // here as well.
    if (n < 1 || !(scale > 0 && scale <= 8)) {
        std::fprintf(stderr, "artsheet: --bench wants N >= 1 and a SCALE in (0, 8]\n");
        return 2;
    }
    const Stage s = hardStage();
    Surface out(static_cast<int>(std::ceil(rt::kStageWidth * scale)), static_cast<int>(std::ceil(rt::kStageHeight * scale)));
    cairo_scale(out.cr, scale, scale);
    cairofe::CairoCanvas c(out.cr);
    drawItems(c, s);  // warm the font and glyph caches
    // Batches of redraws; the best batch says what the drawing costs when nothing else runs.
    constexpr int kBatches = 5;
    // N is shared among the batches, rounded down but at least 1: 200 gives 40 each, 13 gives 2
    // each and so 10 redraws, and 3 gives 1 each and so 5. The line printed at the end states the
    // number really done.
    const int perBatch = std::max(1, n / kBatches);
    double best = 1e300, total = 0;
    for (int b = 0; b < kBatches; ++b) {
        // The steady clock never jumps when the system time is set, so a batch cannot come out too
        // short or negative.
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < perBatch; ++i) drawItems(c, s);
        // Inside the timed part, so that drawing Cairo has put off is charged to the batch that
        // caused it.
        cairo_surface_flush(out.s);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The best is kept per redraw, while the total stays per batch and is divided by the
        // number of redraws when printed.
        best = std::min(best, ms / perBatch);
        total += ms;
    }
    std::printf("hard level, %zu symbols, at %gx: %.3f ms per full redraw (best batch), %.3f ms on average (%d redraws)\n",
                s.size(), scale, best, total / (perBatch * kBatches), perBatch * kBatches);
    return 0;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artsheet OUTDIR [SCALE...] | --check | --bench [N] [SCALE]\n");
        return 2;
    }
    const std::string first = argv[1];
    // The two modes are recognised only as the first argument and return from here; any other word
    // is taken as the output directory.
    if (first == "--check") return check();
    if (first == "--bench") return bench(argc > 2 ? std::atoi(argv[2]) : 200, argc > 3 ? std::atof(argv[3]) : 1);
    // Only a warning: the pictures are still written, though their text may differ in shape and
    // width from the game's.
    if (!cairofe::fontFilesLoaded()) std::fprintf(stderr, "artsheet: font files not found, using Cairo's default face\n");

    std::vector<double> scales;
    for (int i = 2; i < argc; ++i) scales.push_back(std::atof(argv[i]));
    if (scales.empty()) scales = {1, 2};

    // The success sequences worth looking at frame by frame: the longest and the shortest.
    int longest = 0, shortest = 0;
    // Both searches start from sequence 0 and compare strictly, so among equal lengths the lowest
    // index wins.
    for (int i = 0; i < levels::successCount(); ++i) {
        if (levels::successInfo(i).frames > levels::successInfo(longest).frames) longest = i;
        if (levels::successInfo(i).frames < levels::successInfo(shortest).frames) shortest = i;
    }
    // Gathers the results with &=, which, unlike &&, always evaluates its right side. One picture
    // that cannot be written therefore does not keep the later ones from being tried, but it does
    // make the exit status 1.
    bool ok = true;
    for (double scale : scales) {
        char suffix[32];
        // %g drops needless zeros: 2 gives -2x.png and 1.5 gives -1.5x.png, so each scale has its
        // own set of names.
        std::snprintf(suffix, sizeof suffix, "-%gx.png", scale);
        // Joins directory, name and suffix, so art, stage-menu and scale 2 give
        // art/stage-menu-2x.png. The directory is not created here.
        auto out = [&](const char* name) { return first + "/" + name + suffix; };
        ok &= writeSheet(out("sheet"), scale);
        ok &= writeStage(menuStage(), out("stage-menu"), scale);
        ok &= writeStage(howToStage(), out("stage-howto"), scale);
        ok &= writeStage(easyStage(), out("stage-easy"), scale);
        ok &= writeStage(easyStage(levels::successInfo(0).frames - 1), out("stage-easy-solved"), scale);
        ok &= writeStage(mediumOneStage(), out("stage-medium1"), scale);
        ok &= writeStage(mediumStage(), out("stage-medium"), scale);
        ok &= writeStage(hardStage(), out("stage-hard"), scale);
        ok &= writeStage(hardStage(shortest, 0), out("stage-hard-success-short-f0"), scale);
        // Every second frame is enough to follow the motion. The two-digit number in the name
        // keeps the pictures in playing order when they are sorted by name.
        for (int f = 0; f < levels::successInfo(longest).frames; f += 2) {
            char name[64];
            std::snprintf(name, sizeof name, "stage-medium-success-f%02d", f);
            ok &= writeStage(mediumStage(longest, f), out(name), scale);
        }
        ok &= writeStage(endStage(board::Tier::Easy, 0), out("stage-end-easy"), scale);
        ok &= writeStage(endStage(board::Tier::Medium, 0), out("stage-end-medium"), scale);
        for (int f : {0, 10, 24, 40, 71}) {
            char name[64];
            std::snprintf(name, sizeof name, "stage-end-hard-f%02d", f);
            ok &= writeStage(endStage(board::Tier::Hard, f), out(name), scale);
        }
        ok &= writeStage(withPhoneMenu(easyStage()), out("stage-overlay"), scale);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The status is held back until stdout has been flushed. Output is buffered, so a full disk or
    // a closed pipe may show up only then, and a check that found no problems must not report
    // success if its report was lost.
    const int status = run(argc, argv);
    // What --check and --bench print is their result: an output that took none of it is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("artsheet: cannot write the output\n", stderr);
        // Takes the place of whatever run returned, and differs from the 1 that stands for
        // problems found or pictures not written.
        return 2;
    }
    return status;
}
