// The panel at the end of a day: which days are done, and the button to the next one.
#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Sprite.h"

namespace engine {
class Text;
class Slider;
class Image;
}  // namespace engine

class DayCompleteUI : public engine::Component {
public:
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Slider> slider;
    std::vector<engine::Handle<engine::Image>> dayImgs;
    engine::AssetRef<engine::Sprite> incompleteDaySprite;
    engine::AssetRef<engine::Sprite> completeDaySprite;
    // Carries a canvas group and a rect transform.
    engine::Handle<engine::SceneObject> popup;

    // The slider's value for a day just completed: 1 for a restaurant of one day.
    static float SliderValue(int currDay, int maxDays);

    void Show(int currDay, int maxDays);
    void Hide();

    void OnCreate() override;

private:
    void Slide(float y, bool showAtEnd);
};
