// Panel slides go through the shop's slide so every pop-up moves alike; scale-ins are plain scale tweens.
#include "world/TownMotion.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "shop/PanelSlide.h"

void TownMotion::ShowPanel(engine::SceneObject* panel, engine::Vector2 from, engine::Vector2 to) {
    PanelSlide::In(panel, from, to);
}

void TownMotion::HidePanel(engine::SceneObject* panel, engine::Vector2 to) { PanelSlide::Out(panel, to); }

void TownMotion::ScaleIn(engine::SceneObject& obj, engine::Vector3 scale, bool instant) {
    obj.SetActive(true);
    engine::Transform& t = obj.transform();
    engine::KillTweens(t);
    if (instant) {
        t.SetLocalScale(scale);
        return;
    }
    t.SetLocalScale(engine::Vector3::zero());
    engine::DoScale(t, scale, ScaleInDuration).SetEase(engine::Ease::OutBack);
}
