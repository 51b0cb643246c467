// The game read out as text, for tools and tests: the state line and the position line that
// matchsim's `state` and `pos` print and that the web page's test hook (window.matchfix) gives,
// the ad service that counts the banner requests the state line reports, and the sound that
// keeps the cues that matchsim's `sounds` prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.h"
#include "runtime/geometry.h"
#include "runtime/player.h"

namespace shell {

class Game;

// The ad network's stand-in: counts the game's banner requests.
class BannerCount final : public rt::AdService {
public:
    void setAdUnitIds(std::string_view, std::string_view) override {}
    void showBanner() override { ++requests; }
    int requests = 0;
};

// An integer when whole, else with up to three decimals ("100.25", not "100.250").
std::string formatNumber(double v);

// Whether the phone menu overlay shows.
bool overlayShown(const rt::Player& player);

// The sound device's stand-in: keeps the cues played since it was last read, oldest first.
// Room for a long scripted session is kept from the start, so that a cue allocates nothing.
class CueLog final : public rt::Sound {
public:
    CueLog() { cues.reserve(4096); }
    void play(rt::Cue cue) override {
        if (cues.size() < cues.capacity()) cues.push_back(cue);
    }
    std::vector<rt::Cue> cues;
};

// "frame F playing|held label L screen S overlay shown|hidden exited yes|no banners N"
std::string stateLine(const Game& game, int bannerRequests);

// "NAME X Y"
std::string posLine(std::string_view name, rt::Point at);

// What a screen reader says as the game enters a labelled frame: the screen's name, a level's
// tier, number and equation as shown ("Easy 1: 5 + 9 = 9"), a success sequence's "Solved" and
// the solved equation ("Solved: 6 + 3 = 9"); empty for a frame with no label. Read from the data,
// like the art: nothing works an equation out.
std::string announcement(const Game& game);

}  // namespace shell
