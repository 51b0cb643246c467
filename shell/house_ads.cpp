// The game's own ad service: the calls recorded, the identifiers kept.
#include "shell/house_ads.h"

namespace shell {

void HouseAds::setAdUnitIds(std::string_view first, std::string_view second) {
    ++adUnitCalls_;
    first_.assign(first);  // the same text on every pass: no new storage after the first
    second_.assign(second);
}

}  // namespace shell
