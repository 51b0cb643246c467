// The coverage of device pixels by a small filled shape, worked out exactly: each pixel gets the
// area of it that lies inside the outline (nonzero winding, as Cairo fills). The Cairo canvas
// draws its small shapes with it (the fireworks' sparks, the confetti, a medal), where a Cairo
// fill's setup would cost many times the pixels themselves; see CairoCanvas::fillShape.
//
// An Outline is given in device pixels, as lines and cubic curves (flattened to within a tenth
// of a pixel, as Cairo flattens them). Filling it, each edge adds to the cells of every row it
// crosses the signed area it leaves on its right within each cell's pixel and the height it
// spans beyond, so that a row's running sum of its cells is each pixel's coverage (its size, at
// most 1). That is exact for any outline whose parts do not overlap, holes wound the other way
// included; where parts overlap, the pixels that the edges of both cross get their shares added.
// Nothing is allocated: the outline lives in the object and the cells in a caller's scratch.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace cairofe {

// The working space of a fill: a band of rows of cells, all 0 between fills, and for each row the
// runs of cells its edges wrote, so that the pixels between them (a shape's inside, or outside)
// are one run each without reading their cells.
struct ShapeCells {
    static constexpr int kCells = 1 << 15;  // a band holds (width + 1) cells a row
    static constexpr int kRows = 1024;
    static constexpr int kSpans = 6;  // runs of written cells a row keeps apart; beyond, one run of them all
    struct Span {
        int from, to;  // cells from..to, both written
    };
    std::array<float, kCells> cells{};
    std::array<std::array<Span, kSpans>, kRows> spans;
    std::array<int, kRows> count{};  // of each row's spans

    // Notes that a row's cells from..to were written: merged with the spans they touch, in order.
    void wrote(int row, int from, int to) {
        std::array<Span, kSpans>& list = spans[static_cast<std::size_t>(row)];
        int& n = count[static_cast<std::size_t>(row)];
        int i = 0;
        while (i < n && list[static_cast<std::size_t>(i)].to + 1 < from) ++i;
        int j = i;  // list[i, j) are the spans it touches
        while (j < n && list[static_cast<std::size_t>(j)].from <= to + 1) {
            from = std::min(from, list[static_cast<std::size_t>(j)].from);
            to = std::max(to, list[static_cast<std::size_t>(j)].to);
            ++j;
        }
        if (j == i && n == kSpans) {  // no room: the row becomes one span of all it wrote
            list[0] = {std::min(from, list[0].from), std::max(to, list[static_cast<std::size_t>(n - 1)].to)};
            n = 1;
            return;
        }
        const int removed = j - i - 1;  // spans merged into list[i]; -1 when it goes in between
        if (removed < 0) std::copy_backward(list.begin() + i, list.begin() + n, list.begin() + n + 1);
        else std::copy(list.begin() + j, list.begin() + n, list.begin() + i + 1);
        list[static_cast<std::size_t>(i)] = {from, to};
        n -= removed;
    }
};

class Outline {
public:
    static constexpr int kMaxPoints = 1024;  // of the flattened outline; more, and it overflows
    static constexpr int kMaxWidth = ShapeCells::kCells - 1;

    // A new outline: empty, not overflowed.
    void clear();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void closePath();
    // Whether the outline took more points than it holds or one that is not finite: it must be
    // filled another way.
    bool overflowed() const { return overflowed_; }
    int points() const { return points_; }
    // Whether it is one open line from its first point to its second (a stroke's single segment).
    bool singleLine() const { return points_ == 2 && partStart_ == 0 && !closed_; }
    double x(int i) const { return point_[static_cast<std::size_t>(i)].x; }
    double y(int i) const { return point_[static_cast<std::size_t>(i)].y; }

    // The device pixels the outline touches, [x0, x1) x [y0, y1); false when it has no area.
    bool box(int& x0, int& y0, int& x1, int& y1) const;

    // The coverage of the pixels of the box (bx, by, bw, bh), which must hold the outline:
    // run(y, x, n, coverage) for each run of n pixels of a row y, from column bx + x on, of one
    // coverage in (0, 1]. Runs come row by row, left to right. Leaves the cells all 0.
    template <class Run>
    void fill(ShapeCells& s, int bx, int by, int bw, int bh, Run&& run);

private:
    struct Point {
        double x, y;
    };
    void add(double x, double y, bool start);
    // Closes the part being drawn, if it has one.
    void closePart();
    // Adds the edge (x0, y0) to (x1, y1), box-relative, to the rows [top, top + rows).
    static void edge(ShapeCells& s, double x0, double y0, double x1, double y1, int top, int rows, int stride, int width);

    std::array<Point, kMaxPoints> point_;
    std::array<bool, kMaxPoints> start_;  // whether a point begins a part
    int points_ = 0;
    int partStart_ = -1;   // the first point of the part being drawn; -1 for none
    bool closed_ = false;  // the last part was closed by closePath
    double atX_ = 0, atY_ = 0;  // the current point
    bool overflowed_ = false;
};

template <class Run>
void Outline::fill(ShapeCells& s, int bx, int by, int bw, int bh, Run&& run) {
    if (bw <= 0 || bh <= 0 || bw > kMaxWidth) return;
    closePart();
    const int stride = bw + 1;
    const int bandRows = std::min(ShapeCells::kRows, ShapeCells::kCells / stride);
    for (int top = 0; top < bh; top += bandRows) {
        const int rows = std::min(bandRows, bh - top);
        std::fill(s.count.begin(), s.count.begin() + rows, 0);
        for (int i = 0; i + 1 < points_; ++i) {
            if (start_[static_cast<std::size_t>(i + 1)]) continue;
            const Point& a = point_[static_cast<std::size_t>(i)];
            const Point& b = point_[static_cast<std::size_t>(i + 1)];
            edge(s, a.x - bx, a.y - by, b.x - bx, b.y - by, top, rows, stride, bw);
        }
        for (int r = 0; r < rows; ++r) {
            float* cells = s.cells.data() + static_cast<std::ptrdiff_t>(r) * stride;
            const int y = by + top + r;
            float sum = 0;
            int at = 0;  // the first pixel not yet given out
            const auto give = [&](int begin, int end) {
                end = std::min(end, bw);
                const float c = std::min(sum < 0 ? -sum : sum, 1.0f);
                if (begin < end && c > 0) run(y, begin, end - begin, c);
            };
            const auto& spans = s.spans[static_cast<std::size_t>(r)];
            for (int k = 0; k < s.count[static_cast<std::size_t>(r)]; ++k) {
                const ShapeCells::Span span = spans[static_cast<std::size_t>(k)];
                give(at, span.from);  // between the edges, one coverage
                for (int x = span.from; x <= span.to;) {
                    sum += cells[x];
                    cells[x] = 0;
                    const int begin = x++;
                    // A cell of 0 leaves the coverage as it is: one run to the next edge.
                    while (x <= span.to && cells[x] == 0) ++x;
                    give(begin, x);
                }
                at = span.to + 1;
            }
        }
    }
}

}  // namespace cairofe
