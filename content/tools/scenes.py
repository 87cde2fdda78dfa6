# The scenes: loading, the restaurant, the town.
from builders import *
from interface import *
from items import *
from shop import daily_rewards_manager, hud_shop_buttons, reward_tips


def write_scenes():
    write("scenes/Loading.json", {"objects": [
        obj("Main Camera", [0, 0, -10], [comp("Camera", backgroundColor="#FFB547")], tag="MainCamera"),
        *persistent_managers(with_global=True),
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
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("WalkerController", movementSpeed=6.0),
        comp("WalkerMover", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("TurnTowardVelocity", turnSpeed=720),
        comp("MobileInput", joystickCanvas="Joystick", joystickBackground="Joystick/Ring",
             joystick="Joystick/Ring/Knob", showVirtualJoystick=True),
        comp("Player", stack="MainPlayer/Stack", isMainPlayer=True),
        comp("MainPlayer", player="MainPlayer", rigidbody="MainPlayer", startMovementSpeed=6.0),
    ], children=[obj("Stack", [0, 1.0, 0.55], [comp("Stack", maxNumItems=5, numHigh=5)])]
       + body("ChefWhite", "ChefWhite", "Red"), tag="Player")

    write("scenes/SampleScene.json", {"objects": [
        obj("LevelManager", comps=[comp("LevelManager", levelPrefabs=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs=["Level2", "Level3"],
                                        levelPrefabs2=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs2=["Level2", "Level3"],
                                        levelPrefabs3=["Level1", "Level2", "Level3"],
                                        loopingLevelPrefabs3=["Level2", "Level3"])]),
        obj("LevelGenerator"),
        *persistent_managers(),
        obj("FoodManager", comps=[comp("FoodManager", numTablesToSecondFoodItem=2, numTablesToThirdFoodItem=4,
                                       numTablesToFourthFoodItem=6, numTablesToFirstDrink=3,
                                       numTablesToSecondDrink=6)]),
        obj("CustomerManager", comps=[comp("CustomerManager",
                                           customerPrefabs=["Characters/Guest", "Characters/GuestGreen",
                                                            "Characters/GuestPink"],
                                           mainPlayer="MainPlayer")]),
        obj("EffectsManager", comps=[comp("EffectsManager", floatingTextPrefab="Effects/FloatingText",
                                          confettiPrefab="Effects/Confetti", streamersPrefab="Effects/Streamers",
                                          smokeRingPrefab="Effects/SmokeRing", ringPrefab="Effects/Ring",
                                          emojiHappyPrefab="Effects/EmojiHappy", emojiLovePrefab="Effects/EmojiLove",
                                          emojiAngryPrefab="Effects/EmojiAngry", emojiSickPrefab="Effects/EmojiSick",
                                          tipColor="#FFE14D",
                                          comboColors=["#FFE14D", "#FF9F1C", "#FF4D6D"])]),
        obj("JoystickManager", comps=[comp("JoystickManager")]),
        obj("BoosterManager", comps=[comp("BoosterManager", boosters=[f"Boosters/{n}" for n, *_ in BOOSTER_PADS],
                                          spawnPositions=[f"BoosterManager/Spot{i}" for i in range(4)])],
            children=[obj(f"Spot{i}", list(pos)) for i, pos in enumerate([(-2.0, 0, -1.5), (2.0, 0, -5.5),
                                                                         (-1.0, 0, -9.0), (1.5, 0, 2.5)])]),
        obj("NewBoostersABManager", comps=[comp("NewBoostersABManager")]),
        offers_canvas(),
        cook,
        obj("CameraRig", rotation=[0, 30, 0], comps=[comp("SmoothFollow", target="MainPlayer", smoothDampTime=0.15)],
            children=[obj("Main Camera", [0, 15, -11], [comp("Camera", fieldOfView=50,
                                                                 backgroundColor="#8FD3F4")],
                          rotation=[52, 0, 0], tag="MainCamera")]),
        canvas("HUD", [
            obj("CoinPanel", comps=[rect((0, 1), (200, -110), (320, 110)), comp("Image", sprite="Panel",
                                                                               color="#FFD54A",
                                                                               raycastTarget=False)],
                children=[obj("Icon", comps=[rect((0, 0.5), (55, 0), (80, 80)),
                                             comp("Image", sprite="CoinIcon", raycastTarget=False)]),
                          obj("CoinText", comps=[rect((0.5, 0.5), (30, 0), (220, 100)), text("0", 60, "#5A3300"),
                                                 comp("TextLabel"), comp("Pulse")])]),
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
            *hud_shop_buttons("HUD"),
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

    write("scenes/TownScene.json", {"objects": [
        obj("Main Camera", [0, 12, -12], [comp("Camera", fieldOfView=50, backgroundColor="#9BE27A")],
            rotation=[40, 0, 0], tag="MainCamera"),
        *persistent_managers(),
        mesh("Ground", "Box", [0, -0.05, 0], [30, 0.1, 30], "FloorMint"),
        obj("NextRestaurant", [0, 0, 2], children=[
            mesh("Base", "Box", [0, 1.5, 0], [6, 3, 5], "Wall", True),
            mesh("Roof", "Box", [0, 3.3, 0], [6.6, 0.6, 5.6], "Red", True),
            mesh("Door", "Box", [0, 1.0, -2.52], [1.4, 2.0, 0.05], "Door"),
            label3d("Name", "下一家餐厅", [0, 4.6, 0], 0.8, "#FFFFFF")]),
        canvas("TownCanvas", [
            obj("Title", comps=[rect((0.5, 1), (0, -200), (900, 150)), text("小镇", 96, "#FFFFFF")]),
            obj("LevelNum", comps=[rect((0.5, 0), (0, 520), (700, 120)), text("下一关", 72, "#FFFFFF"),
                                   comp("TextLabel")]),
            obj("PlayButton", comps=[rect((0.5, 0), (0, 300), (520, 200)),
                                     comp("Image", sprite="Panel", color="#3FB55A"),
                                     comp("Button", onClick=[{"target": "TownCanvas/PlayButton",
                                                              "component": "PlayButton", "method": "Play"}]),
                                     comp("PlayButton", levelNumText="TownCanvas/LevelNum")],
                children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (520, 200)), text("开始", 80)])]),
        ]),
    ]})
