// The short action sounds (pick up, put down, coin collect, coin spend; unlock, tip, level complete, button), the
// background music, the mute setting and the music switch.
#pragma once

#include "engine/core/Component.h"
#include "engine/view/AudioSource.h"

class SoundManager : public engine::Component {
public:
    // The single manager; one is created on a new object when none exists (it has no sources and plays nothing).
    static SoundManager* Instance();
    static void SetInstance(SoundManager* manager) { instance_ = manager; }

    engine::Handle<engine::AudioSource> pickupSound;
    engine::Handle<engine::AudioSource> dropSound;
    engine::Handle<engine::AudioSource> collectCoinSound;
    engine::Handle<engine::AudioSource> spendCoinSound;
    engine::Handle<engine::AudioSource> backgroundMusic;
    // Beyond the carrying sounds: a pad paid off, a tip, the completion screen, a button press.
    engine::Handle<engine::AudioSource> unlockSound;
    engine::Handle<engine::AudioSource> tipSound;
    engine::Handle<engine::AudioSource> levelCompleteSound;
    engine::Handle<engine::AudioSource> buttonSound;
    bool isMuted = false;
    // The music alone, stored under "music" (1 on, the default); muting silences it whatever this says.
    bool musicEnabled = true;
    // A run of pick-ups climbs in pitch and a run of put-downs falls; a quarter second without one resets it.
    bool modifyPitch = false;
    float defaultPitchPickup = 1.0f;
    float defaultPitchDrop = 1.0f;
    int pickupCount = 0;
    float pickupTimer = 0.0f;
    int dropCount = 0;
    float dropTimer = 0.0f;

    static constexpr float PitchStep = 0.02f;
    static constexpr float RunPause = 0.25f;

    void ToggleMute() { SetMute(!isMuted); }
    // Muting also stops every sound still playing, so the game falls silent at once.
    void SetMute(bool muted);
    void ToggleMusic() { SetMusic(!musicEnabled); }
    void SetMusic(bool on);
    void PlayPickupSound();
    void PlayDropSound();
    void PlayCollectCoinSound();
    void PlaySpendCoinSound();
    // Each restarts its sound; nothing while muted.
    void PlayUnlockSound();
    void PlayTipSound();
    void PlayLevelCompleteSound();
    void PlayButtonSound();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void RefreshMusic();
    static void Restart(const engine::Handle<engine::AudioSource>& source, bool muted);
    static inline engine::Handle<SoundManager> instance_;
    // Made by Instance() for a caller that came before any authored manager; the first authored one replaces it.
    bool createdOnDemand_ = false;
};
