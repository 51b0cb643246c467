// The timeline's clock, for every front end: 24 ticks a second, counted from the first time it is
// asked, independent of the display's refresh. Counting from one origin keeps the rate exact over
// hours; after a stall (a hidden page, a busy machine, a window manager that blocks while a window
// moves) only a few ticks are caught up, the rest dropped rather than played in a burst. Times are
// milliseconds on any steady clock: a monotonic clock's (the desktop), requestAnimationFrame's (the
// page).
#pragma once

#include <cmath>

namespace middle {

inline constexpr int kTicksPerSecond = 24;

class TickClock {
public:
    static constexpr double kTickMs = 1000.0 / kTicksPerSecond;
    static constexpr long long kMaxCatchUp = 3;

    // The number of ticks due by `nowMs` that have not been handed out yet; the first call starts
    // the clock and gives none.
    int due(double nowMs) {
        if (!started_) {
            started_ = true;
            originMs_ = nowMs;
            return 0;
        }
        const long long elapsed = static_cast<long long>(std::floor((nowMs - originMs_) / kTickMs));
        const long long n = elapsed - done_;
        if (n <= 0) return 0;
        done_ = elapsed;  // ticks beyond the catch-up are dropped: they count as done
        return static_cast<int>(n < kMaxCatchUp ? n : kMaxCatchUp);
    }

    // When the next tick falls due (later than the `nowMs` of the last due()); before the first
    // due(), nothing is due and this is 0.
    double nextMs() const { return started_ ? originMs_ + static_cast<double>(done_ + 1) * kTickMs : 0; }

private:
    bool started_ = false;
    double originMs_ = 0;
    long long done_ = 0;  // ticks handed out or dropped since the origin
};

}  // namespace middle
