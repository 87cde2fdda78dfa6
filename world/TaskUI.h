// The task list: one row per open task site, dimmed past what the player's stars can pay for.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Popup;
class TextLabel;

class TaskUI : public engine::Component {
public:
    static constexpr const char* MoreTasksText = "继续游戏，解锁更多任务";
    static constexpr float DimmedAlpha = 0.5f;

    // A row carrying a TaskButton (on its root or below) and a Button whose click calls TaskButton.Click.
    engine::TemplateRef buttonPrefab;
    // Where the rows go.
    engine::Handle<engine::SceneObject> root;
    // Slides the list up from below.
    engine::Handle<Popup> taskPopup;
    std::vector<engine::Handle<engine::SceneObject>> spawnedButtons;
    engine::Handle<TextLabel> taskCountText;
    // A row with a TextLabel (on its root or below).
    engine::TemplateRef textPrefab;

    void Show();
    // Close button.
    void Hide();
    void DoTask(int idx);
    void RefreshTaskCount();
    bool IsPopupShown() const;

private:
    engine::SceneObject* AddRow(const engine::TemplateRef& prefab);
    void AddTextRow();
};
