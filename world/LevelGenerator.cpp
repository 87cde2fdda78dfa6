// Level generation: random template, cookers, drink machine, floors and tables, with every choice kept in the store.
#include "world/LevelGenerator.h"

#include <charconv>

#include "dining/Table.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeEnabler.h"
#include "economy/UpgradeGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/MeshRenderer.h"
#include "flow/Level.h"
#include "flow/LevelTemplate.h"
#include "kitchen/Truck.h"

namespace {

// These keys form one record. SavedLevelKey is its switch: Load reads the other six only when it
// holds 1, so leftover indices do no harm while it is 0. The index keys are written while a level
// is being built, the switch after its pieces. ClearLevel resets the switch alone.
constexpr const char* SavedLevelKey = "LevelGeneratorSavedLevel";
constexpr const char* TemplateIdxKey = "currTemplateIdx";
// The one list in the record, kept as comma-separated text because a level has as many cooker
// draws as it has spawn points to fill; the other choices are single integers.
constexpr const char* CookerIdxsKey = "currCookerPrefabsIdxs";
constexpr const char* DrinkIdxKey = "currDrinkPrefabIdx";
constexpr const char* DiningMatIdxKey = "currDiningMatIdx";
constexpr const char* KitchenMatIdxKey = "currKitchenMatIdx";
constexpr const char* TableGroupIdxKey = "currTableGroupIdx";

// Sizes become int here so that a stored index, which may be negative, is compared with a signed
// count.
int Count(size_t n) { return static_cast<int>(n); }

// The draw is made even when the stored index wins, so a rebuild consumes the random source as the first build did.
int DrawOrStored(int count, bool useStored, int stored, const char* what) {
    // The count must be above 0, because callers use the result directly as an index; each of them
    // returns or skips the call when its list is empty. With 3 entries, a stored 2 is kept, while
    // a stored 3 or -1 logs a warning and gives way to the draw.
    const int drawn = engine::Random::Range(0, count);
    if (!useStored) return drawn;
    if (stored >= 0 && stored < count) return stored;
    engine::Log::Warning(std::string("LevelGenerator: stored ") + what + " " + std::to_string(stored) +
                         " is outside its list of " + std::to_string(count) + "; drawn afresh");
    return drawn;
}

// Null stands for a marker or container that is not set. Place and SpawnTables then skip that one
// step and still keep the piece.
engine::Transform* TransformOf(const engine::Handle<engine::SceneObject>& h) {
    engine::SceneObject* o = h.Get();
    return o ? &o->transform() : nullptr;
}

// Looks on the object itself, not below it. An empty handle and an absent component both give
// null, so callers need a single check.
template <class T>
T* ComponentOn(const engine::Handle<engine::SceneObject>& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

// Places a spawned piece: at the marker's world position when there is one, then under the container.
void Place(engine::SceneObject& piece, engine::Transform* at, engine::Transform* under) {
    // A null marker leaves the piece where it was spawned, and a null container leaves its parent
    // as it is; neither stops the build.
    if (at) piece.transform().SetPosition(at->position());
    if (under) piece.transform().SetParent(under, true);
}

// Replaces the material on each renderer of the floor object itself; renderers on its children
// keep theirs. Empty handles are passed over.
void PaintFloors(const std::vector<engine::Handle<engine::SceneObject>>& floors, const engine::Material& material) {
    for (const auto& floor : floors)
        if (engine::SceneObject* o = floor.Get())
            for (engine::Renderer* r : o->GetComponents<engine::Renderer>()) r->SetMaterial(material);
}

}  // namespace

// The latest generator created takes over Instance, even if an earlier one is still registered.
void LevelGenerator::OnCreate() { Instance = this; }

void LevelGenerator::OnDestroy() {
    // Only the registered generator may clear the handle. If another one has taken over Instance
    // by now, destroying this one must not unregister it.
    if (Instance.Get() == this) Instance.Reset();
}

void LevelGenerator::ClearLevel() {
    // Both copies of the flag are dropped: the stored one for the next Load, the one in memory for
    // Gen, which builds without calling Load.
    savedLevel = false;
    engine::Prefs::SetInt(SavedLevelKey, 0);
}

std::string LevelGenerator::FormatIndices(const std::vector<int>& indices) {
    std::string s;
    for (size_t i = 0; i < indices.size(); ++i) {
        // The comma goes before each part but the first. ParseIndices rejects an empty part, so a
        // trailing comma would make the stored list unreadable.
        if (i > 0) s += ',';
        s += std::to_string(indices[i]);
    }
    return s;
}

// Bad parts are skipped rather than ending the scan: "2,x,1" fills the list with 2 and 1 and
// returns false. After a false result, positions in the list no longer match positions in the
// text.
bool LevelGenerator::ParseIndices(std::string_view text, std::vector<int>& out) {
    out.clear();
    // A level built without cookers stores nothing; that is an empty list, not a broken one.
    if (text.empty()) return true;
    bool ok = true;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part must be consumed whole. "2a" stops before its end, " 2" fails on the space, a
        // number too large for int sets ec, and the empty part in "2,,1" or after the comma in
        // "2," is refused as well. "-1" does parse; SpawnCookers rejects it by range.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            ok = false;
        else
            out.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ok;
}

// Without a stored level the index members keep their old values, which is harmless because they
// are consulted only while savedLevel is true. A key absent from the record reads as 0, the first
// entry of its list.
void LevelGenerator::Load() {
    savedLevel = engine::Prefs::GetInt(SavedLevelKey, 0) == 1;
    if (!savedLevel) return;
    currDrinkPrefabIdx = engine::Prefs::GetInt(DrinkIdxKey, 0);
    currKitchenMatIdx = engine::Prefs::GetInt(KitchenMatIdxKey, 0);
    currDiningMatIdx = engine::Prefs::GetInt(DiningMatIdxKey, 0);
    currTableGroupIdx = engine::Prefs::GetInt(TableGroupIdxKey, 0);
    const std::string stored = engine::Prefs::GetString(CookerIdxsKey, "");
    // One unreadable part gives up the whole record. Each cooker index is matched to a spawn point
    // by position and counts within the list left by earlier draws, so a dropped part would shift
    // the ones after it. The other indices stay loaded but are ignored once savedLevel is false.
    if (!ParseIndices(stored, currCookerPrefabsIdxs)) {
        engine::Log::Warning("LevelGenerator: cooker load error (stored \"" + stored +
                             "\"); the level is generated afresh");
        savedLevel = false;
    }
    currTemplateIdx = engine::Prefs::GetInt(TemplateIdxKey, 0);
}

// Load comes first because savedLevel then decides everything below: whether the template is kept
// or drawn, and whether the spawn steps reuse their stored indices.
engine::SceneObject* LevelGenerator::GenRandom() {
    Load();
    const int templateCount = Count(levelTemplates.size());
    if (templateCount == 0) {
        engine::Log::Error("LevelGenerator: no level template to generate from");
        return nullptr;
    }
    // The remaining indices were drawn for another template's spawn points and table groups, so
    // clearing savedLevel makes those be drawn again too, not just the template.
    if (savedLevel && (currTemplateIdx < 0 || currTemplateIdx >= templateCount)) {
        // A corrupted record: rebuilding it is impossible, so the whole level starts over.
        engine::Log::Warning("LevelGenerator: stored template " + std::to_string(currTemplateIdx) +
                             " is outside levelTemplates (" + std::to_string(templateCount) +
                             "); the level is generated afresh");
        savedLevel = false;
    }
    if (!savedLevel) {
        currTemplateIdx = engine::Random::Range(0, templateCount);
        engine::Prefs::SetInt(TemplateIdxKey, currTemplateIdx);
    }
    engine::SceneObject* root = levelTemplates[static_cast<size_t>(currTemplateIdx)].Get();
    // An empty entry ends the build before the stored flag is touched. An index drawn just now has
    // already been written, but the flag keeps its former value.
    if (!root) {
        engine::Log::Error("LevelGenerator: level template " + std::to_string(currTemplateIdx) +
                           " is missing; no level is built");
        return nullptr;
    }
    return GenFrom(*root);
}

// Builds from the given template without Load and without a template draw. The savedLevel flag and
// indices already in memory decide whether pieces are rebuilt or drawn, and the template index key
// is not written.
engine::SceneObject* LevelGenerator::Gen(LevelTemplate& levelTemplate) { return GenFrom(levelTemplate.sceneObject()); }

// Works on a spawned copy, so the template itself stays unchanged. The copy receives its pieces
// inside one batch, then the level is set up, and last the record is marked as present.
engine::SceneObject* LevelGenerator::GenFrom(engine::SceneObject& templateRoot) {
    engine::World& w = world();
    // The pieces are wired before any of them gets a callback, as in a scene build: a pad reads its group and a
    // station its place in the first callback it gets.
    w.BeginBatch();
    engine::SceneObject* copy = w.Spawn(templateRoot);
    if (!copy) {
        // The batch is closed on this path too, so that each BeginBatch has its EndBatch.
        w.EndBatch();
        engine::Log::Error("LevelGenerator: level template '" + templateRoot.name() + "' could not be copied");
        return nullptr;
    }
    auto* levelTemplate = copy->GetComponent<LevelTemplate>();
    auto* level = copy->GetComponent<Level>();
    // Both components are needed: LevelTemplate says where pieces go, Level collects them. The
    // four steps draw from the same random source, so changing their order changes which level a
    // given random sequence yields.
    if (levelTemplate && level) {
        SpawnCookers(*levelTemplate, *level);
        SpawnDrinkMachine(*levelTemplate, *level);
        SetupFloors(*levelTemplate);
        SpawnTables(*levelTemplate, *level);
    } else {
        engine::Log::Error("LevelGenerator: level template '" + templateRoot.name() + "' has no " +
                           (levelTemplate ? "Level" : "LevelTemplate") + "; it is built without generated pieces");
    }
    w.EndBatch();
    // Runs after the batch has ended, when the level's lists of cookers, trucks, drink machines
    // and tables are filled and the pieces hang under their containers.
    if (level) level->SetupForLevelGen();
    // Set after the index keys. If the flag was 0, a build that stops earlier leaves it at 0, and
    // the half-written record is ignored by the next Load.
    engine::Prefs::SetInt(SavedLevelKey, 1);
    return copy;
}

// Draws without repeats, each index counting within the cookers still left. With cookers A, B, C,
// D and the record "2,0,1", 2 takes C and leaves A, B, D; 0 takes A and leaves B, D; 1 takes D.
void LevelGenerator::SpawnCookers(LevelTemplate& levelTemplate, Level& level) {
    // Drawn from a working copy: the authored list stays whole, so building again gives the same level.
    std::vector<engine::Handle<engine::SceneObject>> remaining = cookerPrefabs;
    std::vector<int> used;
    bool anyFresh = false;
    auto* startGroup = ComponentOn<UpgradeGroup>(levelTemplate.startUpgradeGroup);
    auto* startEnabler = ComponentOn<UpgradeEnabler>(levelTemplate.startCookerUpgradeEnabler);
    for (size_t i = 0; i < levelTemplate.cookerSpawnPos.size(); ++i) {
        // With more spawn points than cookers, the points left over stay empty.
        if (remaining.empty()) break;
        const int count = Count(remaining.size());
        int index = -1;
        // A record shorter than the list of spawn points covers the first ones; the points beyond
        // it get fresh draws.
        if (savedLevel && i < currCookerPrefabsIdxs.size()) {
            index = currCookerPrefabsIdxs[i];
            if (index < 0 || index >= count) {
                engine::Log::Warning("LevelGenerator: stored cooker " + std::to_string(index) + " at spawn point " +
                                     std::to_string(i) + " is outside the " + std::to_string(count) +
                                     " cookers left; drawn afresh");
                index = -1;
            }
        }
        if (index < 0) {
            index = engine::Random::Range(0, count);
            anyFresh = true;
        }
        // Recorded before the cooker is known to exist, so that entry i of the list still belongs
        // to spawn point i when a template is missing.
        used.push_back(index);
        engine::SceneObject* prefab = remaining[static_cast<size_t>(index)].Get();
        // Erasing keeps the order of the rest, which the later indices rely on. Filling the gap
        // with the last element would make the same record pick other cookers.
        remaining.erase(remaining.begin() + index);
        if (!prefab) {
            engine::Log::Error("LevelGenerator: cooker template " + std::to_string(index) + " is missing");
            continue;
        }
        engine::SceneObject* cooker = world().Spawn(*prefab);
        if (!cooker) continue;
        level.cookerParents.emplace_back(cooker);
        // A cooker template brings the truck that delivers its raw goods; unloaders find trucks only through the
        // level's list.
        for (Truck* truck : cooker->GetComponentsInChildren<Truck>(true)) level.trucks.emplace_back(truck);
        engine::Transform* spawnPoint = TransformOf(levelTemplate.cookerSpawnPos[i]);
        if (!spawnPoint)
            engine::Log::Error("LevelGenerator: cooker spawn point " + std::to_string(i) + " of '" +
                               levelTemplate.sceneObject().name() + "' is missing");
        auto* pad = cooker->GetComponentInChildren<Upgradable>(true);
        // The first spawn point holds the starting cooker: it goes under the start area, joins the
        // start group and hands its pad to the enabler. The others go under the unlock area with
        // their pads made upgradable at once. The role follows the spawn point, so a missing first
        // cooker is not replaced by the second.
        if (i == 0) {
            Place(*cooker, spawnPoint, TransformOf(levelTemplate.startArea));
            if (auto* area = cooker->GetComponent<UnlockArea>()) area->upgradeGroup = startGroup;
            if (startEnabler) startEnabler->upgradable = pad;
        } else {
            Place(*cooker, spawnPoint, TransformOf(levelTemplate.unlockArea));
            if (pad) pad->SetCanUpgrade(true);
        }
    }
    // The whole list is written, not only its fresh part: a record that was short or damaged would otherwise
    // keep only the new draws and rebuild other cookers next time.
    if (anyFresh) engine::Prefs::SetString(CookerIdxsKey, FormatIndices(used));
}

void LevelGenerator::SpawnDrinkMachine(LevelTemplate& levelTemplate, Level& level) {
    if (drinkPrefabs.empty()) {
        engine::Log::Error("LevelGenerator: no drink machine templates; the level has none");
        return;
    }
    const int index = DrawOrStored(Count(drinkPrefabs.size()), savedLevel, currDrinkPrefabIdx, "drink machine");
    currDrinkPrefabIdx = index;
    if (engine::SceneObject* prefab = drinkPrefabs[static_cast<size_t>(index)].Get()) {
        if (engine::SceneObject* machine = world().Spawn(*prefab)) {
            level.drinkMachinesParents.emplace_back(machine);
            Place(*machine, TransformOf(levelTemplate.drinkSpawnPos), TransformOf(levelTemplate.unlockArea));
        }
    } else {
        engine::Log::Error("LevelGenerator: drink machine template " + std::to_string(index) + " is missing");
    }
    // The index is stored even if the template was missing or could not be spawned, so the next
    // build tries the same entry again.
    engine::Prefs::SetInt(DrinkIdxKey, index);
}

// Dining and kitchen are handled separately: an empty list on one side leaves that floor and its
// key alone while the other is still painted. The dining draw comes first, and a rebuild has to
// keep that order to use the random source in the same way.
void LevelGenerator::SetupFloors(LevelTemplate& levelTemplate) {
    const bool hasDining = !diningMats.empty();
    const bool hasKitchen = !kitchenMats.empty();
    if (hasDining) {
        currDiningMatIdx = DrawOrStored(Count(diningMats.size()), savedLevel, currDiningMatIdx, "dining material");
        PaintFloors(levelTemplate.diningFloorMRs, diningMats[static_cast<size_t>(currDiningMatIdx)]);
    } else {
        engine::Log::Error("LevelGenerator: no dining floor materials; the floor keeps its own");
    }
    if (hasKitchen) {
        currKitchenMatIdx = DrawOrStored(Count(kitchenMats.size()), savedLevel, currKitchenMatIdx, "kitchen material");
        PaintFloors(levelTemplate.kitchenFloorMRs, kitchenMats[static_cast<size_t>(currKitchenMatIdx)]);
    } else {
        engine::Log::Error("LevelGenerator: no kitchen floor materials; the floor keeps its own");
    }
    if (hasDining) engine::Prefs::SetInt(DiningMatIdxKey, currDiningMatIdx);
    if (hasKitchen) engine::Prefs::SetInt(KitchenMatIdxKey, currKitchenMatIdx);
}

// Splits one table group in two: its first table goes to the start area, the rest stay in the
// group, which moves under the unlock area and feeds the table upgrade group.
void LevelGenerator::SpawnTables(LevelTemplate& levelTemplate, Level& level) {
    const auto& groups = levelTemplate.tableGroups;
    if (groups.empty()) {
        engine::Log::Error("LevelGenerator: '" + levelTemplate.sceneObject().name() +
                           "' has no table groups; the level has no tables");
        return;
    }
    const int index = DrawOrStored(Count(groups.size()), savedLevel, currTableGroupIdx, "table group");
    currTableGroupIdx = index;
    engine::SceneObject* prefab = groups[static_cast<size_t>(index)].Get();
    engine::SceneObject* group = prefab ? world().Spawn(*prefab) : nullptr;
    if (!group) {
        engine::Log::Error("LevelGenerator: table group " + std::to_string(index) + " is missing");
        engine::Prefs::SetInt(TableGroupIdxKey, index);
        return;
    }
    // The group is moved while it still holds all its tables. Once the first one has left for the
    // start area, moving the group would leave that table behind.
    if (engine::Transform* at = TransformOf(levelTemplate.tableSpawnPos))
        group->transform().SetPosition(at->position());

    // A snapshot: the first table leaves the group below.
    const std::vector<engine::Transform*> children = group->transform().children();
    // Tables are listed in child order, so the starting table comes first when it has a Table. A
    // child without one is not listed here but is still wired below.
    for (engine::Transform* child : children)
        if (auto* table = child->sceneObject().GetComponentInChildren<Table>(true)) level.tables.emplace_back(table);

    auto* startGroup = ComponentOn<UpgradeGroup>(levelTemplate.startUpgradeGroup);
    auto* tableGroup = ComponentOn<UpgradeGroup>(levelTemplate.tableUpgradeGroup);
    if (!children.empty()) {
        engine::SceneObject& first = children.front()->sceneObject();
        if (auto* area = first.GetComponent<UnlockArea>()) area->upgradeGroup = startGroup;
        if (engine::Transform* start = TransformOf(levelTemplate.startArea)) first.transform().SetParent(start, true);
    }
    if (engine::Transform* later = TransformOf(levelTemplate.unlockArea)) group->transform().SetParent(later, true);
    for (engine::Transform* child : children) {
        // Skips the first table once it has moved to the start area: of four tables, three join
        // the table group. When no start area is set, the first table is still a child of the
        // group and is assigned to the table group like the others.
        if (child->parent() != &group->transform()) continue;
        engine::SceneObject& table = child->sceneObject();
        if (tableGroup) tableGroup->upgradeGOs.emplace_back(&table);
        if (auto* area = table.GetComponent<UnlockArea>()) area->upgradeGroup = tableGroup;
    }
    engine::Prefs::SetInt(TableGroupIdxKey, index);
}

// Inspects the template in place and spawns nothing. Problems are collected instead of stopping at
// the first, except that without a LevelTemplate there are no fields to look at.
std::vector<std::string> LevelGenerator::FindTemplateProblems(engine::SceneObject& templateRoot) {
    std::vector<std::string> problems;
    const std::string name = "'" + templateRoot.name() + "'";
    auto* lt = templateRoot.GetComponent<LevelTemplate>();
    if (!templateRoot.GetComponent<Level>()) problems.push_back(name + " has no Level");
    if (!lt) {
        problems.push_back(name + " has no LevelTemplate");
        return problems;
    }
    // Returns the object as well as noting an empty handle, so the component checks below run only
    // on objects that exist and an unset field is reported once.
    auto need = [&](const engine::Handle<engine::SceneObject>& h, const char* field) {
        if (!h) problems.push_back(name + ": " + field + " is not set");
        return h.Get();
    };
    need(lt->tableSpawnPos, "tableSpawnPos");
    need(lt->drinkSpawnPos, "drinkSpawnPos");
    need(lt->startArea, "startArea");
    need(lt->unlockArea, "unlockArea");
    if (auto* o = need(lt->tableUpgradeGroup, "tableUpgradeGroup"); o && !o->GetComponent<UpgradeGroup>())
        problems.push_back(name + ": tableUpgradeGroup has no UpgradeGroup");
    if (auto* o = need(lt->startUpgradeGroup, "startUpgradeGroup"); o && !o->GetComponent<UpgradeGroup>())
        problems.push_back(name + ": startUpgradeGroup has no UpgradeGroup");
    if (auto* o = need(lt->startCookerUpgradeEnabler, "startCookerUpgradeEnabler");
        o && !o->GetComponent<UpgradeEnabler>())
        problems.push_back(name + ": startCookerUpgradeEnabler has no UpgradeEnabler");
    for (size_t i = 0; i < lt->cookerSpawnPos.size(); ++i)
        if (!lt->cookerSpawnPos[i]) problems.push_back(name + ": cookerSpawnPos " + std::to_string(i) + " is not set");
    // Checks the entries, not the length: an empty floor list is no problem here. The renderer
    // must be on the object itself, where PaintFloors looks for it.
    auto floors = [&](const std::vector<engine::Handle<engine::SceneObject>>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i] || !list[i]->GetComponent<engine::Renderer>())
                problems.push_back(name + ": " + field + " " + std::to_string(i) + " is not a renderer");
    };
    floors(lt->kitchenFloorMRs, "kitchenFloorMRs");
    floors(lt->diningFloorMRs, "diningFloorMRs");
    if (lt->tableGroups.empty()) problems.push_back(name + ": tableGroups is empty");
    for (size_t g = 0; g < lt->tableGroups.size(); ++g) {
        engine::SceneObject* group = lt->tableGroups[g].Get();
        const std::string where = name + ": table group " + std::to_string(g);
        if (!group) {
            problems.push_back(where + " is not set");
            continue;
        }
        if (group->transform().childCount() == 0) problems.push_back(where + " has no tables");
        for (engine::Transform* child : group->transform().children()) {
            engine::SceneObject& t = child->sceneObject();
            // Mirrors the lookups in SpawnTables: the UnlockArea has to be on the group's direct
            // child, while the Table may sit on it or below.
            if (!t.GetComponent<UnlockArea>()) problems.push_back(where + ": '" + t.name() + "' has no UnlockArea");
            if (!t.GetComponentInChildren<Table>(true)) problems.push_back(where + ": '" + t.name() + "' has no Table");
        }
    }
    return problems;
}
