// The game's sound: which cues a scripted session plays (through matchsim's `sounds`), the cues'
// synthesis, and the mixer that a front end's audio callback runs, which must allocate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "assets/sounds.h"
#include "tools/matchsim/scenario.h"

#include "tests/allocations.h"

namespace {

// Plays a script through matchsim in memory and returns all it printed. The exit code is checked
// with EXPECT, so a failed script reports its error text and the caller still goes on to compare
// the output.
std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(matchsim::run(in, out, err), 0) << err.str();
    return out.str();
}

TEST(Sound, AScriptedSessionPlaysItsCuesInOrder) {
    struct Case {
        const char* what;
        const char* script;
        // The exact expected output, one cue name to a line; an empty string means that nothing
        // sounded.
        const char* cues;
    };
    // Each script's whole output: every `sounds` prints what came since the one before.
    const Case cases[] = {
        {"a button taps on its press", "click easy\nsounds\nsounds\n", "tap\n"},
        {"a press ticks, a snap clicks, the success chimes once",
         "click easy\ndrag matche1_6 100 400\ntick 30\nsounds\n", "tap\ntick\nclick\nchime\n"},
        {"a release outside every rectangle clicks home", "click easy\ndrag matche1_6 700 200\nsounds\n", "tap\ntick\nclick\n"},
        {"a match let go over Next goes home with a click, and Next is not pressed",
         "click easy\ndrag matche1_6 1170 600\nsounds\n", "tap\ntick\nclick\n"},
        {"a fixed piece let go goes home with a click", "click easy\ndrag matche1_1 400 400\nsounds\n", "tap\ntick\nclick\n"},
        {"a release off the stage leaves the drag on, silently", "click easy\nsounds\ndown 570 225\nup -20 400\nsounds\n",
         "tap\ntick\n"},
        {"a press where nothing lies is silent", "down 30 30\nup 30 30\nsounds\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.script), c.cues);
    }
}

TEST(Sound, TheHardEndScreenChimesBrighter) {
    std::string script = "click hard\n";
    // Twenty presses, next_hard1 to next_hard20, walk the whole tier; the last one leads to the
    // end screen, which the script itself then checks.
    for (int n = 1; n <= 20; ++n) script += "click next_hard" + std::to_string(n) + "\n";
    script += "expect screen hard_end\n";
    const std::string out = run(script + "sounds\n");
    // Only one `sounds` is asked for, so the output holds the taps of the whole walk. What follows
    // the last "tap" line, four characters long with its newline, must be the end screen's cue
    // alone.
    EXPECT_EQ(out.substr(out.rfind("tap\n") + 4), "bright_chime\n");
}

TEST(Sound, EveryCueIsShortModestAndEndsInSilence) {
    const assets::CueBank bank = assets::synthesizeCues();
    for (std::size_t c = 0; c < bank.size(); ++c) {
        // The bank is indexed by cue number, so the position doubles as the cue for its name.
        SCOPED_TRACE(shell::cueName(static_cast<rt::Cue>(c)));
        const std::vector<float>& s = bank[c];
        // Fatal, because front() and back() below need at least one sample.
        ASSERT_FALSE(s.empty());
        EXPECT_LE(s.size(), static_cast<std::size_t>(2 * assets::kSampleRate));
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        // At this limit two cues at their peaks sum to 0.7, still inside the mixer's range of -1
        // to 1.
        EXPECT_LE(peak, 0.35f);
        // A cue that starts or stops far from zero would be heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back()), 1e-3f);
    }
    // The chimes ring for the better part of a second; the knocks are over in a few hundredths.
    EXPECT_GT(bank[shell::cue(shell::Cue::Chime)].size(), bank[shell::cue(shell::Cue::Tick)].size() * 8);
    EXPECT_GT(bank[shell::cue(shell::Cue::BrightChime)].size(), bank[shell::cue(shell::Cue::Chime)].size());
}

TEST(Sound, TheMixerSumsVoicesIntoEveryChannelAndRunsDry) {
    const assets::CueBank bank = assets::synthesizeCues();
    assets::Mixer mixer(bank);
    // Room for 256 stereo frames, filled with ones so that the zeros below prove that mix
    // overwrites the buffer even when idle.
    std::vector<float> out(2 * 256, 1.0f);
    mixer.mix(out, 2);
    for (float v : out) ASSERT_EQ(v, 0.0f);  // silence while nothing plays

    const std::vector<float>& tap = bank[shell::cue(shell::Cue::Tap)];
    // Both start before the same mix, so they run in step and each frame is twice the tap's
    // sample, clamped.
    mixer.trigger(shell::cue(shell::Cue::Tap));
    mixer.trigger(shell::cue(shell::Cue::Tap));
    mixer.trigger(200);  // names no cue: ignored
    mixer.mix(out, 2);
    // Channels are interleaved: frame f lies at 2f and 2f + 1. The tap must last at least 256
    // samples for this comparison.
    for (std::size_t f = 0; f < 256; ++f) {
        ASSERT_FLOAT_EQ(out[2 * f], std::clamp(2 * tap[f], -1.0f, 1.0f));
        ASSERT_EQ(out[2 * f], out[2 * f + 1]);
    }
    // Mixed to its end, a voice frees itself.
    for (std::size_t done = 256; done < tap.size(); done += 256) mixer.mix(out, 2);
    EXPECT_TRUE(mixer.idle());
}

TEST(Sound, MoreCuesThanVoicesTakeTheOldestVoice) {
    const assets::CueBank bank = assets::synthesizeCues();
    assets::Mixer mixer(bank);
    std::vector<float> out(64);
    mixer.trigger(shell::cue(shell::Cue::BrightChime));
    // Mixing 64 frames first puts the chime under way before any tap is triggered.
    mixer.mix(out, 1);
    // As many taps as there are voices, so the last finds none free.
    for (std::size_t k = 0; k < assets::Mixer::kVoices; ++k) mixer.trigger(shell::cue(shell::Cue::Tap));
    // The long chime, oldest, gave way: once the taps are over, nothing plays.
    for (std::size_t done = 0; done < bank[shell::cue(shell::Cue::Tap)].size(); done += out.size()) mixer.mix(out, 1);
    EXPECT_TRUE(mixer.idle());
}

TEST(Sound, MixingASecondAllocatesNothing) {
    const assets::CueBank bank = assets::synthesizeCues();
    assets::Mixer mixer(bank);
    // Bank, mixer and buffer are built outside the counted section, which covers only trigger and
    // mix.
    std::vector<float> buffer(2 * 512);
    const long allocations = allocationsDuring([&] {
        // The added pass makes up for the division rounding down: at a rate of 48000, 94 passes of
        // 512 frames give 48128.
        for (int k = 0; k < assets::kSampleRate / 512 + 1; ++k) {
            // Every tenth pass starts the next cue in turn, wrapping at Count, so triggering is
            // measured along with mixing.
            if (k % 10 == 0) mixer.trigger(static_cast<rt::Cue>(k / 10 % static_cast<int>(shell::Cue::Count)));
            mixer.mix(buffer, 2);
        }
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
