// The action-sound manager: its single instance, pitch runs, music and the stored mute switch.
#include "ui/SoundManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace {
// Both switches are stored as 1 or 0. A new key text would leave stored choices unread, and the
// defaults in OnCreate would apply again.
constexpr const char* MutedKey = "isMuted";
constexpr const char* MusicKey = "music";
}

// Returns the live manager, or makes one in the current world. The result is null when there is no
// world, so callers must check it.
SoundManager* SoundManager::Instance() {
    if (auto* m = instance_.Get()) return m;
    auto* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto* obj = world->CreateObject("SoundManager");
    world->KeepAcrossLoads(obj);
    auto* made = obj->AddComponent<SoundManager>();
    made->createdOnDemand_ = true;
    // Set here as well, so the next call finds this manager without depending on when its OnCreate
    // runs.
    instance_ = made;
    return made;
}

void SoundManager::OnCreate() {
    // Settles which manager stays: an authored survivor beats a newcomer, while one made on demand
    // gives way to it.
    if (SoundManager* current = instance_.Get(); current && current != this) {
        if (!current->createdOnDemand_) {
            // A scene that holds the manager was loaded again: the surviving one keeps the music going alone.
            world().Destroy(this);
            return;
        }
        // The whole object goes, because Instance() created it only to carry the manager.
        world().Destroy(&current->sceneObject());
    }
    instance_ = this;
    world().KeepAcrossLoads(&sceneObject());
    // Only a stored 1 counts as true, for this switch and the next. With nothing stored, the game
    // starts unmuted with music on.
    isMuted = engine::Prefs::GetInt(MutedKey, 0) == 1;
    musicEnabled = engine::Prefs::GetInt(MusicKey, 1) == 1;
}

// The music starts here rather than when created: in a scene build the sources (children, or later components)
// are created after the manager and cannot play yet.
void SoundManager::OnStart() {
    RefreshMusic();
    // The source's own pitch is the base from which runs are offset, so it is read before any run
    // changes it.
    if (auto* s = pickupSound.Get()) defaultPitchPickup = s->pitch();
    if (auto* s = dropSound.Get()) defaultPitchDrop = s->pitch();
}

// Brings the music source in line with both switches. Music that is already playing is left alone,
// so a repeated call does not start the track over.
void SoundManager::RefreshMusic() {
    auto* music = backgroundMusic.Get();
    if (!music) return;
    const bool wanted = !isMuted && musicEnabled;
    if (wanted && !music->isPlaying()) music->Play();
    if (!wanted && music->isPlaying()) music->Stop();
}

void SoundManager::SetMute(bool muted) {
    // Must be set before RefreshMusic, which reads it.
    isMuted = muted;
    engine::Prefs::SetInt(MutedKey, muted ? 1 : 0);
    RefreshMusic();
    if (!muted) return;
    // The music is missing from this list because RefreshMusic has just stopped it. A new effect
    // source has to be added here, or it would play on after muting.
    for (const auto* h : {&pickupSound, &dropSound, &collectCoinSound, &spendCoinSound, &unlockSound, &tipSound,
                          &levelCompleteSound, &buttonSound})
        if (auto* s = h->Get()) s->Stop();
}

void SoundManager::SetMusic(bool on) {
    // Kept and stored even while muted, so the choice takes effect on unmuting.
    musicEnabled = on;
    engine::Prefs::SetInt(MusicKey, on ? 1 : 0);
    RefreshMusic();
}

void SoundManager::Restart(const engine::Handle<engine::AudioSource>& source, bool muted) {
    if (muted) return;
    auto* s = source.Get();
    if (!s) return;
    // Stopping first makes a quick second call play from the beginning.
    if (s->isPlaying()) s->Stop();
    s->Play();
}

void SoundManager::PlayUnlockSound() { Restart(unlockSound, isMuted); }
void SoundManager::PlayTipSound() { Restart(tipSound, isMuted); }
void SoundManager::PlayLevelCompleteSound() { Restart(levelCompleteSound, isMuted); }
void SoundManager::PlayButtonSound() { Restart(buttonSound, isMuted); }

void SoundManager::PlayPickupSound() {
    if (isMuted) return;
    // A pick-up during the previous sound plays nothing and does not advance the run.
    if (auto* s = pickupSound.Get(); s && !s->isPlaying()) {
        if (modifyPitch) {
            // The count rises after use: from a base of 1.0, the first three pick-ups play at
            // 1.00, 1.02 and 1.04.
            s->SetPitch(defaultPitchPickup + static_cast<float>(pickupCount) * PitchStep);
            ++pickupCount;
            pickupTimer = RunPause;
        }
        s->Play();
    }
    // Ends the opposite run even when the sound was skipped, so the next put-down starts at its
    // base pitch.
    dropCount = 0;
}

void SoundManager::PlayDropSound() {
    if (isMuted) return;
    if (auto* s = dropSound.Get(); s && !s->isPlaying()) {
        if (modifyPitch) {
            // Mirrors the pick-up run downwards: from a base of 1.0, the fourth put-down has a
            // count of 3 and plays at 0.94.
            s->SetPitch(defaultPitchDrop - static_cast<float>(dropCount) * PitchStep);
            ++dropCount;
            dropTimer = RunPause;
        }
        s->Play();
    }
    pickupCount = 0;
}

void SoundManager::PlayCollectCoinSound() { Restart(collectCoinSound, isMuted); }

void SoundManager::PlaySpendCoinSound() {
    if (isMuted) return;
    // Unlike the collect sound, a spend sound still playing is left to finish, so rapid payments
    // do not cut it short.
    if (auto* s = spendCoinSound.Get(); s && !s->isPlaying()) s->Play();
}

void SoundManager::OnUpdate() {
    if (!modifyPitch) return;
    const float dt = world().time().deltaTime;
    if (pickupCount > 0) {
        // Each played sound sets the timer back to 0.25. With frames of 0.1 seconds it goes 0.15,
        // 0.05, -0.05, and the run ends on the third frame.
        pickupTimer -= dt;
        if (pickupTimer <= 0) pickupCount = 0;
    }
    if (dropCount > 0) {
        dropTimer -= dt;
        if (dropTimer <= 0) dropCount = 0;
    }
}
