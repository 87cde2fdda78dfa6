// A small software mixer on SDL's audio thread; the main thread only swaps voice parameters under the device lock.
#include "app/window/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/view/AudioClip.h"
#include "engine/view/AudioSystem.h"

namespace app {

// Plays the engine's voices through an SDL device whose callback thread mixes them into mono float
// output. After each game step the main thread calls Sync, which reconciles voices_ with the
// engine's active list, and SamplesOf supplies cached sample buffers. SDL calls Callback with the
// device lock held, so Mix reads voices_ without locking, while Sync must take that lock for each
// access. Mix owns position and finished once a voice is inserted; Sync owns which ids exist and
// their volume, pitch and loop.
std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = audio.get();
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio->device_ == 0) {
        engine::Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Just the frequency may differ from the request, so clips are synthesized at the granted
    // rate; SDL converts format and channels itself.
    audio->rate_ = have.freq;
    // A device opens paused, so the callback cannot run before this point.
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by address, so each entry also holds the clip: while it lives, no other clip
// can reuse that address.
std::shared_ptr<const std::vector<float>> SdlAudio::SamplesOf(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto it = cache_.find(clip.get());
    if (it != cache_.end() && it->second.first == clip) return it->second.second;
    if (!clip->file.empty())
        engine::Log::Warning("audio: recorded clip '" + clip->name + "' cannot be decoded here; it stays silent");
    auto samples = std::make_shared<const std::vector<float>>(clip->Synthesize(rate_));
    cache_[clip.get()] = {clip, samples};
    return samples;
}

void SdlAudio::Sync(const engine::AudioSystem& audio) {
    const std::vector<engine::Voice> active = audio.ActiveVoices();
    // Synthesis happens outside the lock so the audio thread never waits on it.
    std::vector<std::pair<const engine::Voice*, std::shared_ptr<const std::vector<float>>>> fresh;
    std::set<std::uint64_t> ids;
    SDL_LockAudioDevice(device_);
    // Only Sync inserts or erases entries, so this snapshot's ids still hold once the lock is
    // released.
    const auto known = voices_;
    SDL_UnlockAudioDevice(device_);
    for (const engine::Voice& v : active) {
        ids.insert(v.id);
        if (!known.count(v.id) && v.clip) fresh.emplace_back(&v, SamplesOf(v.clip));
    }
    SDL_LockAudioDevice(device_);
    for (auto it = voices_.begin(); it != voices_.end();) it = ids.count(it->first) ? std::next(it) : voices_.erase(it);
    for (const auto& [v, samples] : fresh) {
        Voice voice;
        voice.samples = samples;
        // Seconds become a sample index: 0.5 s at 44100 Hz starts at sample 22050.
        voice.position = static_cast<double>(v->time) * rate_;
        voices_[v->id] = voice;
    }
    for (const engine::Voice& v : active) {
        auto it = voices_.find(v.id);
        // A voice without a clip was not inserted above, so it has no entry to update.
        if (it == voices_.end()) continue;
        it->second.volume = v.volume;
        // The absolute value keeps position from running below zero, where it would be an invalid
        // index.
        it->second.pitch = std::abs(v.pitch);
        it->second.loop = v.loop;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::Mix(float* out, int frames) {
    // SDL does not clear the buffer, and the voices below add to it.
    std::fill(out, out + frames, 0.0f);
    for (auto& [id, v] : voices_) {
        const std::vector<float>& s = *v.samples;
        if (v.finished || s.empty()) continue;
        const double size = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The overshoot is kept so loops stay in time: with 100 samples, position 101.5
                // wraps to 1.5.
                v.position = std::fmod(v.position, size);
            }
            out[i] += s[static_cast<size_t>(v.position)] * v.volume;
            v.position += v.pitch;
        }
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace app
