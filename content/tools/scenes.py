# The scenes: loading and the restaurant (the town and the map have their own modules).
from builders import *
from interface import *
from items import *
from variety import guest_prefabs, timed_pool, vip_guest_prefabs
from map import map_scene_button
from generator import generator_component
from shop import daily_rewards_manager, hud_shop_buttons, reward_tips
from skin_browser import hud_skins_button
from sounds import *


def write_hud_templates():
    # One cooked-item counter of the carried-items panel; the panel spawns one per kind carried.
    write("Interface/ItemCount.json", {"root": item_counter("ItemCount", "ItemCount")})
    # The coin that flies from the cook into a pad he pays: looks only, nothing collects it.
    write("Coins/SpendCoin.json", {"root": obj("SpendCoin", children=[
        mesh("Disc", "Cylinder", [0, 0, 0], [0.4, 0.03, 0.4], "Gold", rot=[90, 0, 0])])})


def item_counter(name, path, sprite=None, active=True):
    """A pill with the item's picture and how many are carried."""
    o = obj(name, comps=[comp("RectTransform", sizeDelta=[240, 96]),
                         comp("Image", sprite="Panel", color="#FFFFFFDD", raycastTarget=False),
                         comp("ItemCount", countText=f"{path}/Count", img=f"{path}/Icon")], children=[
        obj("Icon", comps=[rect((0.5, 0.5), (-62, 0), (76, 76)),
                           comp("Image", sprite=sprite or "Panel", color="#FFFFFF", raycastTarget=False)]),
        obj("Count", comps=[rect((0.5, 0.5), (42, 0), (120, 90)), text("0", 56, "#333333")])])
    if not active:
        o["active"] = False
    return o


def hud_canvas():
    """The restaurant's HUD at the 1080 x 1920 reference: wallet, gems and stars down the left edge, the star meter
    in the middle of the top (the level's own canvas shows the level above it), the carried items down the right
    edge under the offers' double-earnings button, and the booth button low on the left edge, clear of the
    floor where the first pads lie. The booster countdowns
    of the offers canvas stack below the star balance."""
    h = "HUD"
    bp = f"{h}/Booth/Panel"
    booth_panel = obj("Panel", comps=[rect((0.5, 0.5), (0, 0), (900, 760)), comp("CanvasGroup"),
                                      comp("Image", sprite="Panel", color="#FFF6E0"),
                                      comp("PlayerUpgradeBooth", gemText=f"{bp}/Unlocked/GemButton/Price",
                                           rvButton=f"{bp}/Unlocked/RVButton", gemButton=f"{bp}/Unlocked/GemButton",
                                           lockedGroup=f"{bp}/Locked", unlockedGroup=f"{bp}/Unlocked",
                                           lockedText=f"{bp}/Locked/Text", unlockedText=f"{bp}/Unlocked/Text")],
                      children=[
        obj("Title", comps=[rect((0.5, 1), (0, -80), (820, 110)), text("厨师升级", 72, "#E2562A")]),
        obj("Locked", comps=[rect((0.5, 0.5), (0, 40), (820, 300))], children=[
            obj("Text", comps=[rect((0.5, 0.5), (0, 0), (820, 120)), text("", 56, "#5A3300"), comp("TextLabel")])]),
        obj("Unlocked", comps=[rect((0.5, 0.5), (0, 20), (820, 420))], children=[
            obj("Text", comps=[rect((0.5, 0.5), (0, 110), (820, 180)), text("", 56, "#5A3300"),
                               comp("TextLabel")]),
            button("RVButton", (-200, -90), (360, 150), "看视频", "#3FB55A", [call(bp, "PlayerUpgradeBooth", "BuyWithRV")]),
            obj("GemButton", comps=[rect((0.5, 0.5), (200, -90), (360, 150)), comp("Image", sprite="Panel",
                                                                                  color="#3D7BE0"),
                                    comp("Button", onClick=[call(bp, "PlayerUpgradeBooth", "BuyWithGems")])],
                children=[obj("Icon", comps=[rect((0.5, 0.5), (-60, 0), (80, 80)),
                                             comp("Image", sprite="GemIcon", raycastTarget=False)]),
                          obj("Price", comps=[rect((0.5, 0.5), (40, 0), (160, 110)), text("", 64),
                                              comp("TextLabel")])])]),
        button("CloseButton", (0, -300), (360, 100), "关闭", "#9AA3A8", [call(f"{h}/Booth", "Popup", "Hide")], 44),
    ])
    return canvas(h, [
        obj("CoinPanel", comps=[rect((0, 1), (200, -110), (320, 110)), comp("Image", sprite="Panel",
                                                                           color="#FFD54A",
                                                                           raycastTarget=False)],
            children=[obj("Icon", comps=[rect((0, 0.5), (55, 0), (80, 80)),
                                         comp("Image", sprite="CoinIcon", raycastTarget=False)]),
                      # The wallet swells and settles on every change.
                      obj("CoinText", comps=[rect((0.5, 0.5), (30, 0), (220, 100)), text("0", 60, "#5A3300"),
                                             comp("TextLabel"),
                                             comp("Pulse", frames=10, pulseCurve={"keys": [
                                                 {"time": 0, "value": 1}, {"time": 0.4, "value": 1.3},
                                                 {"time": 1, "value": 1}]})])]),
        obj("GemPanel", comps=[rect((0, 1), (200, -250), (320, 100)), comp("Image", sprite="Panel",
                                                                          color="#CFE8FF", raycastTarget=False)],
            children=[obj("Icon", comps=[rect((0, 0.5), (55, 0), (76, 76)),
                                         comp("Image", sprite="GemIcon", raycastTarget=False)]),
                      obj("GemText", comps=[rect((0.5, 0.5), (30, 0), (220, 90)), text("0", 56, "#1F4E9A"),
                                            comp("TextLabel"), comp("GemCount", gemText=f"{h}/GemPanel/GemText")])]),
        obj("StarMeter", comps=[rect((0.5, 1), (20, -190), (360, 60)),
                                comp("ProgressBar", star1=f"{h}/StarMeter/Star1", star2=f"{h}/StarMeter/Star2",
                                     star3=f"{h}/StarMeter/Star3", slider=f"{h}/StarMeter"),
                                comp("Slider", fillRect=f"{h}/StarMeter/Fill", minValue=0, maxValue=1,
                                     interactable=False)],
            children=[obj("Back", comps=[rect((0.5, 0.5), (0, 0), (360, 40)),
                                         comp("Image", sprite="Panel", color="#00000066", raycastTarget=False)]),
                      # The slider stretches the fill from the left edge to its value.
                      obj("Fill", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1],
                                              sizeDelta=[0, -20]),
                                         comp("Image", sprite="Panel", color="#FFC61A", raycastTarget=False)]),
                      obj("Icon", comps=[rect((0, 0.5), (0, 0), (60, 60)), text("⭐", 56)]),
                      *[obj(f"Star{i + 1}", comps=[rect((0, 0.5), (x, 25), (60, 60)), text("⭐", 44)],
                            scale=[0, 0, 0]) for i, x in enumerate([216, 288, 356])],
                      # The star balance goes with the meter (star levels only), down the left edge under the
                      # gems: from the meter's middle, 360 left and 180 down.
                      obj("StarBalance", comps=[rect((0.5, 0.5), (-360, -180), (320, 90)),
                                                comp("Image", sprite="Panel", color="#FFF1B8",
                                                     raycastTarget=False)],
                          children=[obj("Icon", comps=[rect((0, 0.5), (55, 0), (70, 70)), text("⭐", 52)]),
                                    obj("StarText", comps=[rect((0.5, 0.5), (45, 0), (200, 86)),
                                                           text("0", 52, "#7A5200"),
                                                           comp("StarCount",
                                                                starText=f"{h}/StarMeter/StarBalance/StarText")])])]),
        # Counters of what the cook carries, stacked from the top down; an empty hand shows none.
        obj("CarriedPanel", comps=[rect((1, 1), (-150, -530), (260, 400)),
                                   comp("VerticalLayoutGroup", spacing=10, childAlignment="UpperRight"),
                                   comp("ItemsCount", rawCount=f"{h}/CarriedPanel/Raw",
                                        itemCountPrefab="Interface/ItemCount"),
                                   # The counters' picture cache, emptied with every level.
                                   comp("UI3DRenderer")],
            children=[item_counter("Raw", f"{h}/CarriedPanel/Raw", "RawIcon", active=False)]),
        # Down the right edge under the carried items: the settings, the way to the town, the shop and the ad-free
        # offer (the left edge holds the wallets and the booster countdowns).
        map_scene_button(),
        *hud_shop_buttons(h),
        # Last of the column, so its drop-down lies over the buttons below it.
        settings(h, top=-760),
        obj("BoothButton", comps=[rect((0, 0.5), (100, -400), (170, 140)),
                                  comp("Image", sprite="Panel", color="#3D7BE0"),
                                  comp("Button", onClick=[call(f"{h}/Booth", "Popup", "Show")])],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (170, 140)), text("厨师\n升级", 42)])]),
        hud_skins_button(h),
        obj("Booth", comps=[rect((0.5, 0.5), (0, 0), (1080, 1920)), comp("Popup", popup=bp)],
            children=[booth_panel]),
    ])


def write_scenes():
    write_hud_templates()
    write("scenes/Loading.json", {"objects": [
        obj("Main Camera", [0, 0, -10], [comp("Camera", backgroundColor="#FFB547")], tag="MainCamera"),
        *persistent_managers(with_global=True),
        sound_manager(),
        reward_animator(),
        obj("JoystickManager", comps=[comp("JoystickManager")]),
        # The cohort's switches and the remote record, set once at launch and kept for the whole process.
        obj("ABTestManager", comps=[comp("ABTestManager")]),
        obj("RemoteConfigsLoader", comps=[comp("RemoteConfigsLoader")]),
        obj("LoadingController", comps=[comp("LoadingController"),
                                        comp("LoadingScreenView", _loadingBar="LoadingCanvas/Bar/Fill",
                                             _controller="LoadingController")]),
        canvas("LoadingCanvas", [
            obj("Title", comps=[rect((0.5, 0.6), (0, 0), (900, 200)), text("美味餐厅", 120, "#7A2E00")]),
            obj("Bar", comps=[rect((0.5, 0.3), (0, 0), (700, 50)), comp("Image", color="#00000055",
                                                                        raycastTarget=False)], children=[
                obj("Fill", comps=[rect((0.5, 0.5), (0, 0), (700, 50)), comp("FillImage"),
                                   comp("Image", color="#5FD35F", type="Filled", fillMethod="Horizontal",
                                        fillAmount=0, raycastTarget=False)])]),
            obj("Hint", comps=[rect((0.5, 0.25), (0, 0), (900, 80)), text("加载中…", 48, "#7A2E00", "UiFont")]),
        ]),
    ]})

    cook = obj("MainPlayer", [0, 0, 0], [
        *cook_components(player_fields={"itemsCount": "HUD/CarriedPanel",
                                        "maxIndicator": "MainPlayer/MaxIndicator",
                                        "spendCoinPrefab": "Coins/SpendCoin"},
                         main_player_fields={"coinMultiplierUI": "MainPlayer/CoinMultiplier"}),
    # One column, each item resting on the one below (items differ in height), so a full pile stays low.
    ], children=[obj("Stack", [0, 1.0, 0.55], [comp("SingleStack", maxNumItems=5, numHigh=5)]),
                 # Raised above the top item each frame while the pile is full.
                 dict(label3d("MaxIndicator", "满了!", [0, 2.8, 0.55], 0.45, "#FF4D4D"), active=False),
                 # Beside the head while double earnings run.
                 dict(label3d("CoinMultiplier", "×2", [-0.75, 2.2, 0], 0.55, "#FF9F1C"), active=False),
                 # The pointer at the cook's feet that the tutorial and the prompts show and turn toward their target.
                 obj("HelperArrow", [0, 0.12, 0], [comp("PlayerHelperArrow")], children=[
                     mesh("Shaft", "Box", [0, 0, 1.35], [0.22, 0.06, 0.7], "Red"),
                     mesh("Head", "Cone", [0, 0, 1.95], [0.6, 0.5, 0.6], "Red", rot=[90, 0, 0])]),
                 cook_model()], tag="Player")

    write("scenes/SampleScene.json", {"objects": [
        obj("LevelManager", comps=[comp("LevelManager", levelPrefabs=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs=["Level2", "Level3"],
                                        levelPrefabs2=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs2=["Level2", "Level3"],
                                        levelPrefabs3=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs3=["Level2", "Level3"],
                                        genLevels=True, levelGenerator="LevelGenerator")]),
        obj("LevelGenerator", comps=[generator_component()]),
        *persistent_managers(),
        sound_manager(),
        reward_animator(),
        obj("FoodManager", comps=[comp("FoodManager", numTablesToSecondFoodItem=2, numTablesToThirdFoodItem=4,
                                       numTablesToFourthFoodItem=6, numTablesToFirstDrink=3,
                                       numTablesToSecondDrink=6)]),
        obj("CustomerManager", comps=[comp("CustomerManager",
                                           customerPrefabs=guest_prefabs(),
                                           vipCustomerPrefabs=vip_guest_prefabs(),
                                           mainPlayer="MainPlayer")]),
        obj("EffectsManager", comps=[comp("EffectsManager", floatingTextPrefab="Effects/FloatingText",
                                          confettiPrefab="Effects/Confetti", streamersPrefab="Effects/Streamers",
                                          smokeRingPrefab="Effects/SmokeRing", ringPrefab="Effects/Ring",
                                          emojiHappyPrefab="Effects/EmojiHappy", emojiLovePrefab="Effects/EmojiLove",
                                          emojiAngryPrefab="Effects/EmojiAngry", emojiSickPrefab="Effects/EmojiSick",
                                          tipColor="#FFE14D",
                                          comboColors=["#FFE14D", "#FF9F1C", "#FF4D6D"])]),
        obj("JoystickManager", comps=[comp("JoystickManager")]),
        obj("BoosterManager", comps=[comp("BoosterManager", boosters=timed_pool(),
                                          spawnPositions=[f"BoosterManager/Spot{i}" for i in range(4)])],
            children=[obj(f"Spot{i}", list(pos)) for i, pos in enumerate([(-2.0, 0, -1.5), (2.0, 0, -5.5),
                                                                         (-1.0, 0, -9.0), (1.5, 0, 2.5)])]),
        obj("NewBoostersABManager", comps=[comp("NewBoostersABManager")]),
        offers_canvas(),
        cook,
        # The rig follows the cook; its pivot turns the view a little as the cook walks sideways, and the camera
        # can show something else for a while (a VIP table's guests, the opened doors, a tutorial step).
        obj("CameraRig", rotation=[0, 30, 0], comps=[
            comp("SmoothFollow", target="MainPlayer", smoothDampTime=0.15),
            comp("FocusOn", smoothPosition="CameraRig", focusDuration=0.5, focusOrthoSize=5),
            # Drags steer the cook here, so the pan stays off; it is for rigs a player drags around.
            {"type": "CameraPan", "enabled": False, "fields": {"minX": -8, "maxX": 8, "minZ": -12, "maxZ": 12}},
        ], children=[obj("Pivot", comps=[comp("CameraPivot", shiftStrength=0.3, mainPlayer="MainPlayer")], children=[
            obj("Main Camera", [0, 15, -11], [comp("Camera", fieldOfView=50, backgroundColor="#8FD3F4"),
                                              comp("ViewTarget", smoothPosition="CameraRig", moveSpeed=0.6,
                                                   moveBackSpeed=0.6)],
                rotation=[52, 0, 0], tag="MainCamera")])]),
        hud_canvas(),
        reward_tips("HUD/CoinPanel"),
        daily_rewards_manager(),
        # The restaurant never shows the channel's mini-video.
        obj("MiniVideoOff", comps=[comp("CloseMiniVideo")]),
        obj("StarManager", comps=[comp("StarManager", progressBar="HUD/StarMeter", starPrefab="Effects/Star",
                                       starMoveTo="HUD/StarMeter/Icon")]),
        obj("CoinCount", comps=[comp("CoinCount", coinCountText="HUD/CoinPanel/CoinText",
                                     pulse="HUD/CoinPanel/CoinText")]),
        joystick_canvas(),
    ]})
