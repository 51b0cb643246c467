// The sound's two costs: synthesizing every cue at start-up, and one buffer of the audio
// callback's mixing while a chime plays (512 stereo frames, 11.6 ms of sound at 44.1 kHz: the
// callback may take at most 2 % of that, 232 us). The mixing reports allocations per buffer,
// which must stay 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/sounds.h"
#include "bench/allocations.h"

namespace {

void BM_SynthesizeEveryCue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(assets::synthesizeCues());
}
BENCHMARK(BM_SynthesizeEveryCue)->Unit(benchmark::kMillisecond);

// A buffer of the callback with the bright chime, a chime and a tick all sounding; each voice
// started again before it ends, so that every buffer mixes all three.
void BM_MixOneBufferWhileChimesPlay(benchmark::State& state) {
    const assets::CueBank bank = assets::synthesizeCues();
    assets::Mixer mixer(bank);
    std::vector<float> buffer(2 * 512);
    long buffers = 0;
    reportAllocations(state, allocationsDuring([&] {
        for (auto _ : state) {
            if (buffers++ % 64 == 0) {
                mixer.trigger(shell::cue(shell::Cue::BrightChime));
                mixer.trigger(shell::cue(shell::Cue::Chime));
            }
            if (buffers % 4 == 0) mixer.trigger(shell::cue(shell::Cue::Tick));
            mixer.mix(buffer, 2);
            benchmark::DoNotOptimize(buffer.data());
        }
    }));
}
BENCHMARK(BM_MixOneBufferWhileChimesPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
