// Star balance label refresh.
#include "economy/StarCount.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/PlayerProfile.h"

// Finds the text on its own object at the start and writes the profile's star balance into it on
// every update.
void StarCount::OnStart() { starText = GetComponent<engine::Text>(); }

void StarCount::OnUpdate() {
    if (engine::Text* t = starText.Get()) t->SetText(std::to_string(PlayerProfile::Instance()->stars()));
}
