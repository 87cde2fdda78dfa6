// One-shot visual effects placed in the world: confetti, streamers, smoke, emojis, rings and floating texts.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FloatingText;

// Each Spawn creates a copy of its template, places it and returns it (null when the template is not set).
class EffectsManager : public engine::Component {
public:
    static inline engine::Handle<EffectsManager> Instance;

    engine::TemplateRef confettiPrefab;
    engine::TemplateRef streamersPrefab;
    engine::TemplateRef floatingTextPrefab;
    engine::TemplateRef ringPrefab;
    engine::TemplateRef smokeRingPrefab;
    engine::TemplateRef emojiHappyPrefab;
    engine::TemplateRef emojiLovePrefab;
    engine::TemplateRef emojiAngryPrefab;
    engine::TemplateRef emojiSickPrefab;
    engine::Color tipColor = engine::Color::white();
    // One per combo step; the last one serves every longer streak.
    std::vector<engine::Color> comboColors;

    engine::SceneObject* SpawnConfetti(engine::Vector3 position, engine::Vector3 scale);
    engine::SceneObject* SpawnConfetti(engine::Vector3 position, engine::Vector3 scale, engine::Vector3 up);
    engine::SceneObject* SpawnStreamers(engine::Vector3 position, engine::Vector3 scale, engine::Vector3 up);
    engine::SceneObject* SpawnSmokeRing(engine::Vector3 position, engine::Vector3 scale, engine::Vector3 up);
    engine::SceneObject* SpawnEmojiHappy(engine::Vector3 position, engine::Vector3 scale);
    engine::SceneObject* SpawnEmojiLove(engine::Vector3 position, engine::Vector3 scale);
    engine::SceneObject* SpawnEmojiAngry(engine::Vector3 position, engine::Vector3 scale);
    engine::SceneObject* SpawnEmojiSick(engine::Vector3 position, engine::Vector3 scale);
    engine::SceneObject* SpawnRing(engine::Vector3 position, float radius, engine::Color color, float lifetime);
    engine::SceneObject* SpawnFloatingText(engine::Vector3 position, float moveUpAmount, float duration,
                                           engine::Vector3 scale, const std::string& text, engine::Color color);
    // The amount in tipColor, and below it the tip's name with the streak in its combo colour.
    void SpawnTip(engine::Vector3 position, float moveUpAmount, float duration, engine::Vector3 scale, int tipAmount,
                  int combo, bool bigTip);
    // The text of the second tip line: "丰厚的小费" or "小费", with " X" + combo from a streak of 2 on.
    static std::string TipLabel(int combo, bool bigTip);
    engine::Color ComboColor(int combo) const;
    int FloatingTextIndex() const { return floatingTextIndex; }

    void OnCreate() override;

private:
    int floatingTextIndex = 1;
    engine::SceneObject* Place(const engine::TemplateRef& prefab, engine::Vector3 position, engine::Vector3 scale,
                               const engine::Vector3* up);
};
