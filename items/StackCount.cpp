// The stack fill label.
#include "items/StackCount.h"

#include <string>

#include "engine/ui/Text.h"
#include "items/BoosterFlags.h"
#include "items/Stack.h"

// Polls the stack every frame, so nothing has to report changes; the booster text comes first and
// needs no stack, otherwise a missing stack leaves the last text standing.
void StackCount::OnUpdate() {
    engine::Text* text = countText.Get();
    if (!text) return;
    if (BoosterFlags::infiniteStackEnabled) {
        text->SetText("无限");
        return;
    }
    const Stack* s = stack.Get();
    if (!s) return;
    text->SetText(std::to_string(s->Count()) + "/" + std::to_string(s->maxNumItems));
}
