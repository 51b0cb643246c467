// A full redraw of the busiest level of the catalogue (the most pieces) with the Cairo canvas at
// 1320 x 720, as the desktop front end does it each time something shown changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/symbols.h"
#include "frontends/cairo/stage_render.h"
#include "levels/catalogue.h"
#include "shell/game.h"

namespace {

const board::LevelRecord& busiestLevel() {
    const board::LevelRecord* busiest = &levels::catalogue().front();
    for (const auto& level : levels::catalogue())
        if (level.pieces.size() > busiest->pieces.size()) busiest = &level;
    return *busiest;
}

void BM_RedrawBusiestLevel(benchmark::State& state) {
    shell::Game game(assets::symbolInfo);
    game.start();
    rt::Player& p = game.player();
    const board::LevelRecord& level = busiestLevel();
    p.gotoAndPlay(p.names().find(level.label));
    const int width = 1320, height = 720, stride = width * 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
    for (auto _ : state) {
        cairofe::renderStage(p, pixels.data(), width, height, stride);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(level.label + ", " + std::to_string(level.pieces.size()) + " pieces");
}
BENCHMARK(BM_RedrawBusiestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
