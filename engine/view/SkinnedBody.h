// A skinned body: a rigged mesh whose bones are named child transforms and whose shape blends by weights.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/view/MeshRenderer.h"

namespace engine {

class Transform;
template <class T>
class FieldList;

struct BlendShape {
    std::string name;
    float weight = 0;  // 0..100 by convention; not clamped
    static void Fields(FieldList<BlendShape>& f);
};

class SkinnedBody : public Renderer {
public:
    // Role -> object name, for rigs whose bones are named otherwise ("Hips" -> "mixamorig:Hips").
    std::map<std::string, std::string, std::less<>> boneNames;
    std::vector<BlendShape> blendShapes;

    // The descendant named after the role (through boneNames when listed), searched depth-first; null if absent.
    // Found bones are remembered while they stay below this body.
    Transform* GetBone(std::string_view role);

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int AddBlendShape(std::string name, float weight = 0);
    // -1 when there is no such shape.
    int GetBlendShapeIndex(std::string_view name) const;
    // An index out of range logs an error; the getter then answers 0.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(std::string_view name) const;
    void SetBlendShapeWeight(std::string_view name, float weight);

private:
    std::map<std::string, Handle<SceneObject>, std::less<>> boneCache_;
};

}  // namespace engine
