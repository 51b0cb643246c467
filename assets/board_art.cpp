// The art of a level's board: the slot marks of its digit places, the operator and the equals
// sign (chalk on the board, never matches); and the application's icon, a match on the board.
#include "assets/art.h"
#include "board/grid.h"

namespace assets {

namespace {

using board::GridId;

struct SignSize {
    double arm, width, gap;  // half length of a bar, stroke width, half distance of the equals bars
};
constexpr SignSize signSize(GridId g) {
    switch (g) {
        case GridId::Easy: return {40, 14, 19};
        case GridId::MediumOneDigit: return {38, 13, 18};
        case GridId::Medium: return {34, 13, 17};
        case GridId::Hard: break;
    }
    return {30, 12, 15};
}

}  // namespace

void drawGridGuides(rt::Canvas& c, GridId grid) {
    const board::Grid& g = board::gridOf(grid);
    const double len = matchLength(grid), th = matchThickness(grid) + 4;
    const rt::Rect h = rt::centredRect(len, th), v = rt::centredRect(th, len);
    const board::Rows& rows = g.rows;
    // Every slot in one path and one fill: a hard level has 42 of them. Plain rectangles, since a
    // path of straight edges only fills several times faster than one with curves.
    c.beginPath();
    auto slot = [&](const rt::Rect& r, int x, int y) { rectSubpath(c, r.offset({static_cast<double>(x), static_cast<double>(y)})); };
    for (const board::Place& p : g.places) {
        if (p.kind == board::PlaceKind::Narrow) {
            slot(v, p.centre, rows.upper);
            slot(v, p.centre, rows.lower);
            continue;
        }
        slot(h, p.centre, rows.top);
        slot(h, p.centre, rows.middle);
        slot(h, p.centre, rows.bottom);
        slot(v, p.left, rows.upper);
        slot(v, p.right, rows.upper);
        slot(v, p.left, rows.lower);
        slot(v, p.right, rows.lower);
    }
    c.fillPath(rt::rgb(0xffffff, 0.08f));
}

void drawOperator(rt::Canvas& c, rt::Point at, char op, GridId grid) {
    const SignSize s = signSize(grid);
    chalkStroke(c, {at.x - s.arm, at.y}, {at.x + s.arm, at.y + 1}, s.width, colour::chalk);
    if (op == '+') chalkStroke(c, {at.x + 1, at.y - s.arm}, {at.x, at.y + s.arm}, s.width, colour::chalk);
}

void drawEquals(rt::Canvas& c, rt::Point at, GridId grid) {
    const SignSize s = signSize(grid);
    chalkStroke(c, {at.x - s.arm, at.y - s.gap}, {at.x + s.arm, at.y - s.gap + 1}, s.width, colour::chalk);
    chalkStroke(c, {at.x - s.arm, at.y + s.gap + 1}, {at.x + s.arm, at.y + s.gap}, s.width, colour::chalk);
}

// One match across the easy board's green, head up and to the right, in a rounded square.
void drawIcon(rt::Canvas& c, double side) {
    const TierStyle& s = tierStyle(board::Tier::Easy);
    const double k = side / 100;
    c.save();
    c.scale(k, k);
    c.fillRoundedRect({2, 2, 98, 98}, 20, s.boardEdge);
    c.fillRoundedRect({6, 6, 94, 94}, 17, s.board);
    c.translate(50, 50);
    c.rotate(0.785398);  // a quarter turn's half: the match lies on the diagonal
    drawMatch(c, {0, 0}, true, 96, 13);
    c.restore();
}

}  // namespace assets
