// The content rule for per-level save keys: the objects whose names form keys must not collide or blur the level number.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// Checks every object under `levelRoot` (inactive ones included) whose name forms a per-level key: unlock areas,
// upgrade pads (except the idle booth's, which keeps a fixed prefix), upgrade groups and trucks. Their names must
// be unique within the level (two would share saved state) and must not start with a digit ("LVL1" + "2Grill"
// reads as level 12). Returns one line per problem, empty when the level is sound.
std::vector<std::string> FindSaveKeyNameProblems(const engine::SceneObject& levelRoot);
