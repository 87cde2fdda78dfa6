// The reward animation of the interface: currency icons burst around an origin and fly one after the other into
// the counter that receives them, with an optional floating amount; icons and texts are pooled and reused.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Sprite.h"

namespace engine {
template <class T>
class FieldList;
}

class OldGenericRewardAnimator : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::SceneObject> BaseItem;
        float CircleSize = 100;
        engine::Handle<engine::SceneObject> BaseText;
        engine::Handle<engine::SceneObject> DefaultLayer;
        engine::Handle<engine::RectTransform> DefaultOrigin;
        static void Fields(engine::FieldList<EditorReferences>& f);
    };
    struct ImageAnimationItem {
        engine::Handle<engine::Image> Img;
        engine::Handle<engine::RectTransform> Tr;
    };
    struct TextAnimatedItem {
        engine::Handle<engine::Text> Text;
        engine::Handle<engine::RectTransform> Tr;
    };

    // Burst and flight timing of icon i (from 0), in seconds from the start of the animation.
    static constexpr float BurstDuration = 0.3f;
    static float FlightStart(int i, float delay);
    static float FlightDuration(int i);

    EditorReferences references;
    std::deque<ImageAnimationItem> _readyItems;
    std::vector<ImageAnimationItem> _movingItems;
    std::deque<TextAnimatedItem> _readyTexts;
    std::vector<TextAnimatedItem> _movingTexts;
    std::vector<engine::Sequence> _playingSequences;

    // The single animator; when none is known, the first one in the current world.
    static OldGenericRewardAnimator* Instance();
    static void SetInstance(OldGenericRewardAnimator* animator) { _instance = animator; }

    // Null origin: DefaultOrigin. Null parent: the root canvas of the origin. Null icon: the base icon's picture.
    void AnimateCurrency(int qty, int steps, engine::RectTransform* origin, engine::RectTransform* destination,
                         bool useText, bool useCurrency, std::function<void()> tickCallback, engine::Vector2 size,
                         float delay, float circleSize, std::function<void()> finalCallback,
                         engine::Transform* parent, std::shared_ptr<const engine::Sprite> icon);
    // Ends every animation at once (their callbacks run) and returns every icon and text to the pools.
    void Clear();
    void SetDefaultOrigin(engine::Vector2 pos);
    static engine::Transform* FindRootCanvasTransform(engine::Transform* t);

    void OnCreate() override;
    void OnDisable() override { Clear(); }

private:
    ImageAnimationItem TakeIcon(engine::RectTransform& origin);
    TextAnimatedItem TakeText(engine::RectTransform& origin);
    engine::Transform* Layer();
    void Park(engine::SceneObject& obj);

    static inline engine::Handle<OldGenericRewardAnimator> _instance;
};
