// Hides the object unless this is a development build.
#include "channel/DevelopmentModeOnly.h"

#include "engine/core/SceneObject.h"

void DevelopmentModeOnly::OnCreate() {
    if (!IsDevelopmentBuild) sceneObject().SetActive(false);
}
