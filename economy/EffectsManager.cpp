// Spawning effect copies. Floating texts and tips take their text and motion from the floating-text component,
// which arrives with the tips; until then they are placed copies only.
#include "economy/EffectsManager.h"

#include "engine/core/World.h"

void EffectsManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
}

engine::SceneObject* EffectsManager::Place(const engine::TemplateRef& prefab, engine::Vector3 position,
                                           engine::Vector3 scale, const engine::Vector3* up) {
    engine::SceneObject* original = prefab.Load(world());
    if (!original) return nullptr;
    engine::SceneObject* copy = world().Spawn(*original);
    engine::Transform& t = copy->transform();
    t.SetPosition(position);
    if (up) t.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), *up));
    t.SetLocalScale(scale);
    return copy;
}

engine::SceneObject* EffectsManager::SpawnConfetti(engine::Vector3 position, engine::Vector3 scale) {
    return Place(confettiPrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnConfetti(engine::Vector3 position, engine::Vector3 scale,
                                                   engine::Vector3 up) {
    return Place(confettiPrefab, position, scale, &up);
}
engine::SceneObject* EffectsManager::SpawnStreamers(engine::Vector3 position, engine::Vector3 scale,
                                                    engine::Vector3 up) {
    return Place(streamersPrefab, position, scale, &up);
}
engine::SceneObject* EffectsManager::SpawnSmokeRing(engine::Vector3 position, engine::Vector3 scale,
                                                    engine::Vector3 up) {
    return Place(smokeRingPrefab, position, scale, &up);
}
engine::SceneObject* EffectsManager::SpawnEmojiHappy(engine::Vector3 position, engine::Vector3 scale) {
    return Place(emojiHappyPrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnEmojiLove(engine::Vector3 position, engine::Vector3 scale) {
    return Place(emojiLovePrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnEmojiAngry(engine::Vector3 position, engine::Vector3 scale) {
    return Place(emojiAngryPrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnEmojiSick(engine::Vector3 position, engine::Vector3 scale) {
    return Place(emojiSickPrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnRing(engine::Vector3 position, float radius, engine::Color, float) {
    const float s = 3.0f * radius;
    return Place(ringPrefab, position, {s, s, s}, nullptr);
}
engine::SceneObject* EffectsManager::SpawnFloatingText(engine::Vector3 position, float, float, engine::Vector3 scale,
                                                       const std::string&, engine::Color) {
    return Place(floatingTextPrefab, position, scale, nullptr);
}
void EffectsManager::SpawnTip(engine::Vector3, float, float, engine::Vector3, int, int, bool) {}
