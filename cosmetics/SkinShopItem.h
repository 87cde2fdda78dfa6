// A skin for sale in the skin shop: bought with gems from the lasting wallet, it unlocks its skin.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class SkinShopItem : public engine::Component {
public:
    int skinIdx = 0;
    int price = 0;  // gems

    // The body the preview shows: the template of skin skinIdx.
    engine::SceneObject* GetGOToRend();
    // Pays and unlocks; false (nothing spent) when the skin is already owned, missing, or the gems fall short.
    bool Buy();
    void BuySuccessful();
};
