// Content registration of the level-completion and day-cycle components.
#include "flow/CompletionTypes.h"

#include "economy/UnlockArea.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/Chain.h"
#include "flow/CompleteHelper.h"
#include "flow/CompleteLevel.h"
#include "flow/DayCompleteUI.h"
#include "flow/DayManager.h"
#include "flow/DayStartUI.h"
#include "flow/LevelCompleteArea.h"

// Tells the type registry about seven components of the level-completion and day-cycle flow. Each
// registration pairs a component name with a callback that lists its authored fields, tying a
// content name to a member pointer. State that the components work out while running is left out
// of these lists.
void RegisterCompletionTypes() {
    // One type stands for the whole group, since they are all registered together; a second call
    // ends here instead of registering them again.
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(LevelCompleteArea)))) return;
    // The strings are the names content uses, separate from the C++ members. Renaming a member
    // leaves content alone, while changing a string does not.
    engine::RegisterComponent<LevelCompleteArea>("LevelCompleteArea", [](engine::FieldList<LevelCompleteArea>& f) {
        f.Add("leftDoor", &LevelCompleteArea::leftDoor);
        f.Add("rightDoor", &LevelCompleteArea::rightDoor);
        f.Add("tablesCountText", &LevelCompleteArea::tablesCountText);
        f.Add("tablesCountCanvas", &LevelCompleteArea::tablesCountCanvas);
        f.Add("starsCanvas", &LevelCompleteArea::starsCanvas);
        f.Add("chain", &LevelCompleteArea::chain);
        f.Add("doorsOpened", &LevelCompleteArea::doorsOpened);
        f.Add("completeLevel", &LevelCompleteArea::completeLevel);
        f.Add("unlockArea", &LevelCompleteArea::unlockArea);
        f.Add("arrowPos", &LevelCompleteArea::arrowPos);
        f.Add("enoughStars", &LevelCompleteArea::enoughStars);
    });
    engine::RegisterComponent<Chain>("Chain", [](engine::FieldList<Chain>& f) {
        f.Add("unlockJoint", &Chain::unlockJoint);
        f.Add("unlockColliders", &Chain::unlockColliders);
    });
    // The flag that blocks a second continue is not listed, because it belongs to one showing of
    // the screen and not to content.
    engine::RegisterComponent<CompleteLevel>("CompleteLevel", [](engine::FieldList<CompleteLevel>& f) {
        f.Add("levelCompletePopup", &CompleteLevel::levelCompletePopup);
        f.Add("bgImage", &CompleteLevel::bgImage);
        f.Add("rewardBtn", &CompleteLevel::rewardBtn);
    });
    engine::RegisterComponent<CompleteHelper>("CompleteHelper", [](engine::FieldList<CompleteHelper>& f) {
        // The fields shared with other helpers come from the base class, so they are listed there
        // once and only the extra one is added here.
        HelperBase::AddFields(f);
        f.Add("helpTextGO", &CompleteHelper::helpTextGO);
    });
    // The day, restaurant and served counters are missing on purpose: DayManager reads them from
    // the prefs in OnCreate, so an authored value would be overwritten.
    engine::RegisterComponent<DayManager>("DayManager", [](engine::FieldList<DayManager>& f) {
        f.Add("titleText", &DayManager::titleText);
        f.Add("dayStartUI", &DayManager::dayStartUI);
        f.Add("dayCompleteUI", &DayManager::dayCompleteUI);
        f.Add("restaurants", &DayManager::restaurants);
    });
    engine::RegisterComponent<DayStartUI>("DayStartUI", [](engine::FieldList<DayStartUI>& f) {
        f.Add("popup", &DayStartUI::popup);
        f.Add("dayText", &DayStartUI::dayText);
    });
    engine::RegisterComponent<DayCompleteUI>("DayCompleteUI", [](engine::FieldList<DayCompleteUI>& f) {
        f.Add("titleText", &DayCompleteUI::titleText);
        f.Add("slider", &DayCompleteUI::slider);
        // The order of these images matters, as DayCompleteUI takes the index as the zero-based
        // day.
        f.Add("dayImgs", &DayCompleteUI::dayImgs);
        f.Add("incompleteDaySprite", &DayCompleteUI::incompleteDaySprite);
        f.Add("completeDaySprite", &DayCompleteUI::completeDaySprite);
        f.Add("popup", &DayCompleteUI::popup);
    });
}
