// The game's own ad service. It implements the runtime's ad-banner service without any ad
// network: it records the calls and keeps the two identifiers; once a banner has been asked for,
// the front end draws the house banner (assets::drawBanner, assets/house_ads.h) in the standard
// 320 x 50 slot at the bottom centre, above everything else. Nothing is fetched from anywhere.
// The game never hides the banner, and a repeated request changes nothing that shows. Each front
// end owns one.
#pragma once

#include <string>
#include <string_view>

#include "runtime/ads.h"

namespace shell {

class HouseAds final : public rt::AdService {
public:
    void setAdUnitIds(std::string_view first, std::string_view second) override;
    void showBanner() override { ++bannerRequests_; }

    // Whether the house banner shows: from the first request on.
    bool bannerShown() const { return bannerRequests_ > 0; }
    int adUnitCalls() const { return adUnitCalls_; }
    int bannerRequests() const { return bannerRequests_; }
    const std::string& firstAdUnit() const { return first_; }
    const std::string& secondAdUnit() const { return second_; }

private:
    std::string first_, second_;
    int adUnitCalls_ = 0;
    int bannerRequests_ = 0;
};

}  // namespace shell
