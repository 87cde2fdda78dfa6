// Item pictures for interface slots: the flat picture cache of the counters, and the interface a template
// implements to be previewed in 3D (ShopUI3DRenderer.h).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

// A shop entry or template that can be previewed in 3D names the object to render.
class I_UI3DRendItem {
public:
    virtual ~I_UI3DRendItem() = default;
    // The template to render; null when there is nothing to show.
    virtual engine::SceneObject* GetGOToRend() = 0;
};

class UI3DRenderer : public engine::Component {
public:
    static inline engine::Handle<UI3DRenderer> Instance;

    // Shows the picture for `key` in `img`: the cached one, or `icone`, which is then cached under `key` (an empty
    // key shows `icone` and caches nothing). `goToRend` is the item the picture stands for; the flat cache keeps
    // only its icon.
    void Setup(engine::SceneObject* goToRend, const std::string& key, std::shared_ptr<const engine::Sprite> icone,
               engine::Image* img);
    // Empties the picture cache; a level's set-up and finish call it so pictures never outlive their level.
    static void Clear();
    static int CachedPictures() { return static_cast<int>(pictureCache_.size()); }
    // Cache misses since the process started.
    static int counter() { return counter_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline std::map<std::string, std::shared_ptr<const engine::Sprite>> pictureCache_;
    static inline int counter_ = 0;
};
