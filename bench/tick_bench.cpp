// The per-frame and per-event paths of the game: a steady-state tick on the main menu and on
// easy 1 (loop-back jumps and setup passes included, the device shell and the house ads engaged
// as on an ARM device), entering easy 1 from the menu and leaving it for the menu (each click timed
// on its own), a pointer move of a drag, and the menu key showing and removing the phone menu.
// Each reports heap allocations per iteration, which must stay 0.
#include <benchmark/benchmark.h>

#include <chrono>

#include "assets/symbols.h"
#include "shell/game.h"
#include "shell/house_ads.h"
#include "bench/allocations.h"

namespace {

rt::Point centreOf(rt::Player& p, const char* name) { return p.hitArea(p.find(p.names().find(name))).centre(); }

void click(rt::Player& p, const char* name) {
    const rt::Point at = centreOf(p, name);
    p.pointerDown(at);
    p.pointerUp(at);
}

// Steady-state ticks on the screen that `button` on the main menu leads to (none: the menu itself).
void BM_Tick(benchmark::State& state, const char* button) {
    shell::Game game(assets::symbolDrawing, "ARM");
    shell::HouseAds ads;
    game.player().setAdService(&ads);
    game.start();
    if (button) click(game.player(), button);
    for (int k = 0; k < 20; ++k) game.player().tick();
    reportAllocations(state, allocationsDuring([&] {
        for (auto _ : state) game.player().tick();
    }));
}
BENCHMARK_CAPTURE(BM_Tick, menu, nullptr);
BENCHMARK_CAPTURE(BM_Tick, easy1, "easy");

// One click of the round trip menu -> easy 1 -> menu: `timed` is measured, `back` returns the game
// to where it was, untimed. The clock is read around the timed click (manual time): pausing the
// benchmark's own timer costs more than a click. allocs_per_iter counts both clicks.
void BM_Click(benchmark::State& state, bool fromEasy1, const char* timed, const char* back) {
    shell::Game game(assets::symbolDrawing);
    game.start();
    if (fromEasy1) click(game.player(), "easy");
    reportAllocations(state, allocationsDuring([&] {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            click(game.player(), timed);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            click(game.player(), back);
        }
    }));
}
BENCHMARK_CAPTURE(BM_Click, EnterEasy1FromMenu, false, "easy", "tomenu_easy")->UseManualTime();
BENCHMARK_CAPTURE(BM_Click, LeaveEasy1ToMenu, true, "tomenu_easy", "easy")->UseManualTime();

void BM_DragMove(benchmark::State& state) {
    shell::Game game(assets::symbolDrawing);
    game.start();
    rt::Player& p = game.player();
    click(p, "easy");
    p.pointerDown(p.position(p.find(p.names().find("matche1_6"))));
    if (p.dragged() == rt::kNoInstance) state.SkipWithError("the press started no drag");
    double x = 0;
    reportAllocations(state, allocationsDuring([&] {
        for (auto _ : state) {
            x = x > 600 ? 0 : x + 1;
            p.pointerMove({300 + x, 300});
        }
    }));
}
BENCHMARK(BM_DragMove);

void BM_MenuKey(benchmark::State& state) {
    shell::Game game(assets::symbolDrawing, "ARM");
    game.start();
    reportAllocations(state, allocationsDuring([&] {
        for (auto _ : state) {
            game.player().keyDown(rt::keys::kMenu);  // shown
            game.player().keyDown(rt::keys::kMenu);  // removed
        }
    }));
}
BENCHMARK(BM_MenuKey);

}  // namespace

BENCHMARK_MAIN();
