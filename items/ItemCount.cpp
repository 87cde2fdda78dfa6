// A carried-items counter.
#include "items/ItemCount.h"

#include <string>

#include "cosmetics/UI3DRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/StackItem.h"

// Puts a number and an item's icon into the counter's two widgets, skipping whichever widget is
// not there.
void ItemCount::SetCount(int count) {
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(count));
}

void ItemCount::SetUI3DRendererGO(engine::SceneObject* go) {
    engine::Image* image = img.Get();
    if (!go || !image) return;
    const StackItem* item = go->GetComponent<StackItem>();
    if (!item) return;
    // Through the interface's picture cache, keyed by the item's object name; a scene without one shows the icon.
    if (UI3DRenderer* pictures = UI3DRenderer::Instance.Get()) pictures->Setup(go, go->name(), item->icone, image);
    else image->sprite = item->icone;
}
