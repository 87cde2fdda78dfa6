// Hides its object (a no-ads offer) once the player owns no-ads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "shop/NoAdsManager.h"

class RemoveAdsDisabler : public engine::Component {
public:
    void OnStart() override {
        if (NoAdsManager::HasBoughtNoAds()) sceneObject().SetActive(false);
    }
};
