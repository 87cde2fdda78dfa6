// The registration list: engine modules first (the game's fields refer to their types), then the game folders.
#include "app/game/GameTypes.h"

#include "boosters/BoostersTypes.h"
#include "channel/ChannelTypes.h"
#include "cosmetics/CosmeticsTypes.h"
#include "dining/DiningTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/nav/NavContent.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/view/ViewTypes.h"
#include "flags/FlagsTypes.h"
#include "flow/CompletionTypes.h"
#include "flow/FlowContentTypes.h"
#include "flow/Level.h"
#include "items/ItemsTypes.h"
#include "kitchen/KitchenTypes.h"
#include "pests/PestsTypes.h"
#include "player/PlayerTypes.h"
#include "shop/ShopTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "util/UtilTypes.h"
#include "world/GeneratorTypes.h"
#include "world/WorldTypes.h"

namespace app {

// The calls run strictly in the order written. GameApp::Create makes this call before it creates
// the world, installs the content folder and loads the first scene, so a type added here is known
// by the time any of those read it.
void RegisterAllTypes() {
    engine::RegisterViewTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    // The game's own folders start here, and a new one belongs below the engine calls. A folder
    // can need more than one line: flow/ is included through three headers and world/ through two.
    RegisterFlagsTypes();
    RegisterFlowContentTypes();
    RegisterFlowTypes();
    RegisterUiGameTypes();
    RegisterCompletionTypes();
    RegisterChannelTypes();
    RegisterItemsTypes();
    RegisterUtilTypes();
    RegisterEconomyTypes();
    RegisterPlayerTypes();
    RegisterCosmeticsTypes();
    RegisterKitchenTypes();
    RegisterDiningTypes();
    RegisterShopTypes();
    RegisterBoostersTypes();
    RegisterPestsTypes();
    RegisterTutorialTypes();
    RegisterGeneratorTypes();
    RegisterWorldTypes();
}

}  // namespace app
