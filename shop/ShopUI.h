// The inside of the gem shop: hides the no-ads offer once no-ads is owned.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ShopUI : public engine::Component {
public:
    engine::Handle<engine::SceneObject> noAdsGroup;

    void Refresh();
    void OnEnable() override { Refresh(); }
};
