// The browser's turntable: where items stand, the intro spin, the coast and the snap to the nearest item, and the
// finger that spins it (lower half only, never the top fifth).
#include <cmath>
#include <memory>

#include "CosmeticsFixture.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/Skins.h"
#include "cosmetics/SkinsTouches.h"
#include "engine/ui/Input.h"
#include "engine/view/Screen.h"

namespace {

class ScrollRingTest : public CosmeticsTest {
protected:
    ScrollRingTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::Input::SetSource(touch);
    }
    ~ScrollRingTest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        Skins::Instance.Reset();
    }

    // A ring far off-screen, as the browser holds it, with `n` items 360/n degrees apart, indices 10, 11, ...
    ScrollRing* MakeRing(int n, float spin = 0) {
        auto* holder = world->CreateObject("Rings");
        holder->transform().SetPosition({-100, -100, 0});
        auto* r = world->CreateObject("Ring", &holder->transform())->AddComponent<ScrollRing>();
        r->angleSpacing = 360.0f / static_cast<float>(n);
        r->autoRotateSpeed = spin;
        r->touched = spin == 0;
        for (int i = 0; i < n; ++i) {
            auto* item = world->CreateObject("Item" + std::to_string(i))->AddComponent<ScrollRingItem>();
            item->itemIndex = 10 + i;
            r->AddItem(item, {1, 1, 1});
        }
        return r;
    }

    // a - b in degrees, in [-180, 180).
    static float Off(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }
    // How far the ring is from having an item straight in front.
    static float OffSnap(const ScrollRing& r, float spacing = 60) {
        return Off(std::fmod(Yaw(r) + spacing / 2, spacing), spacing / 2);
    }

    static float Yaw(const ScrollRing& r) {
        float y = std::fmod(r.transform().eulerAngles().y, 360.0f);
        return y < 0 ? y + 360.0f : y;
    }

    std::shared_ptr<engine::EventInput> touch = std::make_shared<engine::EventInput>();
};

TEST_F(ScrollRingTest, ItemsStandRoundTheRingAndTheFrontOneIsNearest) {
    ScrollRing* r = MakeRing(4);
    // Item 1 at 90 degrees: (0.9 sin 90, 0, -0.9 cos 90) from the ring's centre.
    const engine::Vector3 p = r->GetItemPosition(1) - r->transform().position();
    EXPECT_NEAR(p.x, 0.9f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r->lastRot, 270.0f);
    EXPECT_EQ(r->GetClosestItemIndex(), 10) << "item 0 stands at -z, nearest the camera";
    EXPECT_EQ(r->GetItem(4), nullptr);
    EXPECT_EQ(r->GetItem(-1), nullptr);
    EXPECT_EQ(r->GetItemPosition(7), engine::Vector3{});
    EXPECT_EQ(r->GetLastItemPosition(7), engine::Vector3{});

    r->Reset();
    EXPECT_EQ(r->GetClosestItem(), nullptr);
    EXPECT_EQ(r->GetClosestItemIndex(), 0) << "an empty ring answers 0";
}

// Left anywhere between two items, the ring settles with the nearer one straight in front.
TEST_F(ScrollRingTest, ALeftRingSnapsToTheNearestItem) {
    struct Case {
        float startYaw;
        float settledYaw;
        int front;
    };
    // Six items 60 degrees apart; a yaw of y puts the item added at angle y in front.
    const Case cases[] = {{25, 0, 10}, {35, 60, 11}, {-35, 300, 15}, {170, 180, 13}, {100, 120, 12}};
    for (const Case& c : cases) {
        ScrollRing* r = MakeRing(6);
        r->transform().SetLocalEulerAngles({0, c.startYaw, 0});
        Step(90);
        EXPECT_NEAR(Off(Yaw(*r), c.settledYaw), 0.0f, 0.5f) << "from " << c.startYaw;
        EXPECT_EQ(r->GetClosestItemIndex(), c.front) << "from " << c.startYaw;
        world->Destroy(r->transform().parent() ? &r->transform().parent()->sceneObject() : &r->sceneObject());
        Step();
    }
}

TEST_F(ScrollRingTest, AFastSwipeCoastsThenSettlesWhileAHeldRingStaysPut) {
    ScrollRing* r = MakeRing(6);
    r->StartedTouching();
    for (int i = 0; i < 10; ++i) r->Scroll(-8);  // 80 degrees, ending fast
    const float held = Yaw(*r);
    EXPECT_NEAR(held, 80.0f, 1e-3f);
    Step(5);
    EXPECT_NEAR(Yaw(*r), held, 1e-3f) << "nothing moves under the finger";

    r->StoppedTouching();
    Step();
    EXPECT_GT(Off(Yaw(*r), held), 0.0f) << "the ring coasts on in the swipe's direction";
    Step(120);
    EXPECT_NEAR(OffSnap(*r), 0.0f, 0.5f) << "an item is straight in front";
    EXPECT_LT(std::fabs(r->lastTouchSpeed), 1e-3f);
}

TEST_F(ScrollRingTest, TheIntroSpinSlowsDownAndHandsOverToTheSnap) {
    ScrollRing* r = MakeRing(6, 6);
    Step();
    EXPECT_NEAR(Yaw(*r), 6.0f, 1e-3f);
    EXPECT_NEAR(r->autoRotateSpeed, 5.76f, 1e-4f);
    Step(200);
    EXPECT_TRUE(r->touched);
    EXPECT_EQ(r->autoRotateSpeed, 0.0f);
    EXPECT_NEAR(OffSnap(*r), 0.0f, 0.5f);
}

// The browser's finger, with the ring in a browser of its own.
class SkinsTouchesTest : public ScrollRingTest {
protected:
    SkinsTouchesTest() {
        ring = MakeRing(6, 6);
        auto* root = world->CreateObject("SkinsContainer");
        skins = root->AddComponent<Skins>();
        skins->skinsScrollRing = ring;
        touches = root->AddComponent<SkinsTouches>();
        touches->skins = skins;
        Step();
    }
    ScrollRing* ring = nullptr;
    Skins* skins = nullptr;
    SkinsTouches* touches = nullptr;
};

TEST_F(SkinsTouchesTest, ADragInTheLowerHalfTurnsTheRingAndItSnapsOnRelease) {
    touch->PointerDown({200, 600});
    Step();
    const float before = Yaw(*ring);
    EXPECT_TRUE(ring->touching);
    EXPECT_EQ(ring->autoRotateSpeed, 0.0f) << "a touch ends the intro spin";
    // 270 pixels right on a 1080-wide screen: 0.0021 x 270 / 2.25 x 40 = 10.08 degrees, turned the other way.
    touch->PointerMove({470, 600});
    Step();
    EXPECT_NEAR(Off(Yaw(*ring), before), -10.08f, 1e-2f);

    touch->PointerUp();
    Step();
    EXPECT_FALSE(ring->touching);
    Step(120);
    EXPECT_NEAR(OffSnap(*ring), 0.0f, 0.5f) << "the nearest card comes to the front";
}

TEST_F(SkinsTouchesTest, TouchesHighUpNeitherScrollNorStopTheIntroSpin) {
    // The top fifth (the tab bars): nothing at all.
    touch->PointerDown({200, 1800});
    Step();
    EXPECT_FALSE(touches->mouseDown);
    EXPECT_FALSE(ring->touching);
    EXPECT_GT(ring->autoRotateSpeed, 0.0f);
    const float spun = Yaw(*ring);
    touch->PointerMove({900, 1800});
    Step();
    touch->PointerUp();
    Step();
    EXPECT_GT(Yaw(*ring), spun) << "still the intro spin, not the finger";
    EXPECT_GT(ring->autoRotateSpeed, 0.0f);

    // Between half and four fifths: followed, but the ring is not taken.
    touch->PointerDown({200, 1200});
    Step();
    EXPECT_TRUE(touches->mouseDown);
    EXPECT_FALSE(touches->touching);
    EXPECT_FALSE(ring->touching);
    touch->PointerUp();
    Step();
    EXPECT_FALSE(touches->mouseDown);
}

}  // namespace
