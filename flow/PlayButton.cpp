// Play: the town prepares the level, and a second later the restaurant loads.
#include "flow/PlayButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "ui/TextLabel.h"
#include "world/BuildManager.h"

// Shows the stored level number, counted from 1, and starts that level when Play is called. Play
// lets the BuildManager prepare first, then schedules LoadLevelScene by its registered name, which
// is why both constructors register it.
PlayButton::PlayButton() { RegisterInvoke("LoadLevelScene", &PlayButton::LoadLevelScene); }
PlayButton::PlayButton(const PlayButton& o) : Component(o), levelNumText(o.levelNumText) {
    RegisterInvoke("LoadLevelScene", &PlayButton::LoadLevelScene);
}

void PlayButton::OnStart() {
    if (levelNumText)
        levelNumText->SetText("第" + std::to_string(SaveKeys::StoredLevelNumber() + 1) + "关");
}

void PlayButton::Play() {
    if (BuildManager* bm = BuildManager::Instance.Get()) {
        // No restaurant built for the level yet: the town offers its site, and nothing loads.
        const bool ready = bm->CanPlayLevel();
        bm->PlayLevel();
        if (!ready) return;
    } else
        engine::Log::Error("PlayButton: no BuildManager in this scene; the level starts without the town's preparation");
    Invoke("LoadLevelScene", 1.0f);
}

void PlayButton::LoadLevelScene() { world().LoadSceneAsync("SampleScene"); }
