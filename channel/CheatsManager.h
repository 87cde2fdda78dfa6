// The developer tools' backend: wallet, gem and level changes, reload and level reset, and the debug-menu rows.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "platform/Event.h"

class CheatsManager : public engine::Component {
public:
    // The object content provides for the debug menu's rows (our publisher kit has no consent canvas of its own).
    static constexpr const char* DebugMenuName = "ConsentDebugMenu";
    static constexpr const char* RestaurantScene = "SampleScene";

    std::vector<engine::TemplateRef> CheatsPrefabs;

    static inline bool _initialized = false;
    static inline engine::Handle<CheatsManager> _instance;

    // The kept manager, else the first one in the world; null when there is none.
    static CheatsManager* Instance();

    // Without a level manager (the town) the stored level number is read and written.
    static int GetCurrentLevel();
    static void SetLevel(int val);
    // Never below level 0.
    static void AddLevel(int amount);
    // 0 without a coin wallet in the scene.
    static int GetCurrentCoins();
    // Never below 0 and never past the largest count; without a wallet only a log line.
    static void AddCoins(int amount);
    static int GetCurrentGems();
    static void AddGems(int amount);
    static void Reload();
    // Clears every cooker, unlock pad and upgrade pad of the scene (locked ones too), then reloads. Pads with a
    // lasting prefix of their own (the idle booth's) keep their level.
    static void ResetCurrentLevel();

    // Whether the debug rows were added (once per process, and only in testers' builds).
    static bool RowsAdded() { return rowsAdded_; }
    static void ResetForTests();

    // The menu's own close button: the kit's debug menu closes, and the rows with it.
    void CloseDebugMenu();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnKitInitialized();
    // True once the rows are under the debug menu; false (and a log line the first time) without one.
    bool TryAddRows();

    // The object the rows hang under; it shows exactly while the kit's debug menu is open.
    engine::Handle<engine::SceneObject> menu_;
    platform::SubscriptionId kitSubscription_ = 0;
    bool kitSubscribed_ = false;
    int sceneSubscription_ = 0;
    bool sceneSubscribed_ = false;

    static inline bool rowsAdded_ = false;
    static inline bool missingMenuLogged_ = false;
};
