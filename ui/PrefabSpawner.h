// Spawns decorations under itself before its first frame, each tinted with a colour drawn from a list.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class FieldList;
}

struct PrefabListEntry {
    engine::TemplateRef prefab;
    engine::Vector3 position{0, 0, 0};  // world space
    engine::Vector3 rotation{0, 0, 0};  // Euler angles, degrees
    static void Fields(engine::FieldList<PrefabListEntry>& f);
};

class PrefabSpawner : public engine::Component {
public:
    std::vector<PrefabListEntry> _prefabs;
    std::vector<engine::Color> _colors;

    std::vector<PrefabListEntry>& prefabs() { return _prefabs; }
    std::vector<engine::Color>& colors() { return _colors; }

    void OnStart() override;
};
