// The reward animation: icons burst out, fly one by one into the counter (which counts up on each arrival), come
// back to the pool, and are never shared between two animations in flight.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/OldGenericRewardAnimator.h"

namespace {

using engine::RectTransform;
using engine::Vector3;

// Plays reward animations on a small canvas and checks timing, callbacks and the reuse of icons.
// The constructor builds an origin, a counter and an animator with inactive templates for icon and
// text; Animate then starts a flight and Frames moves it forward in steps of 1/32 s. Icons and
// texts pass from the moving lists to the ready lists when they are done, so the tests read those
// lists to see what is in flight and what is pooled. The animator instance is static and is
// cleared before and after each test.
class RewardAnimatorTest : public UiTest {
protected:
    RewardAnimatorTest() {
        OldGenericRewardAnimator::SetInstance(nullptr);
        screen = engine::CreateUiObject(*world, "Screen");
        screen->sceneObject().AddComponent<engine::Canvas>();
        origin = engine::CreateUiObject(*world, "Origin", &screen->transform());
        origin->SetAnchoredPosition({-300, -700});
        counter = engine::CreateUiObject(*world, "Counter", &screen->transform());
        counter->SetAnchoredPosition({300, 800});

        // The batch holds back the animator's creation until its references are set.
        world->BeginBatch();
        auto* obj = world->CreateObject("RewardAnimator");
        animator = obj->AddComponent<OldGenericRewardAnimator>();
        auto* layer = engine::CreateUiObject(*world, "Layer", &obj->transform());
        auto* baseIcon = engine::CreateUiObject(*world, "Coin", &layer->transform());
        baseIcon->sceneObject().AddComponent<engine::Image>()->sprite = coinSprite;
        // A scale other than 1 on the template shows that the animation sets the scale of its
        // icons itself.
        baseIcon->transform().SetLocalScale({3, 3, 3});
        baseIcon->sceneObject().SetActive(false);
        auto* baseText = engine::CreateUiObject(*world, "Amount", &layer->transform());
        baseText->sceneObject().AddComponent<engine::Text>();
        baseText->sceneObject().SetActive(false);
        animator->references.BaseItem = &baseIcon->sceneObject();
        animator->references.BaseText = &baseText->sceneObject();
        animator->references.DefaultLayer = &layer->sceneObject();
        animator->references.DefaultOrigin = origin;
        world->EndBatch();
        Frames(1);
        // The image holds the same shared sprite, so naming it this late still reaches the
        // template.
        coinSprite->name = "coin";
        gemSprite->name = "gem";
    }
    // ResetUiStatics does not cover this instance, so it is cleared here, before the base
    // destructor destroys the world.
    ~RewardAnimatorTest() override { OldGenericRewardAnimator::SetInstance(nullptr); }

    // As the shop and reward tips call it: icons only, circle 200, no delay.
    void Animate(int qty, int steps, std::function<void()> tick, std::function<void()> done,
                 std::shared_ptr<const engine::Sprite> icon = nullptr, bool useText = false) {
        // The number of steps decides how many icons fly, not the quantity: 30 in 6 steps makes
        // six icons. Without an icon argument the copies show the template's coin.
        animator->AnimateCurrency(qty, steps, origin, counter, useText, true, std::move(tick), {80, 80}, 0, 200,
                                  std::move(done), nullptr, std::move(icon));
    }
    int IconCopies() const {
        int n = 0;
        // Inactive objects are included, so copies resting in the pool count too. Copies keep a
        // name that begins with "Coin", as the template's does, which is why the template is left
        // out by address.
        for (auto* img : world->FindAll<engine::Image>(true))
            if (img->sceneObject().name().rfind("Coin", 0) == 0 && &img->sceneObject() != animator->references.BaseItem.Get())
                ++n;
        return n;
    }

    std::shared_ptr<engine::Sprite> coinSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> gemSprite = std::make_shared<engine::Sprite>();
    RectTransform* screen = nullptr;
    RectTransform* origin = nullptr;
    RectTransform* counter = nullptr;
    OldGenericRewardAnimator* animator = nullptr;
};

TEST(RewardAnimatorTiming, FlightsStartCloserAndGetShorterDownToTheirFloors) {
    struct Case {
        int icon;
        float start, duration;
    };
    // The gaps between starts begin at 0.1 s and shrink by 0.005 s each. Nineteen gaps add up to
    // 1.9 - 0.855 = 1.045, so icon 19 starts at 0.3 + 1.045 = 1.345; the twentieth gap is the last
    // one above zero and brings the sum to 1.05. Durations lose 0.02 s per icon: 0.7 - 19 * 0.02 =
    // 0.32, and icon 30 reaches 0.1.
    const Case cases[] = {{0, 0.3f, 0.7f}, {1, 0.4f, 0.68f}, {19, 1.345f, 0.32f}, {30, 0.3f + 1.05f, 0.1f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(OldGenericRewardAnimator::FlightStart(c.icon, 0), c.start, 1e-4f) << c.icon;
        EXPECT_NEAR(OldGenericRewardAnimator::FlightDuration(c.icon), c.duration, 1e-5f) << c.icon;
    }
    // The same delay is on both sides and cancels out, which leaves just the gaps between icons 21
    // and 25.
    EXPECT_NEAR(OldGenericRewardAnimator::FlightStart(25, 0.5f) - OldGenericRewardAnimator::FlightStart(21, 0.5f),
                0.0f, 1e-5f)
        << "past the twentieth icon the gaps are gone";
}

TEST_F(RewardAnimatorTest, TwentyCoinsLandOneByOneWhileTheCounterCountsUp) {
    int shown = 0;
    int finals = 0;
    // Handles are copied out because _movingItems is empty by the end of the animation.
    std::vector<engine::Handle<RectTransform>> icons;
    // Counts hidden icons. The list is captured by reference and filled after Animate returns,
    // which works because no tick comes before the first frame.
    auto arrived = [&] {
        int n = 0;
        for (auto& icon : icons)
            if (!icon->sceneObject().activeSelf()) ++n;
        return n;
    };
    Animate(
        20, 20,
        [&] {
            ++shown;
            // Holds only if an icon is hidden before its tick runs and each tick stands for one
            // icon, even when several land in one frame.
            EXPECT_EQ(arrived(), shown) << "the counter counts each icon as it lands";
        },
        [&] { ++finals; });
    ASSERT_EQ(animator->_movingItems.size(), 20u);
    for (auto& item : animator->_movingItems) {
        icons.push_back(item.Tr);
        EXPECT_TRUE(item.Tr->sceneObject().activeSelf());
        EXPECT_EQ(item.Tr->transform().parent(), &screen->transform()) << "shown over the origin's canvas";
        EXPECT_EQ(item.Tr->transform().localScale(), Vector3(1, 1, 1));
        EXPECT_EQ(item.Img->sprite, coinSprite);
        EXPECT_FLOAT_EQ(item.Tr->rect().width, 80.0f);
    }
    std::vector<float> landed(20, -1.0f);
    for (int frame = 1; frame <= 80; ++frame) {
        Frames(1);
        for (int i = 0; i < 20; ++i)
            if (landed[i] < 0 && !icons[i]->sceneObject().activeSelf()) {
                landed[i] = static_cast<float>(frame) * Dt;
                // The position is checked only until the final callback has run, since a finished
                // animation has its icons back under the pool layer.
                if (finals == 0) {
                    EXPECT_LT((icons[i]->transform().position() - counter->transform().position()).magnitude(), 0.01f)
                        << "icon " << i << " arrived at the counter";
                }
            }
    }
    // Icon 0 starts at 0.3 s and flies 0.7 s, so it lands at 1.0 s. A landing is noticed at the
    // end of a frame, hence the window of one Dt; the small slack below absorbs float rounding.
    EXPECT_GE(landed[0], 1.0f - 1e-4f);
    EXPECT_LT(landed[0], 1.0f + Dt);
    // Start 1.345 s plus 0.32 s of flight gives 1.665 s, seen at frame 54, which is 1.6875 s. The
    // 80 frames last 2.5 s and leave room for all twenty.
    EXPECT_GE(landed[19], 0.3f + 1.045f + 0.32f - 1e-4f);
    EXPECT_LT(landed[19], 0.3f + 1.045f + 0.32f + Dt);
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(animator->_movingItems.empty());
    EXPECT_TRUE(animator->_playingSequences.empty());
    ASSERT_EQ(animator->_readyItems.size(), 20u);
    for (auto& item : animator->_readyItems) {
        EXPECT_FALSE(item.Tr->sceneObject().activeSelf());
        EXPECT_EQ(item.Tr->transform().parent(), &animator->references.DefaultLayer->transform());
    }
}

TEST_F(RewardAnimatorTest, NothingToShowCallsTheFinalCallbackAtOnce) {
    for (auto [qty, steps] : {std::pair{0, 5}, std::pair{10, 0}, std::pair{10, -2}}) {
        int finals = 0;
        Animate(qty, steps, nullptr, [&] { ++finals; });
        // No frame has run, so the callback must come from within the call itself. A null tick is
        // accepted as well.
        EXPECT_EQ(finals, 1) << qty << " " << steps;
    }
    EXPECT_EQ(IconCopies(), 0);
    EXPECT_TRUE(animator->_playingSequences.empty());
}

TEST_F(RewardAnimatorTest, SecondAnimationInFlightTakesFreshIconsAndLaterOnesReuseThePool) {
    int finals = 0;
    Animate(5, 5, nullptr, [&] { ++finals; });
    // Ten frames are 0.3125 s: the first icon has just set off and none has landed, so the pool is
    // still empty when the second animation asks for icons.
    Frames(10);
    Animate(5, 5, nullptr, [&] { ++finals; }, gemSprite);
    ASSERT_EQ(animator->_movingItems.size(), 10u);
    // New items are appended, so 0 to 4 belong to the first animation and 5 to 9 to the second.
    for (int i = 0; i < 5; ++i)
        for (int j = 5; j < 10; ++j) EXPECT_FALSE(animator->_movingItems[i].Tr == animator->_movingItems[j].Tr);
    EXPECT_EQ(animator->_movingItems[0].Img->sprite, coinSprite);
    EXPECT_EQ(animator->_movingItems[9].Img->sprite, gemSprite);
    Frames(80);
    EXPECT_EQ(finals, 2);
    EXPECT_EQ(animator->_readyItems.size(), 10u);
    EXPECT_EQ(IconCopies(), 10);

    // Ten icons are pooled, five of them last used as gems. Eight are taken and two stay, so at
    // least three former gems must be given the coin sprite again.
    Animate(8, 8, nullptr, [&] { ++finals; });
    EXPECT_EQ(IconCopies(), 10) << "all eight came from the pool";
    for (auto& item : animator->_movingItems)
        EXPECT_EQ(item.Img->sprite, coinSprite) << "a reused gem icon shows the coin again";
    Frames(80);
    EXPECT_EQ(finals, 3);
}

TEST_F(RewardAnimatorTest, AmountTextAppearsAfterHalfASecondThenRisesAndFades) {
    Animate(50, 5, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(animator->_movingTexts.size(), 1u);
    // The raw pointer stays usable to the end of the test because the text is pooled, not
    // destroyed.
    engine::Text* text = animator->_movingTexts[0].Text.Get();
    // The text shows the whole quantity, not the share of one step.
    EXPECT_EQ(text->text, "+ 50");
    EXPECT_FALSE(text->sceneObject().activeSelf());
    const float startY = text->transform().localPosition().y;
    // 15 frames are 0.469 s, just short of the half second; two more make 0.531 s, just past it.
    Frames(15);
    EXPECT_FALSE(text->sceneObject().activeSelf());
    Frames(2);
    EXPECT_TRUE(text->sceneObject().activeSelf());
    EXPECT_GT(text->color.a, 0.9f);
    // Now at frame 49, or 1.53 s, about one second after the text appeared: the rise of 200 is
    // complete while the fade may still be going on.
    Frames(32);
    EXPECT_NEAR(text->transform().localPosition().y, startY + 200.0f, 0.01f);
    EXPECT_LT(text->color.a, 0.6f);
    Frames(40);
    EXPECT_TRUE(animator->_movingTexts.empty());
    ASSERT_EQ(animator->_readyTexts.size(), 1u);
    EXPECT_FALSE(text->sceneObject().activeSelf());
}

TEST_F(RewardAnimatorTest, ClearEndsEverythingAndReturnsAllItems) {
    int finals = 0;
    Animate(30, 6, nullptr, [&] { ++finals; }, gemSprite, true);
    // After 0.156 s no icon has set off and the text is still hidden, yet Clear must return them
    // all.
    Frames(5);
    animator->Clear();
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(animator->_playingSequences.empty());
    EXPECT_TRUE(animator->_movingItems.empty());
    EXPECT_TRUE(animator->_movingTexts.empty());
    EXPECT_EQ(animator->_readyItems.size(), 6u);
    EXPECT_EQ(animator->_readyTexts.size(), 1u);
    for (auto& item : animator->_readyItems) EXPECT_FALSE(item.Tr->sceneObject().activeSelf());
    // Longer than the whole animation would have lasted, so a callback left behind by Clear would
    // show up here.
    Frames(80);
    EXPECT_EQ(finals, 1) << "nothing runs twice";
}

TEST_F(RewardAnimatorTest, IconsLostWithTheirSceneStillEndTheAnimation) {
    int finals = 0;
    int ticks = 0;
    Animate(
        4, 4, [&] { ++ticks; }, [&] { ++finals; });
    Frames(5);
    // The icons hang under this screen, as do origin and counter, so all of them go at once. The
    // animator sits on its own root object and survives.
    world->Destroy(&screen->sceneObject());
    Frames(80);
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(ticks, 4) << "the counter still counts the whole reward";
    EXPECT_TRUE(animator->_movingItems.empty());
    engine::Log::Capture capture;
    animator->AnimateCurrency(3, 3, nullptr, nullptr, false, true, nullptr, {80, 80}, 0, 200, [&] { ++finals; },
                              nullptr, nullptr);
    // No frame runs between the call and this check: the missing origin is logged and the callback
    // follows at once.
    EXPECT_EQ(finals, 2) << "the default origin went with the scene: nothing to show, but the reward still ends";
    EXPECT_TRUE(capture.Contains("no origin"));
}

TEST_F(RewardAnimatorTest, RootCanvasAndDefaultOrigin) {
    auto* inner = engine::CreateUiObject(*world, "Inner", &screen->transform());
    inner->sceneObject().AddComponent<engine::Canvas>();
    auto* leaf = engine::CreateUiObject(*world, "Leaf", &inner->transform());
    // Two canvases lie above the leaf; the outermost one is returned, not the nearest.
    EXPECT_EQ(OldGenericRewardAnimator::FindRootCanvasTransform(&leaf->transform()), &screen->transform());
    auto* loose = world->CreateObject("Loose");
    // With no canvas above it, a transform is returned as its own root.
    EXPECT_EQ(OldGenericRewardAnimator::FindRootCanvasTransform(&loose->transform()), &loose->transform());
    animator->SetDefaultOrigin({120, 340});
    // The default origin is not replaced: the object it refers to is moved.
    EXPECT_EQ(origin->transform().position(), Vector3(120, 340, 0));

    int finals = 0;
    // The null origin falls back to the default one, and the explicit parent takes the place of
    // the root canvas that would otherwise hold the icons.
    animator->AnimateCurrency(3, 3, nullptr, counter, false, true, nullptr, {50, 50}, 0, 200, [&] { ++finals; },
                              leaf->transform().parent(), nullptr);
    for (auto& item : animator->_movingItems) EXPECT_EQ(item.Tr->transform().parent(), &inner->transform());
    Frames(60);
    EXPECT_EQ(finals, 1);
}

TEST_F(RewardAnimatorTest, OneAnimatorForTheProcess) {
    EXPECT_EQ(OldGenericRewardAnimator::Instance(), animator);
    OldGenericRewardAnimator::SetInstance(nullptr);
    EXPECT_EQ(OldGenericRewardAnimator::Instance(), animator) << "found in the scene";
    // This pointer must not be used after the next frame, which removes the component.
    auto* second = world->CreateObject("Second")->AddComponent<OldGenericRewardAnimator>();
    (void)second;
    Frames(1);
    EXPECT_EQ(world->FindAll<OldGenericRewardAnimator>(true).size(), 1u);
    EXPECT_EQ(OldGenericRewardAnimator::Instance(), animator);
}

}  // namespace
