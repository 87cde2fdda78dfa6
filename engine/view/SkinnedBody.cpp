// Bone lookup and blend-shape weights of skinned bodies.
#include "engine/view/SkinnedBody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Finds bones and shape parts by object name among a body's descendants, and rescales parts to
// show blend-shape weights. The search is depth-first and never matches the root itself. GetBone
// remembers its results by role, while ApplyShape searches again on each call. Weights reach the
// parts through OnStart and the setters, so writing to blendShapes directly moves nothing until
// one of those runs.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->sceneObject().name() == name) return c;
        if (Transform* t = FindDescendant(*c, name)) return t;
    }
    return nullptr;
}
}  // namespace

Transform* SkinnedBody::GetBone(std::string_view role) {
    auto cached = boneCache_.find(role);
    if (cached != boneCache_.end()) {
        // A null entry left by an earlier miss falls through to a new search, so a bone added
        // later is still found.
        SceneObject* o = cached->second.Get();
        // A copy made by Spawn inherits the original's cache; a bone outside this body is looked up again.
        if (o && &o->transform() != &transform() && o->transform().IsChildOf(transform())) return &o->transform();
    }
    auto alias = boneNames.find(role);
    std::string_view objectName = alias != boneNames.end() ? std::string_view(alias->second) : role;
    Transform* t = FindDescendant(transform(), objectName);
    // The key is the role, not the object name, so editing boneNames does not replace a cached
    // bone that is still below this body.
    boneCache_[std::string(role)] = t ? &t->sceneObject() : nullptr;
    return t;
}

// The new shape has no part, so its weight is only stored until a caller fills in `part`.
int SkinnedBody::AddBlendShape(std::string shapeName, float weight) {
    blendShapes.push_back({std::move(shapeName), weight});
    return static_cast<int>(blendShapes.size()) - 1;
}

// With duplicate names the first one wins; later ones can be reached only by index.
int SkinnedBody::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

float SkinnedBody::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Error("SkinnedBody on '" + name() + "': no blend shape " + std::to_string(index));
        return 0;
    }
    return blendShapes[static_cast<size_t>(index)].weight;
}

void SkinnedBody::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Error("SkinnedBody on '" + name() + "': no blend shape " + std::to_string(index));
        return;
    }
    // A NaN or infinity would otherwise go straight into the part's scale.
    if (!std::isfinite(weight)) {
        Log::Error("SkinnedBody on '" + name() + "': blend shape weight must be a finite number");
        return;
    }
    blendShapes[static_cast<size_t>(index)].weight = weight;
    ApplyShape(blendShapes[static_cast<size_t>(index)]);
}

void SkinnedBody::OnStart() {
    for (BlendShape& shape : blendShapes) ApplyShape(shape);
}

void SkinnedBody::ApplyShape(BlendShape& shape) {
    if (shape.part.empty()) return;
    Transform* part = FindDescendant(transform(), shape.part);
    if (!part) return;
    // The base is taken once, because scaling from the current scale would compound with each
    // call. A missing part returns earlier, leaving the base to be taken when it is found.
    if (!shape.hasBaseScale) {
        shape.baseScale = part->localScale();
        shape.hasBaseScale = true;
    }
    const float w = shape.weight / 100.0f;
    // For a base of 2, a shape scale of 1.5 and weight 50, k is 1.25 and the part gets 2.5; weight
    // 0 restores 2.
    const Vector3 k{1 + (shape.scale.x - 1) * w, 1 + (shape.scale.y - 1) * w, 1 + (shape.scale.z - 1) * w};
    part->SetLocalScale(Vector3{shape.baseScale.x * k.x, shape.baseScale.y * k.y, shape.baseScale.z * k.z});
}

float SkinnedBody::GetBlendShapeWeight(std::string_view shapeName) const {
    int i = GetBlendShapeIndex(shapeName);
    if (i < 0) {
        Log::Error("SkinnedBody on '" + name() + "': no blend shape '" + std::string(shapeName) + "'");
        return 0;
    }
    return blendShapes[static_cast<size_t>(i)].weight;
}

void SkinnedBody::SetBlendShapeWeight(std::string_view shapeName, float weight) {
    int i = GetBlendShapeIndex(shapeName);
    if (i < 0) {
        Log::Error("SkinnedBody on '" + name() + "': no blend shape '" + std::string(shapeName) + "'");
        return;
    }
    // Going through the index overload applies the finite check and moves the part.
    SetBlendShapeWeight(i, weight);
}

}  // namespace engine
