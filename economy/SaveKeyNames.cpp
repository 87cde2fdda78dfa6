// Walking a level for the objects that name save keys.
#include "economy/SaveKeyNames.h"

#include <cctype>
#include <map>

#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeGroup.h"
#include "engine/core/SceneObject.h"
#include "kitchen/IdleBooth.h"
#include "kitchen/Truck.h"

namespace {
// Searches a level's object tree for names that would spoil its save keys. Walk goes through the
// tree depth first and groups the paths of the key-forming objects by name, and
// FindSaveKeyNameProblems then turns each bad group into lines of text. The map is sorted, so the
// problems come out in name order.
bool FormsKey(const engine::SceneObject& o) {
    if (o.GetComponent<UnlockArea>() || o.GetComponent<UpgradeGroup>() || o.GetComponent<Truck>()) return true;
    return o.GetComponent<Upgradable>() && !o.GetComponentInParent<IdleBooth>();
}

// For an object below the root the path leaves the root's own name out: Grill under Kitchen gives
// "Kitchen/Grill".
std::string PathOf(const engine::SceneObject& o, const engine::SceneObject& root) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t && &t->sceneObject() != &root; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

void Walk(const engine::SceneObject& o, const engine::SceneObject& root,
          std::map<std::string, std::vector<std::string>>& byName) {
    if (FormsKey(o)) byName[o.name()].push_back(PathOf(o, root));
    for (const engine::Transform* child : o.transform().children()) Walk(child->sceneObject(), root, byName);
}
}  // namespace

std::vector<std::string> FindSaveKeyNameProblems(const engine::SceneObject& levelRoot) {
    std::map<std::string, std::vector<std::string>> byName;
    Walk(levelRoot, levelRoot, byName);
    std::vector<std::string> problems;
    const std::string level = "level \"" + levelRoot.name() + "\": ";
    for (const auto& [name, paths] : byName) {
        // The empty case must come first, because front() needs at least one character. The cast
        // in the digit test keeps isdigit defined for bytes above 127, as in UTF-8 names.
        if (name.empty())
            problems.push_back(level + "\"" + paths.front() + "\" has an empty name, which forms no save key of its own");
        else if (std::isdigit(static_cast<unsigned char>(name.front())))
            problems.push_back(level + "\"" + paths.front() + "\" starts with a digit, which runs into the level number");
        // This is a separate check, so two objects both named "2Grill" give two lines: one for the
        // digit and one for the shared name.
        if (paths.size() > 1) {
            std::string list;
            for (const auto& p : paths) list += (list.empty() ? "\"" : ", \"") + p + "\"";
            problems.push_back(level + std::to_string(paths.size()) + " objects named \"" + name +
                               "\" would share saved state: " + list);
        }
    }
    return problems;
}
