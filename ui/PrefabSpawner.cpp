// Spawning the decorations and drawing their colours.
#include "ui/PrefabSpawner.h"

#include "engine/content/FieldList.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/view/MeshRenderer.h"

void PrefabListEntry::Fields(engine::FieldList<PrefabListEntry>& f) {
    f.Add("prefab", &PrefabListEntry::prefab);
    f.Add("position", &PrefabListEntry::position);
    f.Add("rotation", &PrefabListEntry::rotation);
}

void PrefabSpawner::OnStart() {
    for (const PrefabListEntry& entry : _prefabs) {
        engine::SceneObject* original = entry.prefab.Load(world());
        if (!original) continue;
        // Position and rotation are in world space, as authored next to the scene's other pieces.
        engine::SceneObject* copy =
            world().Spawn(*original, entry.position, engine::Quaternion::Euler(entry.rotation), &transform());
        if (_colors.empty()) continue;
        if (auto* renderer = copy->GetComponent<engine::MeshRenderer>())
            for (engine::Material& m : renderer->materials)
                m.color = _colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_colors.size())))];
    }
}
