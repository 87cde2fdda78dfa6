// The process-wide table of named assets and of the asset kinds content may declare.
#include "engine/content/Assets.h"

#include <vector>

namespace engine {

namespace {

// Keeps one table of asset kinds and one of assets for the whole process. Assets are keyed by type
// and name together, so a sprite and a material may share a name. Both tables are reached through
// TheTables, which creates them on first use, so registration also works during static
// initialization.
struct Tables {
    std::vector<Assets::Kind> kinds;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

Tables& TheTables() {
    static Tables t;
    return t;
}

}  // namespace

void Assets::AddKind(Kind k) {
    // A match on either name or type replaces the entry.
    for (auto& existing : TheTables().kinds)
        if (existing.name == k.name || existing.type == k.type) {
            existing = std::move(k);
            return;
        }
    TheTables().kinds.push_back(std::move(k));
}

// The pointer refers into the vector, so a later AddKind may invalidate it.
const Assets::Kind* Assets::FindKind(const std::string& name) {
    for (const auto& k : TheTables().kinds)
        if (k.name == name) return &k;
    return nullptr;
}

std::string Assets::KindName(std::type_index type) {
    for (const auto& k : TheTables().kinds)
        if (k.type == type) return k.name;
    return "asset";
}

void Assets::Put(std::type_index type, const std::string& name, std::shared_ptr<void> asset) {
    TheTables().assets[{type, name}] = std::move(asset);
}

std::shared_ptr<void> Assets::Get(std::type_index type, const std::string& name) {
    auto& a = TheTables().assets;
    auto it = a.find({type, name});
    return it == a.end() ? nullptr : it->second;
}

size_t Assets::Count() { return TheTables().assets.size(); }

void Assets::Clear() { TheTables().assets.clear(); }

}  // namespace engine
