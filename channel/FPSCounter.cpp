// Counts frames over real time and shows the rate as "FPS n".
#include "channel/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

void FPSCounter::OnCreate() {
    if (!label) label = sceneObject().GetComponentInChildren<engine::Text>(true);
}

void FPSCounter::OnUpdate() {
    elapsed_ += world().time().unscaledDeltaTime;
    ++frames_;
    if (elapsed_ < refreshSeconds || elapsed_ <= 0) return;
    if (engine::Text* text = label.Get())
        text->SetText("FPS " + std::to_string(static_cast<int>(std::lround(frames_ / elapsed_))));
    elapsed_ = 0;
    frames_ = 0;
}
