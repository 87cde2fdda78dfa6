// The content loader on arbitrary bytes: as a scene, as a template and as an asset file. Any result is fine as long
// as the loader answers with a message instead of crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavContent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/view/ViewTypes.h"

namespace {

bool Init() {
    engine::Log::SetSink({});
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterViewTypes();
    engine::RegisterNavTypes();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Init();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        engine::World world;
        engine::Content::LoadSceneFromJson(world, "Fuzz", text);
    }
    {
        engine::World world;
        engine::Content::LoadTemplateFromJson(world, "Fuzz/Template", text);
    }
    {
        engine::World world;
        engine::Content::AddFiles(world, {{"assets/Fuzz.json", text}});
    }
    return 0;
}
