// Over: an opaque colour composited over ARGB pixels through 8-bit coverage, written straight
// into an image surface's pixels where the canvas knows they can be (the rays, the small shapes).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "runtime/canvas.h"

namespace cairofe {

// An opaque colour composited over ARGB pixels through a row of 8-bit coverage, as pixman does
// it (the same rounding): each channel becomes colour x m + pixel x (1 - m). Runs of one coverage
// over runs of one pixel, as the rays' wedges lie on the plain ground, are worked out once.
class Over {
public:
    explicit Over(rt::Color c) {
        const std::uint32_t colour = pixelOf(c);
        for (unsigned m = 0; m < lit_.size(); ++m) lit_[m] = scaled(colour, m);
    }

    // The colour's opaque pixel (its alpha left out), its channels rounded as Cairo rounds them.
    static std::uint32_t pixelOf(rt::Color c) {
        const auto byte = [](float v) {
            return static_cast<std::uint32_t>(static_cast<std::uint32_t>(std::clamp(double(v), 0.0, 1.0) * 65535 + 0.5) >> 8);
        };
        return 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
    // Each byte of `p` times m / 255, rounded as pixman rounds it; two channels at a time. A
    // pixel through coverage m is scaled(colour, m) + scaled(pixel, 255 - m).
    static std::uint32_t scaled(std::uint32_t p, unsigned m) {
        std::uint32_t rb = (p & 0x00ff00ffu) * m + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * m + 0x00800080u;
        ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
        return rb | ag;
    }

    // n pixels from `out` on, all through coverage m.
    void span(std::uint32_t* out, int n, unsigned m) const {
        const std::uint32_t lit = lit_[m];
        int x = 0;
        while (x < n) {
            // Runs of one pixel beneath (the plain ground), written as they are found, four and
            // two at a time: one result each.
            const std::uint32_t under = out[x];
            const std::uint32_t result = lit + scaled(under, 255 - m);
            const std::uint64_t pair = under * 0x0000000100000001u, results = result * 0x0000000100000001u;
            out[x++] = result;
            // Sixteen at a time where the run is long: four vectors of four pixels, each compared
            // with the pixel beneath and all written if all match.
            const Quad under4 = Quad{} + under, result4 = Quad{} + result;
            while (x + 16 <= n) {
                const Quad differ = (quad(out + x) ^ under4) | (quad(out + x + 4) ^ under4) | (quad(out + x + 8) ^ under4) |
                                    (quad(out + x + 12) ^ under4);
                const Halves halves = reinterpret_cast<Halves>(differ);
                if ((halves[0] | halves[1]) != 0) break;
                std::memcpy(out + x, &result4, sizeof result4);
                std::memcpy(out + x + 4, &result4, sizeof result4);
                std::memcpy(out + x + 8, &result4, sizeof result4);
                std::memcpy(out + x + 12, &result4, sizeof result4);
                x += 16;
            }
            while (x + 4 <= n && ((eight(out + x) ^ pair) | (eight(out + x + 2) ^ pair)) == 0) {
                std::memcpy(out + x, &results, sizeof results);
                std::memcpy(out + x + 2, &results, sizeof results);
                x += 4;
            }
            while (x + 2 <= n && eight(out + x) == pair) {
                std::memcpy(out + x, &results, sizeof results);
                x += 2;
            }
            if (x < n && out[x] == under) out[x++] = result;
        }
    }

    // One pixel through coverage m.
    std::uint32_t pixel(std::uint32_t under, unsigned m) const { return lit_[m] + scaled(under, 255 - m); }

    // The pixels of out[from, to) through the coverage of mask[from, to), one by one, the mask's
    // bytes cleared as they are used; the empty ones skipped eight at a time.
    void row(unsigned char* mask, int from, int to, std::uint32_t* out) const {
        for (int x = from; x < to;) {
            if (x + 8 <= to && eight(mask + x) == 0) {
                x += 8;
                continue;
            }
            if (const unsigned m = mask[x]) {
                out[x] = lit_[m] + scaled(out[x], 255 - m);
                mask[x] = 0;
            }
            ++x;
        }
    }

    // The same, turned round and leaving the mask as it is: mask[x] onto last[-x].
    void turned(const unsigned char* mask, int from, int to, std::uint32_t* last) const {
        for (int x = from; x < to;) {
            if (x + 8 <= to && eight(mask + x) == 0) {
                x += 8;
                continue;
            }
            if (const unsigned m = mask[x]) last[-x] = lit_[m] + scaled(last[-x], 255 - m);
            ++x;
        }
    }

private:
    // Four pixels in one vector register (SSE2, NEON, or what the compiler makes of it elsewhere).
    typedef std::uint32_t Quad __attribute__((vector_size(16)));
    typedef std::uint64_t Halves __attribute__((vector_size(16)));  // the same, as two halves

    static Quad quad(const std::uint32_t* pixels) {
        Quad v;
        std::memcpy(&v, pixels, sizeof v);
        return v;
    }
    static std::uint64_t eight(const void* bytes) {
        std::uint64_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }

    std::array<std::uint32_t, 256> lit_;  // the opaque colour's pixel through each coverage
};

}  // namespace cairofe
