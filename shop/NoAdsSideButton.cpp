// The no-ads button's three-pulse flash, and its press that opens the shop.
#include "shop/NoAdsSideButton.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "shop/ShopManager.h"

void NoAdsSideButton::OnStart() { startLocalPos = transform().localPosition(); }

void NoAdsSideButton::Flash() {
    engine::Transform& t = transform();
    // A pulse still running would go on writing the scale, so it is stopped before the reset.
    engine::KillTweens(t);
    // A flash cut off mid-pulse can leave any scale between 1 and 1.35; the first pulse must grow
    // from 1.
    t.SetLocalScale({1, 1, 1});
    engine::Sequence flash = engine::CreateSequence(world());
    for (int i = 0; i < Pulses; ++i) {
        flash.Append(engine::DoScale(t, PulseScale, HalfPulse).SetEase(engine::Ease::InSine));
        flash.Append(engine::DoScale(t, 1.0f, HalfPulse).SetEase(engine::Ease::OutSine));
    }
    flash.SetTarget(&sceneObject());
}

// Does nothing while no shop instance exists.
void NoAdsSideButton::OpenShop() {
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->ShowUI(true);
}
