// The desktop's streaming texture as the place a partial redraw draws into
// (cairofe::StageRenderer with a PixelSink): each rectangle drawn is locked on its own, written
// whole and unlocked, so that an upload moves only what changed and the game keeps no copy of
// the frame of its own. What a lock gives is write-only, its old contents undefined; the
// renderer writes every pixel of a rectangle it opens, and the texture keeps the rest from the
// uploads before.
#pragma once

#include <SDL.h>

#include <chrono>

#include "frontends/cairo/stage_render.h"

namespace desktop {

class TextureSink final : public cairofe::PixelSink {
public:
    using Clock = std::chrono::steady_clock;

    // With `timed`, the time spent locking and unlocking is summed up (uploadTime()).
    explicit TextureSink(SDL_Texture* texture, bool timed = false) : texture_(texture), timed_(timed) {}

    Pixels open(cairofe::PixelRect r) override {
        const auto started = timed_ ? Clock::now() : Clock::time_point{};
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        void* data = nullptr;
        int pitch = 0;
        const bool locked = SDL_LockTexture(texture_, &rect, &data, &pitch) == 0;
        if (timed_) upload_ += Clock::now() - started;
        if (!locked) return {};
        return {static_cast<unsigned char*>(data), pitch};
    }
    void close(cairofe::PixelRect r) override {
        const auto started = timed_ ? Clock::now() : Clock::time_point{};
        SDL_UnlockTexture(texture_);
        if (timed_) upload_ += Clock::now() - started;
        area_ += static_cast<long>(r.w) * r.h;
    }

    // Pixels written so far.
    long area() const { return area_; }
    Clock::duration uploadTime() const { return upload_; }

private:
    SDL_Texture* texture_;
    bool timed_;
    long area_ = 0;
    Clock::duration upload_{};
};

}  // namespace desktop
