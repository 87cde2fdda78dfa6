// The map figure is kinematic and its walker is off.
#include "world/MapPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WalkerController.h"

void MapPlayer::OnStart() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* walker = GetComponent<engine::WalkerController>()) walker->SetEnabled(false);
}
