// The desktop's sound: the game's cues (assets/sounds.h), synthesized once when the device opens
// (which the front end does after its first frame shows) and mixed by SDL's audio
// callback on SDL's audio thread. The game's thread starts a cue under SDL's
// audio-device lock, which only holds the callback off for the few instructions of a trigger.
// Without an audio device (or with --mute) the game is silent; nothing is reported.
#pragma once

#include <SDL.h>
#include <dlfcn.h>

#include <span>

#include "assets/sounds.h"
#include "runtime/sound.h"

namespace desktop {

class Audio final : public rt::Sound {
public:
    Audio() = default;
    ~Audio() { close(); }
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default output device and starts it. False (and silence) when there is none.
    bool open() {
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = assets::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &Audio::callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        bank_ = assets::synthesizeCues();
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts to the device's format
        if (device_ == 0) return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void play(rt::Cue cue) override {
        if (device_ == 0) return;
        SDL_LockAudioDevice(device_);
        mixer_.trigger(cue);
        SDL_UnlockAudioDevice(device_);
    }

    // Stops the callback and closes the device; before SDL itself quits.
    void close() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        if (alsa_) dlclose(alsa_);
        alsa_ = nullptr;
    }

private:
    // SDL's audio thread: fills the buffer from the mixer. No allocation, no lock of its own.
    static void SDLCALL callback(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<Audio*>(self);
        audio->mixer_.mix(std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)), 2);
    }

    // ALSA, which SDL loads while it looks for a device, writes its own diagnostics to standard
    // error when the machine has no sound card. Its copy of the library is ours too: its
    // diagnostics go nowhere. Without ALSA there is nothing to quieten.
    static void silent(const char*, int, const char*, int, const char*, ...) {}
    void quietAlsa() {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        alsa_ = dlopen("libasound.so.2", RTLD_LAZY);
        if (!alsa_) return;
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa_, "snd_lib_error_set_handler"))) set(&silent);
    }

    assets::CueBank bank_;  // filled by open(), before the callback can run
    assets::Mixer mixer_{bank_};
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    void* alsa_ = nullptr;
};

}  // namespace desktop
