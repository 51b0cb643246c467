// The game as a front end holds it: the runtime playing the root timeline, and the root object.
//   shell::Game game(assets::symbolDrawing);  // a front end that draws
//   shell::Game game;                         // headless: play needs nothing of the art
//   game.start();                             // enters frame 1
//   game.player().tick(); game.player().pointerDown(...); ...
// Hit bounds and press cues are the shell's own (shell::symbolPlay). What the art says of each
// symbol's drawing only sharpens the runtime's account of what changed (rt::Player::changes).
#pragma once

#include <string>

#include "runtime/player.h"
#include "shell/root.h"
#include "shell/symbols.h"

namespace shell {

// The processor architecture of the build target, as the device reports it ("ARM" on ARM).
std::string buildArchitecture();

class Game {
public:
    explicit Game(std::string architecture = buildArchitecture()) : Game(nullptr, std::move(architecture)) {}
    explicit Game(rt::SymbolDrawingFn drawing, std::string architecture = buildArchitecture())
        : player_(buildTimeline(), symbolPlay, drawing), root_(player_) {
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
