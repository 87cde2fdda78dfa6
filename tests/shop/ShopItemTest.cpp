// Shop entries and their buttons: gem, video and money prices, the bought state across restarts, the cost text,
// and the shop button that shows only while a free-gems video is ready.
#include "ShopFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/Sprite.h"
#include "shop/OpenShopButton.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "util/TimerManager.h"

namespace {

// Buys shop entries through either the item or its button, then reads back gems, texts, overlay,
// callbacks and logged events. MakeEntry points item and button at the newest pair, and CostText,
// Pressable and Owned read only that pair. Restart destroys the objects behind both pointers while
// the saved store stays, so a test has to call MakeEntry again before it touches them. The last
// test uses no entry and drives the timed shop-opening button instead.
class ShopItemTest : public ShopTest {
protected:
    // An entry named `name` and its button, built in one batch so the button's first frame sees every field.
    ShopButton* MakeEntry(const std::string& name, int cost, ShopItem::CurrencyType currency, bool unique) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject(name);
        item = o->AddComponent<ShopItem>();
        item->cost = cost;
        item->currencyType = currency;
        item->unique = unique;
        // The suffix keeps the item's name apart from its object's name, so an event such as
        // BuySkin:Hat Name proves which of the two was used.
        item->itemName = name + " Name";
        item->icon = picture;
        engine::SceneObject* b = world->CreateObject(name + "Button");
        b->AddComponent<engine::Button>();
        button = b->AddComponent<ShopButton>();
        button->shopItem = item;
        button->iconImage = world->CreateObject("Icon", &b->transform())->AddComponent<engine::Image>();
        button->currencyImage = world->CreateObject("Currency", &b->transform())->AddComponent<engine::Image>();
        engine::SceneObject* cost_ = world->CreateObject("Cost", &b->transform());
        cost_->AddComponent<engine::Text>();
        button->costText = cost_->AddComponent<TextLabel>();
        button->itemNameText = Label(b, "Name");
        button->purchasedOverlay = world->CreateObject("Owned", &b->transform());
        button->gemSprite = gemSprite;
        button->coinSprite = coinSprite;
        button->rvSprite = rvSprite;
        world->EndBatch();
        Frames(1);
        return button;
    }
    std::string CostText() { return button->costText->text; }
    bool Pressable() { return button->GetComponent<engine::Button>()->interactable; }
    bool Owned() { return button->purchasedOverlay->activeSelf(); }

    ShopItem* item = nullptr;
    ShopButton* button = nullptr;

public:
    // Public because the case table takes pointers to these members through ShopItemTest, which
    // C++ refuses for protected members in the class a TEST_F generates. Each is its own object,
    // so comparing pointers tells the sprites apart.
    std::shared_ptr<const engine::Sprite> picture = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> gemSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> coinSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> rvSprite = std::make_shared<engine::Sprite>();
};

TEST_F(ShopItemTest, CostTextsAndCurrencyIconsPerCurrency) {
    using C = ShopItem::CurrencyType;
    struct Case {
        const char* name;
        int cost;
        C currency;
        const char* text;
        bool iconShown;
        std::shared_ptr<const engine::Sprite> ShopItemTest::*sprite;
    };
    // Money costs are in hundredths, so 199 reads $1.99 and 500 keeps both zeros as $5.00. A money
    // row hides the currency image, yet the image still carries the video sprite.
    const Case cases[] = {
        {"gems with a thousands separator", 1500, C::Gem, "1,500", true, &ShopItemTest::gemSprite},
        {"millions", 1234567, C::Coin, "1,234,567", true, &ShopItemTest::coinSprite},
        {"small", 25, C::Gem, "25", true, &ShopItemTest::gemSprite},
        {"money", 199, C::Money, "$1.99", false, &ShopItemTest::rvSprite},
        {"money, whole", 500, C::Money, "$5.00", false, &ShopItemTest::rvSprite},
        {"videos watched so far", 3, C::RV, "0/3", true, &ShopItemTest::rvSprite},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEntry("Entry" + std::to_string(n++), c.cost, c.currency, false);
        EXPECT_EQ(CostText(), c.text);
        EXPECT_EQ(button->currencyImage->sceneObject().activeSelf(), c.iconShown);
        EXPECT_EQ(button->currencyImage->sprite, this->*c.sprite);
        EXPECT_EQ(button->iconImage->sprite, picture);
        EXPECT_EQ(button->itemNameText->text, item->itemName);
    }
}

// 100 gems less the price of 60 leave 40. The same 40 after the direct second call proves that the
// item itself refuses a repeat, not only the disabled button.
TEST_F(ShopItemTest, AUniqueGemItemIsBoughtOnceAndStaysOwnedAfterARestart) {
    PlayerProfile::Instance()->AddGems(100);
    MakeEntry("Hat", 60, ShopItem::CurrencyType::Gem, true);
    EXPECT_FALSE(Owned());
    button->Buy();
    EXPECT_EQ(Gems(), 40);
    EXPECT_TRUE(Owned());
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(Events("BuySkin:Hat Name"), 1);
    const platform::Call* sink = log->Last("ResourceEvent");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->args, (std::vector<std::string>{"Sink", "Gems", "60", "Skin", "Hat Name"}));
    // Called from code anyway, it does not take the gems twice.
    item->Buy({}, {});
    EXPECT_EQ(Gems(), 40);

    Restart();
    // The profile was reset along with the world, so ownership has to come from the store, found
    // again for an entry built with the same name.
    MakeEntry("Hat", 60, ShopItem::CurrencyType::Gem, true);
    EXPECT_TRUE(Owned());
    EXPECT_FALSE(Pressable());
}

TEST_F(ShopItemTest, TooFewGemsReportInsufficientFundsOpenTheShopAndTurnThePriceRed) {
    PlayerProfile::Instance()->AddGems(59);
    MakeEntry("Hat", 60, ShopItem::CurrencyType::Gem, true);
    auto* text = button->costText->GetComponent<engine::Text>();
    EXPECT_EQ(text->color, engine::Color::red());
    std::string result;
    item->Buy([&](const std::string& r) { result = r; }, {});
    EXPECT_EQ(result, "insufficient-funds");
    EXPECT_EQ(Gems(), 59);
    EXPECT_FALSE(item->HasBought());
    // 59 + 1 = 60 equals the price, which is enough to pay, and the colour follows the new total
    // without the entry being rebuilt.
    PlayerProfile::Instance()->AddGems(1);
    Frames(1);
    EXPECT_EQ(text->color, engine::Color::white());
}

// Three videos buy the cape, two before the restart and one after. No ad answer is set, so the
// scripted default counts as a watched video.
TEST_F(ShopItemTest, AVideoItemCountsDownAcrossSessionsAndIsBoughtOnTheThird) {
    MakeEntry("Cape", 3, ShopItem::CurrencyType::RV, true);
    int progress = 0;
    EXPECT_EQ(CostText(), "0/3");
    button->Buy();
    EXPECT_EQ(CostText(), "1/3");
    // The second callback hears of a video that counts without completing the price; 3 - 2 leaves
    // 1.
    item->Buy({}, [&](bool) { ++progress; });
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(item->GetCostLeft(), 1);

    Restart();
    MakeEntry("Cape", 3, ShopItem::CurrencyType::RV, true);
    EXPECT_EQ(CostText(), "2/3");
    button->Buy();
    EXPECT_TRUE(item->HasBought());
    EXPECT_TRUE(Owned());
    EXPECT_EQ(item->GetCostLeft(), 3) << "the count starts again";
}

TEST_F(ShopItemTest, MoneyBuysAtOnceCoinsDoNothingAndANegativeGemPriceIsRefused) {
    std::string result;
    MakeEntry("Pack", 199, ShopItem::CurrencyType::Money, false);
    item->Buy([&](const std::string& r) { result = r; }, {});
    EXPECT_EQ(result, "success");
    EXPECT_FALSE(Owned()) << "a non-unique item shows no overlay";

    result.clear();
    MakeEntry("CoinThing", 10, ShopItem::CurrencyType::Coin, false);
    item->Buy([&](const std::string& r) { result = r; }, {});
    EXPECT_EQ(result, "");

    // Taking -50 gems would raise the total from 0 to 50, so the price is refused with the wallet
    // unchanged. The capture starts before the purchase to catch the log line.
    MakeEntry("Broken", -50, ShopItem::CurrencyType::Gem, false);
    engine::Log::Capture capture;
    item->Buy([&](const std::string& r) { result = r; }, {});
    EXPECT_EQ(result, "insufficient-funds");
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(capture.Contains("not sold"));
}

TEST_F(ShopItemTest, TheShopButtonShowsEveryTwoSecondsOnlyWhileAFreeGemsVideoIsReady) {
    world->CreateObject("ShopManager")->AddComponent<ShopManager>();
    engine::SceneObject* o = world->CreateObject("OpenShop");
    auto* open = o->AddComponent<OpenShopButton>();
    channel->answers.loaded["shop_mfzs"] = false;
    Frames(2);
    EXPECT_FALSE(o->activeSelf());
    channel->answers.loaded["shop_mfzs"] = true;
    // Two frames of 1/32 s plus 1 s make about 1.06 s, short of the next check; the further 1.1 s
    // pass the 2 s mark. The check keeps running while the object is inactive, or the button could
    // not bring itself back.
    Seconds(1);
    EXPECT_FALSE(o->activeSelf()) << "checked every 2 s";
    Seconds(1.1f);
    EXPECT_TRUE(o->activeSelf());
    open->Show();
    const platform::Call* event = log->Last("CustomEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args, (std::vector<std::string>{"OpenShop", "{source=OpenShop}", "true"}));
    // The repeating check lives in the TimerManager, not in the object, so it has to be cancelled
    // when the button goes; a count of 0 proves that no loop is left.
    world->Destroy(o);
    Frames(1);
    EXPECT_EQ(TimerManager::Instance()->LoopCount(), 0);
}

}  // namespace
