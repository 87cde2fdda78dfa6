// Sound through SDL2 audio: the engine's active voices mixed from synthesized clips.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {
class AudioClip;
class AudioSystem;
}  // namespace engine

namespace app {

class SdlAudio {
public:
    // Null, with a log line, when there is no audio device; the game then runs silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Matches the mixer to the voices the engine plays after this frame: new ids start at their clip time,
    // vanished ids stop, the rest take the new volume and pitch.
    void Sync(const engine::AudioSystem& audio);

private:
    SdlAudio() = default;
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);
    std::shared_ptr<const std::vector<float>> SamplesOf(const std::shared_ptr<const engine::AudioClip>& clip);

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        float volume = 1, pitch = 1;
        bool loop = false;
        bool finished = false;  // kept until the engine drops the id, so it is never restarted
    };
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::map<std::uint64_t, Voice> voices_;
    std::map<const engine::AudioClip*, std::pair<std::shared_ptr<const engine::AudioClip>,
                                                 std::shared_ptr<const std::vector<float>>>>
        cache_;
};

}  // namespace app
