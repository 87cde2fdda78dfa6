// Swaps the body of a live character for a skin from the skin manager, in the old body's pose and place.
#include "player/SkinLoader.h"

#include <string>
#include <string_view>

#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The bones whose pose carries over, so the swap shows no jump.
constexpr std::string_view PosedBones[] = {Skin::Head,         Skin::Hips,          Skin::LeftUpperLeg,
                                           Skin::RightUpperLeg, Skin::LeftLowerLeg,  Skin::RightLowerLeg,
                                           Skin::LeftUpperArm, Skin::RightUpperArm, Skin::LeftLowerArm,
                                           Skin::RightLowerArm};

Skin* SkinOf(engine::SceneObject& root) {
    // A Skin on the root wins; otherwise the template may hold it further down.
    if (Skin* s = root.GetComponent<Skin>()) return s;
    return root.GetComponentInChildren<Skin>(true);
}
}  // namespace

void SkinLoader::Settle(Skin& s) {
    s.ResetVelocities();
    s.SetDiscreteCollisions();
    s.SetKinematic(true);
}

void SkinLoader::OnStart() {
    if (Skin* s = skin.Get()) Settle(*s);
}

// All checks run before the old body is touched, so a failed load leaves the character as it was.
void SkinLoader::LoadSkin(int skinIndex) {
    SkinManager* manager = SkinManager::Instance.Get();
    if (!manager) {
        engine::Log::Warning("SkinLoader: no skin manager; '" + sceneObject().name() + "' keeps its body");
        return;
    }
    engine::SceneObject* body = manager->InstantiateSkin(skinIndex);
    if (!body) {
        engine::Log::Error("SkinLoader: skin " + std::to_string(skinIndex) + " could not be spawned; '" +
                           sceneObject().name() + "' keeps its body");
        return;
    }
    Skin* fresh = SkinOf(*body);
    if (!fresh) {
        engine::Log::Error("SkinLoader: the template of skin " + std::to_string(skinIndex) + " has no Skin");
        // The spawned object belongs to nobody yet, so it must be destroyed here or it would stay
        // in the world.
        world().Destroy(body);
        return;
    }
    Skin* old = skin.Get();
    // Hidden while it is moved and parented, so it is not seen in the wrong place.
    body->SetActive(false);

    // The template's own height above the ground stays, whatever the parent.
    const float height = body->transform().position().y;
    engine::Transform* parent = old ? old->transform().parent() : &transform();
    body->transform().SetParent(parent, false);
    // Only the height is kept: a template at (3, 0.1, 5) ends up at (0, 0.1, 0) under the parent.
    body->transform().SetLocalPosition(engine::Vector3(0, height, 0));
    if (old) body->transform().SetLocalRotation(old->transform().localRotation());

    // The old body goes first, so the two are not active together.
    if (old) old->sceneObject().SetActive(false);
    body->SetActive(true);

    if (old) {
        engine::Transform* oldHips = old->GetHips();
        engine::Transform* newHips = fresh->GetHips();
        if (oldHips && newHips) {
            // The hips are matched in world space, which lines the bodies up even where the rigs
            // differ above the hips.
            newHips->SetPosition(oldHips->position());
            newHips->SetRotation(oldHips->rotation());
        }
        for (std::string_view role : PosedBones) {
            engine::Transform* from = old->GetBone(role);
            engine::Transform* to = fresh->GetBone(role);
            // A bone missing from either rig is skipped, and the new body keeps its own pose
            // there.
            if (!from || !to) continue;
            // Only the rotation is copied, so the new skin keeps its own bone lengths.
            to->SetLocalRotation(from->localRotation());
            auto* fromBody = from->sceneObject().GetComponent<engine::Rigidbody>();
            auto* toBody = to->sceneObject().GetComponent<engine::Rigidbody>();
            if (fromBody && toBody) toBody->isKinematic = fromBody->isKinematic;
        }
    }
    Settle(*fresh);
    // Must follow the pose copy, which reads the old bones.
    if (old) world().Destroy(&old->sceneObject());
    skin = fresh;
}
