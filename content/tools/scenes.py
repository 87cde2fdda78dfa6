# The scenes: loading and the restaurant (the town and the map have their own modules).
from builders import *
from interface import *
from items import *
from variety import guest_prefabs, timed_pool, vip_guest_prefabs
from map import map_scene_button
from generator import generator_component
from shop import daily_rewards_manager, hud_shop_buttons, reward_tips
from sounds import *


def write_scenes():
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
        *cook_components(),
    ], children=[cook_stack(),
                 # The pointer at the cook's feet that the tutorial and the prompts show and turn toward their target.
                 obj("HelperArrow", [0, 0.12, 0], [comp("PlayerHelperArrow")], children=[
                     mesh("Shaft", "Box", [0, 0, 1.35], [0.22, 0.06, 0.7], "Red"),
                     mesh("Head", "Cone", [0, 0, 1.95], [0.6, 0.5, 0.6], "Red", rot=[90, 0, 0])])]
       + body("ChefWhite", "ChefWhite", "Red"), tag="Player")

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
        # can show something else for a while (a VIP table's guests, the opened doors).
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
        canvas("HUD", [
            obj("CoinPanel", comps=[rect((0, 1), (200, -110), (320, 110)), comp("Image", sprite="Panel",
                                                                               color="#FFD54A",
                                                                               raycastTarget=False)],
                children=[obj("Icon", comps=[rect((0, 0.5), (55, 0), (80, 80)),
                                             comp("Image", sprite="CoinIcon", raycastTarget=False)]),
                          obj("CoinText", comps=[rect((0.5, 0.5), (30, 0), (220, 100)), text("0", 60, "#5A3300"),
                                                 comp("TextLabel"), comp("Pulse", pulseCurve=PULSE_CURVE)])]),
            obj("LevelText", comps=[rect((0.5, 1), (0, -110), (400, 110)), text("餐厅", 60, "#FFFFFF"),
                                    comp("TextLabel")]),
            obj("StarMeter", comps=[rect((0.5, 1), (0, -200), (520, 60)),
                                    comp("ProgressBar", star1="HUD/StarMeter/Star1", star2="HUD/StarMeter/Star2",
                                         star3="HUD/StarMeter/Star3", slider="HUD/StarMeter"),
                                    comp("Slider", fillRect="HUD/StarMeter/Fill", minValue=0, maxValue=1,
                                         interactable=False)],
                children=[obj("Back", comps=[rect((0.5, 0.5), (0, 0), (520, 40)),
                                             comp("Image", sprite="Panel", color="#00000066", raycastTarget=False)]),
                          # The slider stretches the fill from the left edge to its value.
                          obj("Fill", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1],
                                                  sizeDelta=[0, -20]),
                                             comp("Image", sprite="Panel", color="#FFC61A", raycastTarget=False)]),
                          obj("Icon", comps=[rect((0, 0.5), (-30, 0), (80, 80)), text("⭐", 60)]),
                          *[obj(f"Star{i + 1}", comps=[rect((0, 0.5), (x, 30), (60, 60)), text("⭐", 44)],
                                scale=[0, 0, 0]) for i, x in enumerate([312, 416, 515])]]),
            obj("CarriedPanel", comps=[rect((1, 1), (-200, -110), (320, 110)),
                                       comp("Image", sprite="Panel", color="#FFFFFFCC", raycastTarget=False)],
                children=[obj("CarriedText", comps=[rect((0.5, 0.5), (0, 0), (300, 100)),
                                                    text("手上: 0", 48, "#333333", "UiFont"), comp("TextLabel")])]),
            map_scene_button(),
            *hud_shop_buttons("HUD"),
            # Under the shop and no-ads buttons on the right edge.
            settings("HUD", top=-780),
        ]),
        reward_tips("HUD/CoinPanel"),
        daily_rewards_manager(),
        # The restaurant never shows the channel's mini-video.
        obj("MiniVideoOff", comps=[comp("CloseMiniVideo")]),
        obj("StarManager", comps=[comp("StarManager", progressBar="HUD/StarMeter", starPrefab="Effects/Star",
                                       starMoveTo="HUD/StarMeter/Icon")]),
        obj("CoinCount", comps=[comp("CoinCount", coinCountText="HUD/CoinPanel/CoinText",
                                     pulse="HUD/CoinPanel/CoinText")]),
        canvas("Joystick", [
            obj("Ring", comps=[rect((0, 0), (0, 0), (300, 300)), comp("Image", sprite="Ring", color="#FFFFFF55",
                                                                       raycastTarget=False)],
                children=[obj("Knob", comps=[rect((0, 0), (0, 0), (140, 140)),
                                             comp("Image", sprite="Knob", color="#FFFFFFAA", raycastTarget=False)])]),
        ], order=5),
    ]})
