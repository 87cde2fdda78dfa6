// The exit overlay: the back button's popup or the channel's own dialog, and the developer's test-mode key.
#include "OverlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Drives the exit popup with simulated key presses and button clicks, and judges it by its canvas
// group, its static flags and the logged ad calls. Every test starts in the town with the
// mini-video open and an empty log, so a logged close or open of that ad comes from the popup or
// the test itself. The exit overlay is built by a separate method because some tests need a second
// one after a scene change or in a new world.
class ExitPopupTest : public OverlayTest {
protected:
    ExitPopupTest() {
        // The town has to be active first, because the mini-video opens in no other scene and the
        // ShowMiniVideo call below would do nothing.
        world->LoadSceneNow("TownScene");
        MakeOverlay("Overlay", OvelCanvasType::other, [&](OvelCanvas& o, engine::SceneObject& obj) {
            obj.AddComponent<engine::RectTransform>();
            obj.AddComponent<engine::Canvas>();
            o.miniVideoRect = engine::CreateUiObject(*world, "MiniVideo", &obj.transform());
        });
        MakeExit();
        OvelCanvas::ShowMiniVideo(nullptr);
        // Drops the calls made by the set-up, so that a later OpenAdInRect for mini_video can only
        // mean a reopening.
        log->Clear();
    }
    // Overwrites the three pointers below, so they refer to the newest overlay. The objects belong
    // to the world, and the old pointers must not be used once their scene has gone.
    void MakeExit() {
        exitOverlay = MakeOverlay("Exit", OvelCanvasType::exit, [&](OvelCanvas&, engine::SceneObject& obj) {
            group = obj.AddComponent<engine::CanvasGroup>();
            group->SetAlpha(0);
            popup = obj.AddComponent<PopupExitGame>();
            popup->btnSure = AddButton(obj, "Sure");
            popup->btnCancel = AddButton(obj, "Cancel");
            popup->btnClose = AddButton(obj, "Close");
        });
    }

    OvelCanvas* exitOverlay = nullptr;
    PopupExitGame* popup = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(ExitPopupTest, BackButtonOpensThePopupOverTheMiniVideoAndCancelRestoresIt) {
    PressKey("Escape");
    EXPECT_TRUE(PopupExitGame::IsActive);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    EXPECT_EQ(CountCalls("OpenAdInRect", "load_msg"), 1);
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 1);
    // Time passes before the count, so an ad that opens up to 0.6 seconds after the popup is
    // included.
    world->Advance(0.6f);
    EXPECT_EQ(Opens("exit_game"), 1);

    // A second press while open opens nothing more.
    PressKey("Escape");
    EXPECT_EQ(CountCalls("OpenAdInRect", "load_msg"), 1);

    popup->btnCancel->Click();
    EXPECT_FALSE(PopupExitGame::IsActive);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->interactable || group->blocksRaycasts);
    EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
    // Cancel brings the mini-video back because it was showing when the popup opened.
    EXPECT_EQ(CountCalls("OpenAdInRect", "mini_video"), 1);
    EXPECT_TRUE(OvelCanvas::IsShowingMiniVideo);

    // Closing a closed popup leaves another panel's native ad alone.
    popup->btnClose->Click();
    EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
}

// The popup restores only what it closed itself: with the ad hidden beforehand, Hide has nothing
// to reopen.
TEST_F(ExitPopupTest, MiniVideoHiddenBeforeTheOpenStaysHidden) {
    OvelCanvas::HideMiniVideo();
    PressKey("Escape");
    popup->Hide();
    EXPECT_EQ(CountCalls("OpenAdInRect", "mini_video"), 0);
}

TEST_F(ExitPopupTest, ChannelWithItsOwnExitDialogNeverShowsThePopup) {
    channel->answers.supportsExitDialog = true;
    PressKey("Escape");
    EXPECT_EQ(log->Count("OpenExitDialog"), 1);
    EXPECT_FALSE(PopupExitGame::IsActive);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(CountCalls("OpenAdInRect", "load_msg"), 0);
}

TEST_F(ExitPopupTest, APopupLeavingOpenWithItsSceneDoesNotBlockTheNextOne) {
    PressKey("Escape");
    ASSERT_TRUE(PopupExitGame::IsActive);
    // The scene goes while its popup is open, without any button being pressed. The popup must
    // clear the static IsActive and close its native ad on the way out, otherwise the next popup
    // would count as already open.
    world->LoadSceneNow("SampleScene");
    EXPECT_FALSE(PopupExitGame::IsActive);
    EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
    MakeExit();
    PressKey("Escape");
    EXPECT_TRUE(PopupExitGame::IsActive);
}

TEST_F(ExitPopupTest, SureQuitsThroughTheAppsHandler) {
    int quits = 0;
    // The handler refers to a local variable; the fixture's destructor sets the static back to
    // null after the test.
    PopupExitGame::QuitHandler = [&] { ++quits; };
    PressKey("Escape");
    popup->btnSure->Click();
    EXPECT_TRUE(PopupExitGame::QuitRequested);
    EXPECT_EQ(quits, 1);
}

TEST_F(ExitPopupTest, TestModeKeyWorksOnlyInDevelopmentAndCheatBuilds) {
    struct Case {
        const char* name;
        bool developmentBuild;
        const char* packageMode;
        bool toggles;
    };
    const Case cases[] = {
        {"release, no mode", false, "none", false},
        {"release, money", false, "money", false},
        {"release, cheat", false, "cheat", true},
        {"development", true, "none", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        // Has to follow NewWorld, which puts this flag back to its initial value. The package mode
        // likewise has to be set before the overlay is built.
        DevelopmentModeOnly::IsDevelopmentBuild = c.developmentBuild;
        SetPackageMode(c.packageMode);
        MakeExit();
        PressKey("T");
        EXPECT_EQ(SDKManager::TestMode, c.toggles);
        EXPECT_EQ(CountCalls("CloseAd", "banner"), c.toggles ? 1 : 0);
    }
}

TEST_F(ExitPopupTest, TestModeKeyClosesTheDockedAdsOnTheWayIn) {
    DevelopmentModeOnly::IsDevelopmentBuild = true;
    PressKey("T");
    ASSERT_TRUE(SDKManager::TestMode);
    for (const char* placement : {"banner", "mini_video", "load_msg"}) EXPECT_EQ(CountCalls("CloseAd", placement), 1);
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);
    PressKey("T");
    EXPECT_FALSE(SDKManager::TestMode);
    // Switching test mode off closes nothing further, so the count from the way in stays at one.
    EXPECT_EQ(CountCalls("CloseAd", "banner"), 1);
}

}  // namespace
