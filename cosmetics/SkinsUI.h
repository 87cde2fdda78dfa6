// The skin browser's choose button ("选择", "使用中", "未解锁") and its two tab bars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

// Holds the choose button's three looks and shows or hides the two tab bars. Each SetButton call
// sets text, colour and enabled state together, so the calls can follow one another in any order.
class ButtonUI;
class NavBar;

class SkinsUI : public engine::Component {
public:
    static constexpr const char* SelectedText = "使用中";
    static constexpr const char* SelectText = "选择";
    static constexpr const char* LockedText = "未解锁";

    engine::Handle<ButtonUI> selectButtonUI;
    engine::Color selectedColor = engine::Color::white();
    engine::Color selectColor = engine::Color::white();
    engine::Color lockedColor = engine::Color::white();
    engine::Handle<NavBar> emotesNavBar;
    engine::Handle<NavBar> topNavBar;

    void SetButtonSelected();
    void SetButtonSelect();
    void SetButtonLocked();
    void ShowTopNavBar();
    void HideTopNavBar();
    void ShowEmotesNavBar();
    void HideEmotesNavBar();

    // Both bars start hidden.
    void OnStart() override;

private:
    // Set by ShowTopNavBar and not cleared by hiding; it keeps OnStart from hiding a bar that was
    // already shown.
    bool topShownEarly_ = false;
};
