// The town's build flow: which site is being built, the build and task panels, the camera, and the play button's
// walk into the next restaurant.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class SmoothFollow;
class Transform;
}  // namespace engine

class BuildGroup;
class BuildTown;
class BuildUI;
class CameraPan;
class FocusOn;
class TaskUI;

// The rig's follow is on ("smooth following") while the camera heads for a site, and off while the player pans
// the rig by hand; the two never run at once.
class BuildManager : public engine::Component {
public:
    static inline engine::Handle<BuildManager> Instance;
    static constexpr float PlayFocusOrthoSize = 10;
    static constexpr float EnterLevelDelay = 0.3f;
    static constexpr const char* MapScene = "MapScene 1";

    engine::Handle<BuildTown> buildTown;
    engine::Handle<BuildGroup> selectedBuildGroup;
    engine::Handle<TaskUI> taskUI;
    engine::Handle<BuildUI> buildUI;
    // The town's main buttons.
    engine::Handle<engine::SceneObject> buttonGroup;
    engine::Handle<engine::SmoothFollow> smoothPosition;
    engine::Handle<FocusOn> focusOn;
    engine::Handle<CameraPan> cameraPan;

    void ShowBuild();
    void HideBuild();
    void ShowButtons();
    void EnablePan();
    void DisablePan();
    void DelayedEnablePan(float delay);
    void ShowTasks();
    // Task site idx.
    void SelectBuildGroup(int idx);
    void SelectRestaurantBuildGroup(int idx);
    void SelectBuildGroup(BuildGroup* site);
    // Shows option idx of the selected site (-1: none) without building it.
    void SelectOption(int idx);
    // Builds option idx of the selected site with effects.
    void BuildOption(int idx);
    // Task sites that are available and not built.
    int GetNumTasks() const;
    // False while the level's restaurant site has no restaurant built: that level has no door to walk in by.
    bool CanPlayLevel() const;
    // Walks the cook into the level's restaurant; with none built yet it offers the site's build popup instead.
    void PlayLevel();
    void Reload();

    // Points the rig's follow at `target` (the rig eases there while following is on).
    void FollowTarget(engine::Transform* target);
    void SetSmooth(bool on);
    bool IsBuilding() const { return building_; }
    bool IsPanEnabled() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetPan(bool on);
    void SetButtonsShown(bool shown);
    bool building_ = false;
};
