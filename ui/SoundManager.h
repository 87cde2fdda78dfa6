// The short action sounds (pick up, put down, coin spend); pitch runs and mute arrive with the settings screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/view/AudioSource.h"

class SoundManager : public engine::Component {
public:
    // The single manager; one is created on a new object when none exists.
    static SoundManager* Instance();
    static void SetInstance(SoundManager* manager) { instance_ = manager; }

    engine::Handle<engine::AudioSource> pickupSound;
    engine::Handle<engine::AudioSource> dropSound;
    engine::Handle<engine::AudioSource> collectCoinSound;
    engine::Handle<engine::AudioSource> spendCoinSound;

    void PlayPickupSound() { PlayIfIdle(pickupSound); }
    void PlayDropSound() { PlayIfIdle(dropSound); }
    void PlayCollectCoinSound() { PlayIfIdle(collectCoinSound); }
    void PlaySpendCoinSound() { PlayIfIdle(spendCoinSound); }

    void OnCreate() override { instance_ = this; }

private:
    static void PlayIfIdle(const engine::Handle<engine::AudioSource>& source);
    static inline engine::Handle<SoundManager> instance_;
};
