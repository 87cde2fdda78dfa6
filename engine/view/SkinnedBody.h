// A skinned body: a rigged mesh whose bones are named child transforms and whose shape blends by weights.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/view/MeshRenderer.h"

namespace engine {

class Transform;
template <class T>
class FieldList;

struct BlendShape {
    std::string name;
    float weight = 0;  // 0..100 by convention; not clamped
    // A body built of primitives has no vertices to move: the shape is a part (a descendant's name) scaled from
    // its authored scale at weight 0 to that scale times `scale` at weight 100, and on in proportion.
    std::string part;
    Vector3 scale = Vector3::one();
    static void Fields(FieldList<BlendShape>& f);

    // The part's authored scale, taken the first time the shape moves it.
    bool hasBaseScale = false;
    Vector3 baseScale = Vector3::one();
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

    // Shapes that name a part show their authored weights from the start.
    void OnStart() override;

private:
    void ApplyShape(BlendShape& shape);
    std::map<std::string, Handle<SceneObject>, std::less<>> boneCache_;
};

}  // namespace engine
