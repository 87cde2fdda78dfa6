// Gem label refresh.
#include "flow/GemCount.h"

#include "engine/core/SceneObject.h"

#include "flow/PlayerProfile.h"
#include "ui/TextLabel.h"

// Takes the label on its own object at start and writes the profile's gems into it.
void GemCount::OnStart() { gemText = GetComponent<TextLabel>(); }

void GemCount::OnUpdate() {
    if (gemText) gemText->SetText(std::to_string(PlayerProfile::Instance()->gems()));
}
