// The timeline's clock for the desktop front end: a fixed 24 ticks a second counted from a
// monotonic clock, independent of the display's refresh. Counting from one origin keeps the rate
// exact over hours; after a stall only a few ticks are caught up.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace desktop {

class TickClock {
public:
    using Clock = std::chrono::steady_clock;
    using Period = std::chrono::duration<std::int64_t, std::ratio<1, 24>>;
    // A stall longer than this many ticks (a debugger, a suspended machine, a window manager that
    // blocks while a window moves) plays only these; the rest are dropped, not played in a burst.
    static constexpr std::int64_t kMaxCatchUp = 3;

    explicit TickClock(Clock::time_point start) : origin_(start) {}

    // The number of ticks that have fallen due by `now` and not yet been handed out.
    int due(Clock::time_point now) {
        const std::int64_t elapsed = std::chrono::duration_cast<Period>(now - origin_).count();
        std::int64_t n = elapsed - done_;
        if (n <= 0) return 0;
        done_ = elapsed;  // ticks beyond the catch-up are dropped: they count as done
        return static_cast<int>(n < kMaxCatchUp ? n : kMaxCatchUp);
    }

    // When the next tick falls due (always later than the `now` of the last due()).
    Clock::time_point next() const {
        return origin_ + std::chrono::duration_cast<Clock::duration>(Period(done_ + 1));
    }

private:
    Clock::time_point origin_;
    std::int64_t done_ = 0;  // ticks handed out or dropped since the origin
};

}  // namespace desktop
