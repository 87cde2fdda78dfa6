// The sound side of a world: advances audio sources each frame and tells the audio backend which voices to play.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/view/AudioClip.h"
#include "engine/view/ViewSystem.h"

namespace engine {

class AudioSource;

// A voice the backend should be playing now. Volume already includes mute, the one-shot scale and masterVolume.
struct Voice {
    uint64_t id = 0;
    Handle<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    float time = 0;  // seconds into the clip
};

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    // Early in PreUpdate, so game code in OnUpdate reads this frame's isPlaying.
    int SystemOrder() const override { return -50; }
    // Clears last frame's started list, then advances every live source by the unscaled frame time.
    void PreUpdate() override;

    float masterVolume = 1;

    // Every voice playing after this frame, for a backend that diffs ids against what it plays.
    std::vector<Voice> ActiveVoices() const;
    // Voices started since the start of this frame (including ones started between frames).
    const std::vector<Voice>& startedThisFrame() const { return started_; }

    // ---- used by AudioSource
    uint64_t NewVoiceId() { return ++nextVoice_; }
    void ReportStarted(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, uint64_t id,
                       bool oneShot, float volumeScale);
    LiveList<AudioSource>& sourceList() { return sources_; }
    const std::vector<AudioSource*>& sources() const { return sources_.items(); }

private:
    World& world_;
    LiveList<AudioSource> sources_;
    std::vector<Voice> started_;
    uint64_t nextVoice_ = 0;
};

}  // namespace engine
