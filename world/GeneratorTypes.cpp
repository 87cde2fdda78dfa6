// Content registration of the level generator: template lists by resource path, materials by asset name.
#include "world/GeneratorTypes.h"

#include "engine/content/FieldList.h"
#include "engine/content/LoadContext.h"
#include "engine/view/AssetCodec.h"
#include "engine/view/Material.h"
#include "flow/LevelTemplate.h"
#include "world/LevelGenerator.h"

namespace {

using nlohmann::json;

// A template resource path, held as the template's root: the generator copies roots, and code hands it roots too.
struct TemplateRootCodec {
    std::string Expected() const { return engine::FieldCodec<engine::TemplateRef>{}.Expected(); }
    // Parses the path with the TemplateRef codec, then builds the template in the context's world
    // right away. A template that can't be built therefore fails while the content loads, not
    // later when a level is generated.
    bool Load(engine::Handle<engine::SceneObject>& out, const json& j, engine::LoadContext& ctx,
              std::string& error) const {
        engine::TemplateRef ref;
        if (!engine::FieldCodec<engine::TemplateRef>{}.Load(ref, j, ctx, error)) return false;
        // An empty path is valid and gives an empty handle; the generator tests each template for
        // null before copying it.
        if (ref.empty()) {
            out.Reset();
            return true;
        }
        engine::SceneObject* root = ref.Load(ctx.world());
        if (!root) {
            // The path itself parsed well, so no message has been set yet and the reason has to be
            // written here.
            error = "the template \"" + ref.path + "\" failed to build (see the log)";
            return false;
        }
        out = engine::Handle<engine::SceneObject>(root);
        return true;
    }
};
using TemplateList = engine::VectorCodec<engine::Handle<engine::SceneObject>, TemplateRootCodec>;

// A material: the name of a Material asset (copied), or written out.
struct MaterialCodec {
    std::string Expected() const {
        return "the name of a Material, or " + engine::FieldCodec<engine::Material>{}.Expected();
    }
    bool Load(engine::Material& out, const json& j, engine::LoadContext& ctx, std::string& error) const {
        // The JSON type picks the form: a string is looked up as an asset name, and everything
        // else goes to the plain Material codec, which also reports the errors for wrong types.
        if (j.is_string()) {
            std::shared_ptr<const engine::Material> m;
            if (!engine::AssetPtrCodec<const engine::Material>{}.Load(m, j, ctx, error)) return false;
            // The lists hold materials by value, so the shared asset is copied; m is read just
            // after its codec has succeeded.
            out = *m;
            return true;
        }
        return engine::FieldCodec<engine::Material>{}.Load(out, j, ctx, error);
    }
};
using MaterialList = engine::VectorCodec<engine::Material, MaterialCodec>;

}  // namespace

// The strings are the field names that authored content uses, so renaming one breaks the content
// that sets it, while the C++ member can be renamed freely.
void RegisterGeneratorTypes() {
    engine::RegisterComponent<LevelGenerator>("LevelGenerator", [](engine::FieldList<LevelGenerator>& f) {
        f.Add("levelTemplates", &LevelGenerator::levelTemplates, TemplateList{});
        f.Add("kitchenMats", &LevelGenerator::kitchenMats, MaterialList{});
        f.Add("diningMats", &LevelGenerator::diningMats, MaterialList{});
        f.Add("cookerPrefabs", &LevelGenerator::cookerPrefabs, TemplateList{});
        f.Add("drinkPrefabs", &LevelGenerator::drinkPrefabs, TemplateList{});
    });
    // Replaces the references-only registration of the level module; these fields remap the same references.
    engine::RegisterComponent<LevelTemplate>("LevelTemplate", [](engine::FieldList<LevelTemplate>& f) {
        // The groups are whole templates that SpawnTables copies, hence the template codec; the
        // fields below name no codec and take the default one for their type.
        f.Add("tableGroups", &LevelTemplate::tableGroups, TemplateList{});
        f.Add("kitchenFloorMRs", &LevelTemplate::kitchenFloorMRs);
        f.Add("diningFloorMRs", &LevelTemplate::diningFloorMRs);
        f.Add("tableSpawnPos", &LevelTemplate::tableSpawnPos);
        f.Add("drinkSpawnPos", &LevelTemplate::drinkSpawnPos);
        f.Add("cookerSpawnPos", &LevelTemplate::cookerSpawnPos);
        f.Add("startArea", &LevelTemplate::startArea);
        f.Add("unlockArea", &LevelTemplate::unlockArea);
        f.Add("tableUpgradeGroup", &LevelTemplate::tableUpgradeGroup);
        f.Add("startUpgradeGroup", &LevelTemplate::startUpgradeGroup);
        f.Add("startCookerUpgradeEnabler", &LevelTemplate::startCookerUpgradeEnabler);
    });
}
