// The ad-banner service as the game reaches it: a shared instance that takes two ad-unit
// identifiers and shows a banner of its standard size. Front ends provide one (or none).
#pragma once

#include <string_view>

namespace rt {

class AdService {
public:
    virtual ~AdService() = default;
    virtual void setAdUnitIds(std::string_view first, std::string_view second) = 0;
    // A banner of the standard 320 x 50 size at the bottom centre of the screen.
    virtual void showBanner() = 0;
};

}  // namespace rt
