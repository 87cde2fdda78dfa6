// The badge of the daily video offer: shown exactly while the offer is available.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class RVShopScriptable;

class DailyRVNotif : public engine::Component {
public:
    engine::Handle<RVShopScriptable> Data;
    // The badge; it must not be this object, or it would stop updating once hidden.
    engine::Handle<engine::SceneObject> Notif;

    void OnStart() override;
    void OnUpdate() override;
};
