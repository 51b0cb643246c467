// The game as a front end holds it: the runtime playing the root timeline, and the root object.
//   shell::Game game(assets::symbolInfo);
//   game.start();                       // enters frame 1
//   game.player().tick(); game.player().pointerDown(...); ...
#pragma once

#include <string>

#include "runtime/player.h"
#include "shell/root.h"

namespace shell {

// The processor architecture of the build target, as the device reports it ("ARM" on ARM).
std::string buildArchitecture();

class Game {
public:
    explicit Game(rt::SymbolInfoFn symbolInfo, std::string architecture = buildArchitecture())
        : player_(buildTimeline(), symbolInfo), root_(player_) {
        player_.setArchitecture(std::move(architecture));
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void start() { player_.start(); }
    rt::Player& player() { return player_; }
    const rt::Player& player() const { return player_; }
    const Root& root() const { return root_; }

private:
    rt::Player player_;
    Root root_;
};

}  // namespace shell
