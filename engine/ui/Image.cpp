// Image fill and sprite lookup.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/content/Assets.h"

namespace engine {

// Keeps the fill amount in range and takes sprites by name or size, leaving the image unchanged
// when there is no sprite to use.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

bool Image::SetSprite(std::string_view assetName) {
    std::shared_ptr<const Sprite> s = Assets::Find<Sprite>(std::string(assetName));
    if (!s) {
        Log::Error("Image on '" + name() + "': no sprite named '" + std::string(assetName) + "'");
        return false;
    }
    sprite = std::move(s);
    return true;
}

void Image::SetNativeSize() {
    // A plain colour rectangle has no native size, so its rect stays as it is.
    if (!sprite) return;
    if (RectTransform* rt = rectTransform()) rt->sizeDelta = sprite->size;
}

}  // namespace engine
