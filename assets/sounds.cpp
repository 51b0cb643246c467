// The cues' synthesis and the mixer. Each cue is a sum of damped partials (a tone that starts
// at once and dies away exponentially) with a little noise for the wooden ones; each partial is
// a rotating, shrinking phasor, so a cue costs a few multiplications a sample and no sine calls.
#include "assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace assets {

namespace {

// One damped partial: frequency, level, decay time (seconds to 1/e), onset (seconds).
struct Partial {
    double hz;
    double level;
    double decay;
    double onset = 0;
};

// How a cue is made: its partials, a burst of noise (level, decay time) for the knock of wood,
// its length and how loud its loudest sample is.
struct Recipe {
    std::initializer_list<Partial> partials;
    double noise = 0;
    double noiseDecay = 0.004;
    double seconds;
    double peak;
};

// Modest volume: the chimes below a third of full scale, the knocks quieter still.
const Recipe& recipe(shell::Cue cue) {
    static const Recipe kTick{{{1750, 1.0, 0.008}, {620, 0.7, 0.012}, {3900, 0.25, 0.003}}, 0.5, 0.003, 0.06, 0.22};
    static const Recipe kClick{{{2600, 1.0, 0.005}, {5200, 0.4, 0.003}, {1300, 0.5, 0.008}, {2900, 0.6, 0.004, 0.011}},
                               0.35, 0.002, 0.05, 0.25};
    // C major arpeggio (C5 E5 G5), each bell with a soft octave above.
    static const Recipe kChime{{{523.25, 1.0, 0.35}, {1046.5, 0.25, 0.18},
                                {659.25, 0.9, 0.35, 0.07}, {1318.5, 0.22, 0.18, 0.07},
                                {783.99, 0.9, 0.45, 0.14}, {1568.0, 0.22, 0.22, 0.14}},
                               0, 0.004, 1.0, 0.3};
    // An octave higher and one note longer, with a glassy partial, for the end of the hard tier.
    static const Recipe kBright{{{1046.5, 1.0, 0.4}, {2093.0, 0.3, 0.2},
                                 {1318.5, 0.9, 0.4, 0.08}, {2637.0, 0.25, 0.2, 0.08},
                                 {1568.0, 0.9, 0.45, 0.16}, {3136.0, 0.25, 0.22, 0.16},
                                 {2093.0, 1.0, 0.6, 0.26}, {5441.8, 0.12, 0.15, 0.26}},
                                0, 0.004, 1.6, 0.3};
    static const Recipe kTap{{{1050, 1.0, 0.006}, {2300, 0.35, 0.003}}, 0.15, 0.002, 0.04, 0.18};
    switch (cue) {
        case shell::Cue::Tick: return kTick;
        case shell::Cue::Click: return kClick;
        case shell::Cue::Chime: return kChime;
        case shell::Cue::BrightChime: return kBright;
        case shell::Cue::Tap:
        case shell::Cue::Count: break;
    }
    return kTap;
}

std::vector<float> synthesize(const Recipe& r, int rate) {
    const auto n = static_cast<std::size_t>(r.seconds * rate);
    // Each partial is a phasor z = amplitude * e^(i * phase), turned and shrunk by one complex
    // factor a sample; its imaginary part is the tone, which rises from zero without a click.
    // All partials step in one loop, so that their independent chains overlap.
    struct Phasor {
        double re, im, stepRe, stepIm;
        std::size_t from;
    };
    std::vector<Phasor> phasors;
    for (const Partial& p : r.partials) {
        const double w = 2 * std::numbers::pi * p.hz / rate;
        const double fall = std::exp(-1.0 / (p.decay * rate));
        phasors.push_back({p.level, 0, fall * std::cos(w), fall * std::sin(w), static_cast<std::size_t>(p.onset * rate)});
    }
    std::vector<double> acc(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double sum = 0;
        for (Phasor& z : phasors) {
            if (k < z.from) continue;
            sum += z.im;
            const double re = z.re * z.stepRe - z.im * z.stepIm;
            z.im = z.re * z.stepIm + z.im * z.stepRe;
            z.re = re;
        }
        acc[k] = sum;
    }
    if (r.noise > 0) {
        // A fixed seed: the same knock on every start. Lightly low-passed, so it sounds of wood.
        std::uint32_t seed = 0x2545f491u;
        double amp = r.noise, low = 0;
        const double fall = std::exp(-1.0 / (r.noiseDecay * rate));
        for (std::size_t k = 0; k < n && amp > 1e-5; ++k) {
            seed = seed * 1664525u + 1013904223u;
            const double white = static_cast<double>(seed >> 8) / (1 << 24) * 2 - 1;
            low += 0.35 * (white - low);
            acc[k] += amp * low;
            amp *= fall;
        }
    }
    // A few milliseconds of fade at the end, so that no cue stops on a step.
    const auto fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.005 * rate));
    for (std::size_t k = 0; k < fade; ++k) acc[n - 1 - k] *= static_cast<double>(k) / static_cast<double>(fade);
    double top = 0;
    for (double v : acc) top = std::max(top, std::fabs(v));
    std::vector<float> out(n);
    const double gain = top > 0 ? r.peak / top : 0;
    for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<float>(acc[k] * gain);
    return out;
}

}  // namespace

CueBank synthesizeCues(int sampleRate) {
    CueBank bank;
    for (std::size_t c = 0; c < bank.size(); ++c) bank[c] = synthesize(recipe(static_cast<shell::Cue>(c)), sampleRate);
    return bank;
}

void Mixer::trigger(rt::Cue cue) {
    if (cue >= bank_.size()) return;
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.cue) {
            slot = &v;
            break;
        }
        if (v.at > slot->at) slot = &v;
    }
    *slot = {&bank_[cue], 0};
}

void Mixer::mix(std::span<float> out, int channels) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    for (Voice& v : voices_) {
        if (!v.cue) continue;
        const std::vector<float>& s = *v.cue;
        const std::size_t n = std::min(frames, s.size() - v.at);
        for (std::size_t f = 0; f < n; ++f)
            for (int ch = 0; ch < channels; ++ch) out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] += s[v.at + f];
        v.at += n;
        if (v.at >= s.size()) v = {};
    }
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

bool Mixer::idle() const {
    for (const Voice& v : voices_)
        if (v.cue) return false;
    return true;
}

}  // namespace assets
