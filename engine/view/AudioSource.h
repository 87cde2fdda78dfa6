// An audio source: plays a clip (or one-shots) with volume, pitch, loop and mute; playback time runs in the game's
// unscaled frame time, so pausing the game does not pause sounds, as with a real mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/view/AudioClip.h"

namespace engine {

// isPlaying follows the clip: it turns false in the first frame whose advance brings the playback time to the
// clip's length (time runs at |pitch| × frame time; pitch 0 holds it). Looping sources wrap and keep playing.
// Mute silences without stopping. One-shots are separate voices: they never change isPlaying, and Stop ends them
// too. Play on a source that is disabled or on an inactive object logs a warning and does nothing; disabling stops.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    // Clamped to 0..1 (also a value content wrote).
    float volume() const;
    void SetVolume(float v);
    // Clamped to -3..3; playback speed is |pitch|.
    float pitch() const;
    void SetPitch(float p);

    // Restarts the clip from the beginning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    // Voice ids for the audio backend: one for the clip (0 while nothing plays) and one per live one-shot.
    uint64_t voiceId() const { return playing_ ? voiceId_ : 0; }
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
        uint64_t voiceId = 0;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // The audio system advances every live source once per frame.
    void Advance(float dt);

    // A copy made by Spawn starts silent.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterViewTypes();
    bool CanPlay(const char* op) const;
    float volume_ = 1;
    float pitch_ = 1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
