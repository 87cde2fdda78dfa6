// The process-wide picture cache of the item counters.
#include "cosmetics/UI3DRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/view/Sprite.h"

void UI3DRenderer::OnCreate() {
    if (!Instance) Instance = this;
}

void UI3DRenderer::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void UI3DRenderer::Setup(engine::SceneObject*, const std::string& key, std::shared_ptr<const engine::Sprite> icone,
                         engine::Image* img) {
    auto it = key.empty() ? pictureCache_.end() : pictureCache_.find(key);
    if (it == pictureCache_.end() || !it->second) {
        ++counter_;
        if (!key.empty()) {
            engine::Log::Info("Key : " + key + ", icone : " + (icone ? icone->name : std::string("none")));
            pictureCache_[key] = icone;
        }
        // An empty key still shows its icon: a slot is never left blank for want of a name.
        if (img) img->sprite = std::move(icone);
        return;
    }
    if (!img) return;
    if (engine::Transform* parent = img->transform().parent())
        if (!parent->sceneObject().activeSelf()) parent->sceneObject().SetActive(true);
    img->sprite = it->second;
}

void UI3DRenderer::Clear() { pictureCache_.clear(); }
