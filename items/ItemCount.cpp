// A carried-items counter.
#include "items/ItemCount.h"

#include <string>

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
    // Checked before the item lookup, so a null object is accepted and changes nothing.
    if (!go || !image) return;
    const StackItem* item = go->GetComponent<StackItem>();
    if (!item) return;
    image->sprite = item->icone;
}
