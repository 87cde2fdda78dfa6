// Spawning effect copies, ring tints, floating texts and the two lines of a tip.
#include "economy/EffectsManager.h"

#include <algorithm>

#include "economy/FloatingText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/view/ParticleSystem.h"
#include "ui/SoundManager.h"

// Keeps one effects manager alive across scene loads and lets callers spawn short effects from its
// templates. Most spawn calls go through one helper that loads the template, copies it and places
// the copy; rings then tint their particles, while floating texts take a path of their own because
// their component receives the scale and colour. A tip is built from two floating texts and a
// sound. The only state that changes between spawns is the counter that orders floating texts.
// Callers must be ready for a null result when a template cannot be loaded.
void EffectsManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        // A second manager, for instance one in a newly loaded scene, removes its whole object,
        // not just this component. The return matters: without it the duplicate would take over
        // Instance and be kept across loads.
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
    // Turns world up onto the given direction and replaces the copy's rotation: (0,1,0) gives no
    // turn, (1,0,0) a quarter turn. With a null pointer the rotation from spawning stays.
    if (up) t.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), *up));
    // The scale replaces the template's own scale; the two are not multiplied.
    t.SetLocalScale(scale);
    return copy;
}

engine::SceneObject* EffectsManager::SpawnConfetti(engine::Vector3 position, engine::Vector3 scale) {
    return Place(confettiPrefab, position, scale, nullptr);
}
engine::SceneObject* EffectsManager::SpawnConfetti(engine::Vector3 position, engine::Vector3 scale,
                                                   engine::Vector3 up) {
    // Passing the address of the parameter is fine because Place reads it only during the call.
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

engine::SceneObject* EffectsManager::SpawnRing(engine::Vector3 position, float radius, engine::Color color,
                                               float lifetime) {
    // A radius of 2 gives a uniform scale of 6.
    const float s = 3.0f * radius;
    // The copy's callbacks wait for the outer batch, so a ring that plays on enabling already bursts in the
    // colour and lifetime asked for, not the template's.
    world().BeginBatch();
    engine::SceneObject* copy = Place(ringPrefab, position, {s, s, s}, nullptr);
    if (copy) {
        engine::ParticleSystem* ps = copy->GetComponent<engine::ParticleSystem>();
        if (!ps) ps = copy->GetComponentInChildren<engine::ParticleSystem>(true);
        if (ps) {
            ps->startColor = color;
            ps->startLifetime = lifetime;
        } else {
            // An untinted ring is still returned, unlike a floating text without its component,
            // which is destroyed.
            engine::Log::Warning("EffectsManager: the ring template has no particle system to tint");
        }
    }
    // Must be reached on every path, so a missing template skips the tinting instead of returning
    // early, which would leave the batch open.
    world().EndBatch();
    return copy;
}

engine::SceneObject* EffectsManager::SpawnFloatingText(engine::Vector3 position, float moveUpAmount, float duration,
                                                       engine::Vector3 scale, const std::string& text,
                                                       engine::Color color) {
    engine::SceneObject* original = floatingTextPrefab.Load(world());
    if (!original) return nullptr;
    engine::SceneObject* copy = world().Spawn(*original, position, engine::Quaternion::identity());
    FloatingText* floating = copy->GetComponent<FloatingText>();
    if (!floating) floating = copy->GetComponentInChildren<FloatingText>(true);
    if (!floating) {
        engine::Log::Error("EffectsManager: the floating-text template \"" + floatingTextPrefab.path +
                           "\" has no FloatingText; \"" + text + "\" is not shown");
        world().Destroy(copy);
        return nullptr;
    }
    floating->Show(text, moveUpAmount, duration, scale, color);
    // Later texts are drawn with a higher order: the first gets 101, the next 102. The counter
    // moves only when a text is really shown, and it carries on across scene loads with the
    // manager.
    floating->SetSortingOrder(floatingTextIndex + 100);
    ++floatingTextIndex;
    return copy;
}

std::string EffectsManager::TipLabel(int combo, bool bigTip) {
    std::string label = bigTip ? "丰厚的小费" : "小费";
    if (combo > 1) label += " X" + std::to_string(combo);
    return label;
}

engine::Color EffectsManager::ComboColor(int combo) const {
    // Without this check, last would be -1 and std::clamp would get an upper bound below its lower
    // one, which is undefined behaviour.
    if (comboColors.empty()) return tipColor;
    const int last = static_cast<int>(comboColors.size()) - 1;
    // With three colours, a streak of 1 picks index 0, a streak of 2 index 1, and a streak of 7
    // clamps 6 down to 2. A streak of 0 clamps -1 up to 0.
    return comboColors[static_cast<size_t>(std::clamp(combo - 1, 0, last))];
}

void EffectsManager::SpawnTip(engine::Vector3 position, float moveUpAmount, float duration, engine::Vector3 scale,
                              int tipAmount, int combo, bool bigTip) {
    SpawnFloatingText(position, moveUpAmount, duration, scale, "+" + std::to_string(tipAmount), tipColor);
    // The drop grows with the text's size: at scale.y 0.5 this line starts 2 units below the
    // amount. It lasts a tenth longer, so 2 seconds become 2.2, and being spawned second it gets
    // the higher sorting order.
    SpawnFloatingText(position + engine::Vector3::down() * (scale.y * 4.0f), moveUpAmount, duration * 1.1f,
                      scale * 0.55f, TipLabel(combo, bigTip), ComboColor(combo));
    // The sound does not depend on the texts: it plays even if neither could be spawned.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTipSound();
}
