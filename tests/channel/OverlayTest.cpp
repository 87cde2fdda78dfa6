// The overlay kinds: channel buttons, feedback, the persistent overlay, mini-video placement, tips and loading.
#include "OverlayFixture.h"
#include "channel/CheatPanel.h"
#include "channel/CloseMiniVideo.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Drives OvelCanvas through its CanvasType values and reads the outcome from object state, labels
// and the call log. Settings that an overlay reads while it is created, such as the channel name
// or package mode, are put in place before MakeOverlay is called. MiniVideoTest adds a canvas with
// a slot to place the video over, and LoadingTest builds a Loading scene steered by config.txt.
// Timed behaviour is checked by advancing the world to just before and just after the moment it is
// due.
TEST_F(OverlayTest, ChannelButtonsShowOnlyOnTheirChannels) {
    struct Case {
        const char* channelName;
        bool feedbackShown;
        bool moreGamesShown;
    };
    for (const Case& c : {Case{"oppo", true, true}, Case{"vivo", true, false}, Case{"test", false, false}}) {
        SCOPED_TRACE(c.channelName);
        NewWorld();
        // Set before the overlays are made, because they decide during creation whether to stay
        // active.
        channel->answers.channelName = c.channelName;
        engine::SceneObject* window = world->CreateObject("FeedbackWindow");
        window->SetActive(false);
        OvelCanvas* feedback = MakeOverlay("Feedback", OvelCanvasType::feedbackBtn,
                                           [&](OvelCanvas& o, engine::SceneObject&) { o.feedBackWin = window; });
        OvelCanvas* moreGames = MakeOverlay("MoreGames", OvelCanvasType::oppoCenter);
        EXPECT_EQ(feedback->sceneObject().activeSelf(), c.feedbackShown);
        EXPECT_EQ(moreGames->sceneObject().activeSelf(), c.moreGamesShown);
        // A shown kind got a button of its own to press.
        if (c.feedbackShown) {
            // The click comes after the shown check because an overlay hidden on its channel may
            // have no button to fetch.
            feedback->GetComponent<engine::Button>()->Click();
            EXPECT_TRUE(window->activeSelf());
        }
        if (c.moreGamesShown) {
            moreGames->GetComponent<engine::Button>()->Click();
            EXPECT_EQ(log->Count("OpenMoreGames"), 1);
        }
    }
}

TEST_F(OverlayTest, FeedbackWindowShowsTheChannelsTextAndClosesItself) {
    channel->answers.channelName = "oppo";
    android->customSettings = std::string("PackageMode_common") + AndroidManager::PWD_PACKAGEMODE + "|Feedbackoppo_text";
    engine::Button* close = nullptr;
    engine::Text* info = nullptr;
    // The setup function runs inside MakeOverlay, so close and info are filled by the time it
    // returns.
    OvelCanvas* window = MakeOverlay("FeedbackWindow", OvelCanvasType::feedbackWin,
                                     [&](OvelCanvas& o, engine::SceneObject& obj) {
                                         close = AddButton(obj, "Close");
                                         info = world->CreateObject("Info", &obj.transform())
                                                    ->AddComponent<engine::Text>();
                                         o.btnFeedBackClose = close;
                                         o.txtFeedBackInfo = info;
                                     });
    // The channel is oppo, so the label is filled from the Feedbackoppo entry, whose value is
    // text.
    EXPECT_EQ(info->text, "text");
    close->Click();
    EXPECT_FALSE(window->sceneObject().activeSelf());

    // A feedback button without its window says so instead of failing.
    engine::Log::Capture capture;
    // No setup function is given, so feedBackWin stays unset and the click has no window to open;
    // the message in the log is the expected result.
    OvelCanvas* button = MakeOverlay("Feedback", OvelCanvasType::feedbackBtn);
    button->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(capture.Contains("can't find FeedBack Window"));
}

// The test adds no buttons itself: each of these kinds must supply its own and connect it to the
// channel's page.
TEST_F(OverlayTest, PrivacyAndUserAgreementOpenTheChannelsPages) {
    MakeOverlay("Privacy", OvelCanvasType::privacy)->GetComponent<engine::Button>()->Click();
    MakeOverlay("Agreement", OvelCanvasType::userAgreement)->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(log->Count("OpenPrivacyPolicy"), 1);
    EXPECT_EQ(log->Count("OpenUserAgreement"), 1);
}

TEST_F(OverlayTest, CheatButtonExistsOnlyInCheatBuilds) {
    for (const char* mode : {"none", "common", "money", "cheat", "CHEAT"}) {
        SCOPED_TRACE(mode);
        NewWorld();
        SetPackageMode(mode);
        engine::SceneObject* panelObj = world->CreateObject("CheatPanel");
        // The panel starts hidden, so that finding it active later can be put down to the click.
        panelObj->SetActive(false);
        auto* panel = panelObj->AddComponent<CheatPanel>();
        engine::Button* cheatBtn = nullptr;
        MakeOverlay("Overlay", OvelCanvasType::other, [&](OvelCanvas& o, engine::SceneObject& obj) {
            cheatBtn = AddButton(obj, "CheatButton");
            o.cheatBtn = cheatBtn;
            o.cheatPanel = panel;
        });
        // Both spellings count as a cheat build, since the mode is read without regard to letter
        // case. The other three modes must leave the button hidden.
        const bool cheat = std::string(mode) == "cheat" || std::string(mode) == "CHEAT";
        EXPECT_EQ(cheatBtn->sceneObject().activeSelf(), cheat);
        if (cheat) {
            cheatBtn->Click();
            EXPECT_TRUE(panelObj->activeSelf());
        }
    }
}

TEST_F(OverlayTest, ASecondPersistentOverlayStepsAside) {
    OvelCanvas* first = MakeOverlay("Overlay", OvelCanvasType::other);
    OvelCanvas* second = MakeOverlay("Overlay", OvelCanvasType::other);
    // The handle is taken while the second overlay still exists. It turns false once the object is
    // destroyed, whereas the raw pointer would dangle and must not be used after the frame.
    engine::Handle<OvelCanvas> secondHandle(second);
    Frame();
    EXPECT_EQ(OvelCanvas::Instance.Get(), first);
    EXPECT_FALSE(secondHandle);
    // The first overlay must also outlive a scene change, so Instance still has to point to it
    // afterwards.
    world->LoadSceneNow("SampleScene");
    EXPECT_EQ(OvelCanvas::Instance.Get(), first);
}

// Supplies a persistent overlay whose canvas holds two rectangles: the video's own and the slot it
// should cover. Both are handed over during setup, and the tests compare their screen positions as
// text.
class MiniVideoTest : public OverlayTest {
protected:
    MiniVideoTest() {
        overlay = MakeOverlay("Overlay", OvelCanvasType::other, [&](OvelCanvas& o, engine::SceneObject& obj) {
            obj.AddComponent<engine::RectTransform>();
            obj.AddComponent<engine::Canvas>();
            mini = engine::CreateUiObject(*world, "MiniVideo", &obj.transform());
            slot = engine::CreateUiObject(*world, "Slot", &obj.transform());
            // The slot gets a size and an offset of its own, so that a match between the two
            // rectangles has to come from placing the video over it.
            slot->sizeDelta = {300, 200};
            slot->SetAnchoredPosition({200, -400});
            o.miniVideoRect = mini;
            o.targetMiniVideoRect = slot;
        });
    }
    std::string RectText(engine::RectTransform* r) { return platform::ToString(OvelCanvas::ToScreenRect(r)); }

    OvelCanvas* overlay = nullptr;
    engine::RectTransform* mini = nullptr;
    engine::RectTransform* slot = nullptr;
};

TEST_F(MiniVideoTest, OpensOnlyInTheTownOverItsSlot) {
    // No scene named TownScene has been loaded yet, so the request must neither reach the channel
    // nor set the showing flag.
    OvelCanvas::ShowMiniVideo(nullptr);
    EXPECT_EQ(CountCalls("OpenAdInRect", "mini_video"), 0);
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);

    world->LoadSceneNow("TownScene");
    OvelCanvas::ShowMiniVideo(nullptr);
    EXPECT_TRUE(OvelCanvas::IsShowingMiniVideo);
    ASSERT_EQ(CountCalls("OpenAdInRect", "mini_video"), 1);
    // With null passed, the place comes from targetMiniVideoRect. The rectangle sent to the
    // channel and the video's own rectangle must both match the slot.
    EXPECT_EQ(log->Last("OpenAdInRect")->args[1], RectText(slot));
    EXPECT_EQ(RectText(mini), RectText(slot));
}

TEST_F(MiniVideoTest, IsPlacedOnceUntilTheRectIsReset) {
    world->LoadSceneNow("TownScene");
    OvelCanvas::ShowMiniVideo(nullptr);
    // Kept as text before the slot moves, because RectText gives the slot's position at the time
    // of the call.
    const std::string firstPlace = RectText(slot);
    slot->SetAnchoredPosition({-200, 300});
    OvelCanvas::ShowMiniVideo(nullptr);
    // The slot has moved, yet the second opening still uses the first place. ResetRect must be
    // called before a new position is taken up.
    EXPECT_EQ(log->Last("OpenAdInRect")->args[1], firstPlace);
    OvelCanvas::ResetRect();
    OvelCanvas::ShowMiniVideo(nullptr);
    EXPECT_EQ(log->Last("OpenAdInRect")->args[1], RectText(slot));
    // Makes sure the move really changed the screen rectangle; otherwise the comparisons above
    // could not tell the old place from the new one.
    EXPECT_NE(RectText(slot), firstPlace);
}

TEST_F(MiniVideoTest, SlotOpensWhileEnabledAndClosesWhenDisabled) {
    world->LoadSceneNow("TownScene");
    OvelCanvas* slotKind = MakeOverlay("MiniVideoSlot", OvelCanvasType::miniVideo);
    // Creating the overlay in the town is enough to open the video; no call to ShowMiniVideo is
    // made here.
    EXPECT_EQ(CountCalls("OpenAdInRect", "mini_video"), 1);
    slotKind->sceneObject().SetActive(false);
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 1);
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);
}

TEST_F(MiniVideoTest, CloseMiniVideoKeepsItClosedForThreeSecondsUntilDestroyed) {
    world->CreateObject("Closer")->AddComponent<CloseMiniVideo>();
    Frame();
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 1);
    world->Advance(3.1f);
    // One close comes in the first frame and three more at one-second steps, which makes 4 after
    // 3.1 further seconds. The next three seconds must add none.
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 4);
    world->Advance(3);
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 4);

    // The first closer still exists but has finished repeating, so after this clear the calls
    // counted below come from the second one.
    log->Clear();
    engine::SceneObject* closer = world->CreateObject("Closer2");
    closer->AddComponent<CloseMiniVideo>();
    world->Advance(1.5f);
    world->Destroy(closer);
    world->Advance(3);
    // In 1.5 seconds the second closer acts at the start and again after one second, which gives
    // 2. Destroying it must cancel the remaining repeats.
    EXPECT_EQ(CountCalls("CloseAd", "mini_video"), 2);
}

TEST_F(OverlayTest, ATipHidesAfterTwoSecondsEvenWithoutATipsOverlay) {
    engine::SceneObject* tipObj = nullptr;
    MakeOverlay("Overlay", OvelCanvasType::other, [&](OvelCanvas& o, engine::SceneObject& obj) {
        tipObj = world->CreateObject("Tips", &obj.transform());
        o.objTips = tipObj;
    });
    // The tip object has no text label, so this also checks that showing a tip works without a
    // place to write the message.
    OvelCanvas::ShowTips("钻石不足！");
    EXPECT_TRUE(tipObj->activeSelf());
    world->Advance(1.9f);
    EXPECT_TRUE(tipObj->activeSelf());
    // Brings the total to 2.1 seconds, just past the two-second limit; at 1.9 the tip had to be
    // visible still.
    world->Advance(0.2f);
    EXPECT_FALSE(tipObj->activeSelf());
}

TEST_F(OverlayTest, TipsOverlayLendsItsLabelToAPersistentOverlayWithout) {
    MakeOverlay("Overlay", OvelCanvasType::other);
    engine::Text* label = nullptr;
    // The label is a child of the tips overlay and is never assigned to a field, so the overlay
    // has to find it by itself.
    OvelCanvas* tips = MakeOverlay("Tips", OvelCanvasType::tips, [&](OvelCanvas&, engine::SceneObject& obj) {
        label = world->CreateObject("Label", &obj.transform())->AddComponent<engine::Text>();
    });
    OvelCanvas::ShowTips("广告未加载");
    EXPECT_EQ(label->text, "广告未加载");
    // Instance is still the persistent overlay, and its empty objTips now refers to the tips
    // object. That object is therefore the one hidden when the time is up.
    EXPECT_EQ(OvelCanvas::Instance->objTips.Get(), &tips->sceneObject());
    world->Advance(2.1f);
    EXPECT_FALSE(tips->sceneObject().activeSelf());
}

// Builds the loading overlay inside a scene loader, so that it belongs to the Loading scene and
// goes away with it. The raw pointers are filled by the loader and are valid just as long as that
// scene is loaded.
class LoadingTest : public OverlayTest {
protected:
    void BuildLoadingScene(const std::string& sceneName) {
        // The scene name is captured by value because the world keeps this function after
        // BuildLoadingScene has returned.
        world->RegisterScene("Loading", [this, sceneName](engine::World& w, engine::Scene&) {
            engine::SceneObject* obj = w.CreateObject("Loading");
            loading = obj->AddComponent<OvelCanvas>();
            loading->CanvasType = OvelCanvasType::loading;
            loading->loadingSceneName = sceneName;
            loading->imgLoading = w.CreateObject("Bar", &obj->transform())->AddComponent<engine::Image>();
            loading->imgLoadingBg = w.CreateObject("Background", &obj->transform())->AddComponent<engine::Image>();
            loading->logoSplash.asset = splash;
            bar = loading->imgLoading.Get();
            background = loading->imgLoadingBg.Get();
            return engine::LoadResult{};
        });
        world->LoadSceneNow("Loading");
    }
    std::shared_ptr<engine::Sprite> splash = std::make_shared<engine::Sprite>();
    OvelCanvas* loading = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* background = nullptr;
};

TEST_F(LoadingTest, ConfigFileChoosesSplashAndMainScene) {
    struct Case {
        const char* config;
        bool splashShown;
        bool loadsMain;
    };
    for (const Case& c : {Case{"", false, false}, Case{"splash", true, false}, Case{"mainscene", false, true},
                          Case{"splash\nmainscene\n", true, true}}) {
        SCOPED_TRACE(c.config);
        NewWorld();
        // The file has to be there before the scene is built, because the overlay takes its
        // choices from it. The two words act independently and may stand together on separate
        // lines.
        assets->files["config.txt"] = c.config;
        BuildLoadingScene("Main");
        EXPECT_EQ(background->sprite == splash, c.splashShown);
        // Filling the bar takes about two seconds, so five are enough for the main scene to load
        // in the cases that ask for it.
        world->Advance(5);
        EXPECT_EQ(world->activeSceneName(), c.loadsMain ? "Main" : "Loading");
    }
}

TEST_F(LoadingTest, BarFillsBeforeTheLoadingSceneGoes) {
    assets->files["config.txt"] = "mainscene";
    BuildLoadingScene("Main");
    // The bar is destroyed with the Loading scene, and the handle shows when that has happened.
    engine::Handle<engine::Image> barHandle(bar);
    float last = 0;
    int frames = 0;
    // The limit of 200 frames, a little under seven seconds at 30 frames per second, ends the test
    // if the scene never changes.
    while (barHandle && frames < 200) {
        Frame();
        ++frames;
        // The frame just run may have removed the scene, so this check must come before bar is
        // used again.
        if (!barHandle) break;
        // The bar may stand still but must never move back. At 0.5 per second and 30 frames per
        // second a step is about 0.0167, so 60 steps fill it.
        EXPECT_GE(bar->fillAmount(), last);
        last = bar->fillAmount();
        if (last < 1.0f) {
            EXPECT_EQ(world->activeSceneName(), "Loading");
        }
    }
    // The frame that fills the bar lets the held load go, so the last bar seen is one step short of full.
    EXPECT_NEAR(last, 1.0f, 0.5f / 30.0f + 1e-4f);
    EXPECT_EQ(world->activeSceneName(), "Main");
    // 0.5 per second of frame time: about two seconds of filling.
    EXPECT_NEAR(frames / 30.0f, 2.0f, 0.3f);
}

TEST_F(LoadingTest, MainSceneWithoutANameIsReportedAndNothingLoads) {
    assets->files["config.txt"] = "mainscene";
    // Capturing starts before the scene is built, so that a message logged during creation is not
    // missed.
    engine::Log::Capture capture;
    BuildLoadingScene("");
    world->Advance(3);
    EXPECT_TRUE(capture.Contains("loadingSceneName is empty"));
    // The config asks for the main scene, but there is no name to load, so the Loading scene has
    // to stay active.
    EXPECT_EQ(world->activeSceneName(), "Loading");
}

}  // namespace
