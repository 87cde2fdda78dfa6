// Renderer materials and registration with the view system.
#include "engine/view/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/content/Assets.h"
#include "engine/view/ViewSystem.h"

namespace engine {

Material& Renderer::material() {
    // The reference returned points into the vector, so adding or removing slots can invalidate
    // it; fetch it again afterwards.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void Renderer::SetMaterial(const Material& m) { material() = m; }

bool Renderer::SetMaterial(std::string_view assetName) {
    auto m = Assets::Find<Material>(std::string(assetName));
    if (!m) {
        Log::Error("Renderer on '" + name() + "': no material named '" + std::string(assetName) + "'");
        return false;
    }
    // Dereferencing picks the Material overload, which assigns by value, so later edits through
    // material() leave the asset as it was.
    SetMaterial(*m);
    return true;
}

void Renderer::OnEnable() { world().GetSystem<ViewSystem>().rendererList().Add(this); }
void Renderer::OnDisable() {
    // With no view system there is no list to leave.
    if (auto* vs = world().FindSystem<ViewSystem>()) vs->rendererList().Remove(this);
}

}  // namespace engine
