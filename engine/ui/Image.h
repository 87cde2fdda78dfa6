// An image: a sprite (or a plain colour) filling its rect, optionally only partly (a fill bar or a radial timer).
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/view/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
// Horizontal grows from the left, Vertical from the bottom, Radial360 clockwise from twelve o'clock; fillReverse
// turns each the other way.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;  // null: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillReverse = false;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as 0.
    void SetFillAmount(float amount);
    // Looks the sprite up by name; an unknown name logs an error and leaves the sprite as it was.
    bool SetSprite(std::string_view assetName);
    // sizeDelta = the sprite's native size.
    void SetNativeSize();

private:
    friend void RegisterUiTypes();
    float fillAmount_ = 1;
};

}  // namespace engine
