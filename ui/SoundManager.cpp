// The action-sound manager's instance and playback.
#include "ui/SoundManager.h"

#include "engine/core/World.h"

SoundManager* SoundManager::Instance() {
    if (auto* m = instance_.Get()) return m;
    auto* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto* obj = world->CreateObject("SoundManager");
    world->KeepAcrossLoads(obj);
    instance_ = obj->AddComponent<SoundManager>();
    return instance_.Get();
}

void SoundManager::PlayIfIdle(const engine::Handle<engine::AudioSource>& source) {
    auto* s = source.Get();
    if (s && !s->isPlaying()) s->Play();
}
