# The gem shop and its offers: the lasting shop panel (free-gems videos, the daily video, the rotating shelf, the
# catalogue, the no-ads offer), the shop entry button, the daily-rewards manager, and the HUD's shop buttons.
from builders import *
from skin_browser import SKINS, open_skins_button, skin_shop_items

SHOP_SPRITES = [
    # name, shape, colour, glyph
    ("VideoIcon", "Circle", "#FFE3E0", "▶"), ("DoubleIcon", "Circle", "#FFE9C7", "⚡"),
    ("MagnetIcon", "Circle", "#FFE0E0", "🧲"), ("SkatesIcon", "Circle", "#E0F0FF", "🛼"),
    ("SkinIcon", "Circle", "#EDE0FF", "👕"), ("NoAdsIcon", "Circle", "#FFE0E0", "🚫"),
    ("ShopIcon", "Circle", "#FFF3D6", "🛒"), ("CoinsPackIcon", "Circle", "#FFF0B3", "💰"),
]

# The catalogue: entry object name, display name, price, currency, what it grants (daily-prize kinds and units:
# boosts in minutes, a skin by number), unique, and the model its button previews in 3D (Shop/Previews/).
CATALOGUE = [
    ("Coins500", "500金币", 20, "Gem", "Coins", 500, "CoinsPackIcon", False, "CoinStack"),
    ("Coins3000", "3000金币", 100, "Gem", "Coins", 3000, "CoinsPackIcon", False, "CoinHeap"),
    ("Gems20", "20钻石", 2, "RV", "Gems", 20, "GemIcon", False, "Gem"),
    ("Double5", "双倍收入5分钟", 30, "Gem", "BoosterX2", 5, "DoubleIcon", False, "Double"),
    ("Magnet5", "磁铁5分钟", 30, "Gem", "Magnet", 5, "MagnetIcon", False, "Magnet"),
    ("Skates5", "滑轮鞋5分钟", 25, "Gem", "RollerBlades", 5, "SkatesIcon", False, "Skates"),
]
# Skins are their own entries (skin_browser.SKINS); the grid lists two of them, the skin browser sells them all.
SKINS_IN_GRID = ["SkinBlue", "SkinVideo"]
PREVIEW_MATERIALS = {"GemBlue": "#3FA9F5", "GemPale": "#BDE6FF", "SkateTeal": "#2EC4B6", "SkateSole": "#33363B"}
# The rotating shelf: one group per day, in calendar order.
SHELF_GROUPS = [["Coins500", "Double5", "SkinBlue"], ["Gems20", "Magnet5", "Coins3000"],
                ["Skates5", "SkinVideo", "Coins500"]]
FIXED = ["Coins500", "Coins3000", "Gems20", "Double5", "Magnet5", "Skates5", *SKINS_IN_GRID]

ROOT = "ShopManager"
PANEL = f"{ROOT}/Panel"


def write_shop():
    write_cheats()
    write_previews()
    write("assets/ShopSprites.json", {"assets": [
        {"kind": "Sprite", "name": n, "fields": {"shape": sh, "color": c, "glyph": g, "size": [128, 128]}}
        for n, sh, c, g in SHOP_SPRITES]})
    # One shop entry's face; the shelf and the catalogue give it its entry. A skin's face also lets the open skin
    # browser know of a purchase.
    write("Shop/ShopButton.json", entry_face("ShopButton", "ShopButton"))
    write("Shop/SkinShopButton.json", entry_face("SkinShopButton", "SkinShopButton"))


def entry_face(b, kind):
    return {"root": obj(b, comps=[
        comp("RectTransform", sizeDelta=[300, 300]), comp("Image", sprite="Panel", color="#FFFFFF"),
        comp("Button", onClick=[call(b, kind, "Buy")]),
        comp(kind, iconImage=f"{b}/Icon", itemNameText=f"{b}/Name", currencyImage=f"{b}/Price/Currency",
             costText=f"{b}/Price/Cost", purchasedOverlay=f"{b}/Owned", gemSprite="GemIcon", coinSprite="CoinIcon",
             rvSprite="VideoIcon"),
        comp("Shop3dRend", uI3DRenderer=f"{b}/Preview")], children=[
        obj("Icon", comps=[rect((0.5, 0.5), (0, 50), (150, 150)), comp("Image", raycastTarget=False)]),
        # The entry's live model in place of its icon, when the entry has one.
        obj("Preview", comps=[rect((0.5, 0.5), (0, 45), (170, 170)), comp("RawImage", raycastTarget=False),
                              comp("ShopUI3DRenderer", rawImage=f"{b}/Preview", camPrefab="Shop/PreviewRig",
                                   renderTextureWidth=192, renderTextureHeight=192)]),
        obj("Name", comps=[rect((0.5, 0.5), (0, -55), (290, 50)), text("", 34, "#5A3300", "UiFont"),
                           comp("TextLabel")]),
        obj("Price", comps=[rect((0.5, 0.5), (0, -115), (260, 60)), comp("Image", sprite="Panel", color="#3FB55A",
                                                                          raycastTarget=False)], children=[
            obj("Currency", comps=[rect((0, 0.5), (35, 0), (50, 50)), comp("Image", raycastTarget=False)]),
            obj("Cost", comps=[rect((0.5, 0.5), (20, 0), (190, 56)), text("", 38), comp("TextLabel")])]),
        obj("Owned", active=False, comps=[rect((0.5, 0.5), (0, 0), (300, 300)),
                                          comp("Image", sprite="Panel", color="#00000088", raycastTarget=False)],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (290, 80)), text("已拥有", 48)])]),
    ])}


def coin(name, pos, rot=None):
    return mesh(name, "Cylinder", pos, [0.48, 0.035, 0.48], "Gold", rot=rot)


def coin_stack(prefix, x, z, count):
    return [coin(f"{prefix}{i}", [x, 0.035 + 0.075 * i, z]) for i in range(count)]


def preview_models():
    """What each entry's button films, front on +z, standing on y = 0 and about one unit tall (the rig's camera
    frames that)."""
    x2 = [label3d("Times", "×2", [0, 0.78, 0.1], 0.42, "#E2562A")]
    return {
        "CoinStack": coin_stack("A", -0.22, 0, 8) + coin_stack("B", 0.28, 0.05, 5) +
                     [coin("Lean", [0.05, 0.22, 0.3], rot=[70, 0, 0])],
        "CoinHeap": coin_stack("A", -0.3, -0.1, 9) + coin_stack("B", 0.15, -0.15, 12) + coin_stack("C", 0.35, 0.2, 6)
                    + coin_stack("D", -0.1, 0.3, 4) + [coin("Lean", [-0.45, 0.2, 0.3], rot=[70, 0, 30])],
        "Gem": [mesh("Crown", "Cylinder", [0, 0.62, 0], [0.8, 0.08, 0.8], "GemBlue"),
                mesh("Table", "Cylinder", [0, 0.72, 0], [0.5, 0.03, 0.5], "GemPale"),
                mesh("Pavilion", "Cone", [0, 0.27, 0], [0.8, 0.62, 0.8], "GemBlue", rot=[180, 0, 0])],
        "Double": coin_stack("A", -0.22, 0, 5) + coin_stack("B", 0.22, 0, 5) + x2,
        "Magnet": [mesh("Left", "Box", [-0.3, 0.45, 0], [0.24, 0.6, 0.24], "Red"),
                   mesh("Right", "Box", [0.3, 0.45, 0], [0.24, 0.6, 0.24], "Red"),
                   mesh("Bend", "Box", [0, 0.12, 0], [0.84, 0.24, 0.24], "Red"),
                   mesh("TipL", "Box", [-0.3, 0.86, 0], [0.25, 0.2, 0.25], "Steel"),
                   mesh("TipR", "Box", [0.3, 0.86, 0], [0.25, 0.2, 0.25], "Steel")],
        "Skates": [mesh("Boot", "Box", [-0.1, 0.5, 0], [0.36, 0.6, 0.34], "SkateTeal"),
                   mesh("Toe", "Box", [0.2, 0.3, 0], [0.42, 0.22, 0.34], "SkateTeal"),
                   mesh("Cuff", "Box", [-0.1, 0.82, 0], [0.4, 0.1, 0.38], "White"),
                   mesh("Sole", "Box", [0.05, 0.16, 0], [0.8, 0.07, 0.32], "SkateSole"),
                   *[mesh(f"Wheel{i}", "Cylinder", [-0.28 + 0.2 * i, 0.07, 0], [0.15, 0.2, 0.15], "Gold",
                          rot=[90, 0, 0]) for i in range(4)]],
        # Every skin's entry films the cook's bust in that skin's shirt, under the skin's own name.
        **{skin[0]: chef_bust(skin[5]) for skin in SKINS},
    }


def chef_bust(shirt):
    """The cook from the waist up in the skin's shirt: the coat is what a skin sells, and a whole body would be a
    thin stick at the size of a shop button."""
    return [mesh("Torso", "Capsule", [0, 0.35, 0], [0.75, 0.38, 0.6], shirt),
            mesh("ArmL", "Capsule", [-0.43, 0.33, 0], [0.2, 0.27, 0.2], shirt, rot=[0, 0, -12]),
            mesh("ArmR", "Capsule", [0.43, 0.33, 0], [0.2, 0.27, 0.2], shirt, rot=[0, 0, 12]),
            mesh("Apron", "Box", [0, 0.3, 0.29], [0.42, 0.5, 0.04], "White"),
            mesh("Head", "Sphere", [0, 0.9, 0], [0.46, 0.46, 0.46], "Skin"),
            mesh("Nose", "Sphere", [0, 0.9, 0.23], [0.1, 0.1, 0.1], "Skin"),
            mesh("HatBand", "Cylinder", [0, 1.13, 0], [0.42, 0.07, 0.42], "ChefWhite"),
            mesh("HatPuff", "Sphere", [0, 1.3, 0], [0.56, 0.36, 0.56], "ChefWhite")]


# Models taller than the rig's frame stand further off.
PREVIEW_FRAMING = {skin[0]: ([0, 0.95, -3.1], [10, 0, 0]) for skin in SKINS}


def write_previews():
    write("assets/ShopPreviewMaterials.json", {"assets": [
        {"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in PREVIEW_MATERIALS.items()]})
    # The rig every preview slot spawns: its camera two and a half units in front of the model, looking a little
    # down on it, over a clear background so the button's own panel shows round the model.
    write("Shop/PreviewRig.json", {"root": obj("PreviewRig", comps=[
        comp("UI3DRendererCam", rendererCamera="PreviewRig/Camera")], children=[
        obj("Camera", [0, 0.75, -2.5], [comp("Camera", fieldOfView=30, nearClipPlane=0.1, farClipPlane=20,
                                             backgroundColor="#00000000")], rotation=[12, 0, 0])])})
    for name, parts in preview_models().items():
        framing = PREVIEW_FRAMING.get(name)
        comps = [comp("UI3DRendererCamPositioning", cameraLocalOffset=framing[0],
                      cameraLocalRotation=framing[1])] if framing else None
        # Turned a little, so the model shows its depth.
        write(f"Shop/Previews/{name}.json", {"root": obj(name, comps=comps, children=[
            obj("Turn", rotation=[0, 25, 0], children=parts)])})


def catalogue():
    """The entries, under the panel: their object names key what the store remembers of them."""
    return obj("Catalogue", comps=[comp("RectTransform")], children=[
        obj(name, comps=[comp("RewardShopItem", cost=cost, currencyType=cur, icon=icon, itemName=title,
                              itemDescription=title, unique=unique, rewardType=kind, reward=amount),
                         comp("UI3DRendItem", goToRend=f"Shop/Previews/{model}")])
        for name, title, cost, cur, kind, amount, icon, unique, model in CATALOGUE] + skin_shop_items())


def entry_button(name, item_path):
    kind = "SkinShopButton" if name in SKINS_IN_GRID else "ShopButton"
    return {"template": f"Shop/{kind}", "name": name,
            "overrides": [{"components": [{"type": kind, "fields": {"shopItem": item_path}}]}]}


def section(name, title, y):
    return obj(name, comps=[rect((0.5, 0.5), (-250, y), (560, 70)), text(title, 50, "#E2562A"), comp("TextLabel")])


def free_gems_card(name, x, title, body_children, comps):
    p = f"{PANEL}/FreeGems/{name}"
    return obj(name, comps=[rect((0.5, 0.5), (x, 0), (320, 280)), comp("Image", sprite="Panel", color="#FFFFFF"),
                            *comps(p)], children=[
        obj("Icon", comps=[rect((0.5, 0.5), (0, 55), (120, 120)), comp("Image", sprite="GemIcon",
                                                                       raycastTarget=False)]),
        obj("Title", comps=[rect((0.5, 0.5), (0, -30), (300, 50)), text(title, 38, "#5A3300"), comp("TextLabel")]),
        *body_children(p)])


def shop_panel():
    p = PANEL
    c = f"{p}/Catalogue"
    def video_card(name, x, title, videos, reward):
        """Gems for `videos` watched videos, with the count watched so far."""
        return free_gems_card(name, x, title, lambda q: [
            obj("Times", comps=[rect((0.5, 0.5), (0, -100), (260, 60)),
                                comp("Image", sprite="Panel", color="#3FB55A", raycastTarget=False),
                                text(f"0/{videos}", 36), comp("TextLabel")])],
            lambda q: [comp("Button"), comp("RVShopButton", button=q, txtTitle=f"{q}/Title",
                                            txtWatchVideoTimes=f"{q}/Times", requiredVideoTimes=videos,
                                            reward=reward)])
    video1 = video_card("OneVideo", -350, "20钻石", 1, 20)
    video3 = video_card("ThreeVideos", 0, "100钻石", 3, 100)
    daily = free_gems_card("DailyVideo", 350, "每日钻石", lambda q: [
        # The gems it grants, on a badge in the card's corner, clear of the gem picture.
        obj("AmountBadge", comps=[rect((0.5, 0.5), (-85, 118), (130, 50)),
                                  comp("Image", sprite="Panel", color="#3D7BE0", raycastTarget=False)]),
        obj("Amount", comps=[rect((0.5, 0.5), (-85, 118), (130, 50)), text("", 28, "#FFFFFF", "UiFont"),
                             comp("TextLabel")]),
        obj("RVDock", comps=[rect((0.5, 0.5), (0, -100), (260, 60)),
                             comp("Image", sprite="Panel", color="#3FB55A", raycastTarget=False)],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (260, 60)), text("免费领取", 36)])]),
        obj("TimerDock", active=False, comps=[rect((0.5, 0.5), (0, -100), (260, 60)),
                                              comp("Image", sprite="Panel", color="#9AA3A8", raycastTarget=False)],
            children=[obj("Timer", comps=[rect((0.5, 0.5), (0, 0), (260, 60)), text("", 36), comp("TextLabel")])]),
        obj("LockedDock", active=False, comps=[rect((0.5, 0.5), (120, 120), (60, 60)), text("🔒", 40)])],
        lambda q: [comp("Button"), comp("RVShopScriptable"),
                   comp("DailyRVShopButton", Data=q, Button=q, TimerDock=f"{q}/TimerDock",
                        LockedDock=f"{q}/LockedDock", RVDock=f"{q}/RVDock", AmountTExt=f"{q}/Amount",
                        TimerTExt=f"{q}/TimerDock/Timer")])
    shelf = f"{p}/Shelf"
    return obj("Panel", active=False, comps=[
        rect((0.5, 0.5), (0, -1800), (1080, 1920)), comp("CanvasGroup"),
        comp("Image", sprite="Panel", color="#FFF6E0"), comp("ShopUI", noAdsGroup=f"{p}/NoAds"),
        comp("SkinShopCleanerEvent")], children=[
        catalogue(),
        obj("Title", comps=[rect((0.5, 0.5), (0, 840), (600, 120)), text("商店", 84, "#E2562A")]),
        # Every skin, in the skin browser (which opens in the shop's place).
        open_skins_button("SkinsButton", (-360, 840), (240, 100), path=f"{p}/SkinsButton",
                          extra_calls=[call(ROOT, "ShopManager", "HideUI")]),
        obj("Gems", comps=[rect((0.5, 0.5), (360, 840), (260, 90)), comp("Image", sprite="Panel", color="#9AD0FF",
                                                                        raycastTarget=False)], children=[
            obj("Icon", comps=[rect((0, 0.5), (45, 0), (70, 70)), comp("Image", sprite="GemIcon",
                                                                      raycastTarget=False)]),
            obj("Count", comps=[rect((0.5, 0.5), (30, 0), (180, 80)), text("0", 52, "#1F3B70"), comp("TextLabel"),
                                comp("GemCount")])]),
        section("FreeGemsTitle", "免费钻石", 700),
        obj("FreeGems", comps=[rect((0.5, 0.5), (0, 500), (1040, 280))], children=[video1, video3, daily]),
        section("ShelfTitle", "每日特惠", 300),
        obj("ShelfTimer", comps=[rect((0.5, 0.5), (250, 300), (460, 60)), text("", 36, "#5A3300", "UiFont"),
                                 comp("TextLabel")]),
        obj("Shelf", comps=[rect((0.5, 0.5), (0, 110), (1000, 300)),
                            comp("HorizontalLayoutGroup", spacing=40, childAlignment="MiddleCenter",
                                 childControlWidth=False, childControlHeight=False,
                                 childForceExpandWidth=False, childForceExpandHeight=False),
                            comp("RotatingShop", rotatingShopGroups=[
                                {"shopItems": [f"{c}/{n}" for n in group]} for group in SHELF_GROUPS],
                                 rotateHours=24, startDatetime="Jan 1, 2021", timerText=f"{p}/ShelfTimer",
                                 buttonPrefab="Shop/ShopButton")]),
        section("CatalogueTitle", "商品", -90),
        obj("Grid", comps=[rect((0.5, 0.5), (0, -420), (1000, 560)),
                           comp("GridLayoutGroup", cellSize=[230, 250], spacing=[20, 20],
                                childAlignment="UpperCenter", constraint="FixedColumnCount", constraintCount=4)],
            children=[entry_button(n, f"{c}/{n}") for n in FIXED]),
        obj("NoAds", comps=[rect((0.5, 0.5), (-170, -790), (600, 130)),
                            comp("Image", sprite="Panel", color="#FFE0E0"),
                            comp("NoAdsShopItem", cost=199, currencyType="Money", icon="NoAdsIcon",
                                 itemName="去除广告", itemDescription="不再有插屏和横幅广告", unique=True)], children=[
            obj("Icon", comps=[rect((0, 0.5), (70, 0), (100, 100)), comp("Image", sprite="NoAdsIcon",
                                                                        raycastTarget=False)]),
            obj("Label", comps=[rect((0.5, 0.5), (-20, 0), (300, 100)), text("去除广告", 48, "#B0302A")]),
            {"template": "Shop/ShopButton", "name": "Buy", "position": [0, 0, 0],
             "overrides": [{"components": [{"type": "RectTransform", "fields": {
                 "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-100, 0],
                 "sizeDelta": [180, 110]}}, {"type": "ShopButton", "fields": {"shopItem": f"{p}/NoAds"}}]},
                           # The button sets its entry's picture up; the offer's own icon stands beside it.
                           {"path": "Icon", "components": [{"type": "RectTransform", "fields": {
                               "sizeDelta": [0, 0]}}]}, {"path": "Name", "active": False},
                           {"path": "Price", "components": [{"type": "RectTransform", "fields": {
                               "anchoredPosition": [0, 0], "sizeDelta": [170, 90]}}]}]}]),
        button("CloseButton", (330, -790), (300, 120), "关闭", "#9AA3A8", [call(ROOT, "ShopManager", "HideUI")], 50),
    ])


def shop_manager():
    """The lasting shop: every scene carries a copy so any scene can be started directly; a later copy removes
    itself, so the panel (and the shelf's and offers' state) is the first one's for the whole process."""
    return obj(ROOT, comps=[comp("RectTransform"),
                            comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=30,
                                 scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                            comp("ShopManager", popup=PANEL, GemIcon="GemIcon", CoinIcon="CoinIcon")],
               children=[shop_panel(), reward_animator()])


def hud_shop_buttons(hud):
    """The restaurant's HUD buttons of the shop: the shop button (shown while a free-gems video can be offered, with
    the daily offer's badge) and the no-ads side button (gone once no-ads is owned), down the right edge under the
    carried items, the settings and the town button."""
    s = f"{hud}/ShopButton"
    n = f"{hud}/NoAdsButton"
    return [
        obj("ShopButton", comps=[rect((1, 1), (-100, -1090), (150, 150)), comp("Image", sprite="ShopIcon"),
                                 comp("Button", onClick=[call(s, "OpenShopButton", "Show")]),
                                 comp("OpenShopButton")],
            children=[obj("Label", comps=[rect((0.5, 0), (0, 10), (150, 50)), text("商店", 36, "#5A3300")])]),
        obj("DailyBadge", comps=[rect((1, 1), (-45, -1035), (50, 50)), comp("RVShopScriptable"),
                                 comp("DailyRVNotif", Data=f"{hud}/DailyBadge", Notif=f"{hud}/DailyBadge/Dot")],
            children=[obj("Dot", comps=[rect((0.5, 0.5), (0, 0), (50, 50)),
                                        comp("Image", sprite="Knob", color="#E02A2A", raycastTarget=False)])]),
        obj("NoAdsButton", comps=[rect((1, 1), (-100, -1270), (150, 150)), comp("Image", sprite="NoAdsIcon"),
                                  comp("Button", onClick=[call(n, "NoAdsSideButton", "OpenShop")]),
                                  comp("NoAdsSideButton"), comp("RemoveAdsDisabler")],
            children=[obj("Label", comps=[rect((0.5, 0), (0, 10), (150, 50)), text("去广告", 32, "#B0302A")])]),
    ]


def daily_rewards_manager():
    """The daily-rewards window is the platform's; this scene's side counts visits, opens it from the third, and
    grants what is claimed."""
    return obj("DailyRewards", comps=[
        comp("RectTransform"), comp("DailyRewardsABManager", Testing=False),
        comp("IntegrationDailyRewards", GemIcon="GemIcon", CoinIcon="CoinIcon", Origin="HUD/StarMeter",
             CoinsDestination="HUD/CoinPanel", GemsDestination="HUD/CoinPanel")])


OVERLAY = "OvelCanvas"
# The publisher kit's debug menu: the cheats manager hangs its rows under the object of this name.
DEBUG_MENU = "ConsentDebugMenu"
CHEAT_ROWS = ["Interface/Cheats/CoinsRow", "Interface/Cheats/GemsRow", "Interface/Cheats/LevelRow",
              "Interface/Cheats/ReloadRow", "Interface/Cheats/ResetLevelRow"]
FPS_COUNTER = "Interface/FPSCounter"
ROW_SIZE = (660, 110)


def cheats_manager():
    """The lasting cheats manager; it adds the debug rows once the kit is ready, in testers' builds only."""
    return obj("CheatsManager", comps=[comp("CheatsManager", CheatsPrefabs=CHEAT_ROWS)])


def row_button(root, name, pos, size, label, colour, component, method):
    return obj(name, comps=[rect((0.5, 0.5), pos, size), comp("Image", sprite="Panel", color=colour),
                            comp("Button", onClick=[call(root, component, method)])],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), size), text(label, 44)])])


def value_row(root, handler, field, value_label, plus, minus, plus_label="+", minus_label="−"):
    """A debug row with a value label and two buttons; a layout row of the menu."""
    return {"root": obj(root, comps=[
        rect((0.5, 1), (0, 0), ROW_SIZE), comp("LayoutElement", preferredHeight=ROW_SIZE[1]),
        comp("Image", sprite="Panel", color="#3A3A44"), comp(handler, **{field: f"{root}/Value"})], children=[
        obj("Value", comps=[rect((0, 0.5), (200, 0), (360, 90)), text(value_label, 44, "#FFE14D")]),
        row_button(root, "Minus", (140, 0), (120, 90), minus_label, "#E2562A", handler, minus),
        row_button(root, "Plus", (270, 0), (120, 90), plus_label, "#3FB55A", handler, plus)])}


def action_row(root, handler, method, label, colour):
    return {"root": obj(root, comps=[
        rect((0.5, 1), (0, 0), ROW_SIZE), comp("LayoutElement", preferredHeight=ROW_SIZE[1]),
        comp("Image", sprite="Panel", color=colour), comp(handler),
        comp("Button", onClick=[call(root, handler, method)])], children=[
        obj("Label", comps=[rect((0.5, 0.5), (0, 0), ROW_SIZE), text(label, 46)])])}


def write_cheats():
    """The debug rows and the frame-rate counter, spawned at run time by the cheats manager and the FPS toggle."""
    write("Interface/Cheats/CoinsRow.json", value_row("CoinsRow", "CoinsCheatHandler", "CoinText", "Coins 0",
                                                      "Plus", "Minus"))
    write("Interface/Cheats/GemsRow.json", value_row("GemsRow", "GemCheatHandler", "CoinText", "Gems  0",
                                                     "Plus", "Minus"))
    write("Interface/Cheats/LevelRow.json", value_row("LevelRow", "LevelCheatHandler", "LevelText", "Level 0",
                                                      "Next", "Previous", "▶", "◀"))
    write("Interface/Cheats/ReloadRow.json", action_row("ReloadRow", "ReloadCheat", "Reload", "重新加载", "#3D7BE0"))
    write("Interface/Cheats/ResetLevelRow.json", action_row("ResetLevelRow", "ResetLevelCheat", "ResetLevel",
                                                            "重置本关", "#B03A2E"))
    c = "FPSCounter"
    write(f"{FPS_COUNTER}.json", {"root": obj(c, comps=[
        # Under the level title, clear of the wallets.
        rect((0.5, 1), (0, -170), (260, 70)), comp("Image", sprite="Panel", color="#000000AA", raycastTarget=False),
        comp("FPSCounter", label=f"{c}/Text", refreshSeconds=0.5)], children=[
        obj("Text", comps=[rect((0.5, 0.5), (0, 0), (250, 64)), text("FPS --", 40, "#7CFC00")])])})


def fps_button(path, pos):
    """The frame-rate toggle of the cheat panel; its on and off labels are the two icons."""
    size = (520, 120)
    return obj(path.rsplit("/", 1)[1], comps=[
        rect((0.5, 0.5), pos, size), comp("Image", sprite="Panel", color="#6A4C93"),
        comp("Button", onClick=[call(path, "FPSButton", "ToggleValueChanged")]),
        comp("FPSButton", FPSPrefab=FPS_COUNTER, OnIcon=f"{path}/On", OffIcon=f"{path}/Off"),
        comp("DevelopmentModeOnly")], children=[
        obj("On", comps=[rect((0.5, 0.5), (0, 0), size), text("帧率：开", 44)]),
        obj("Off", comps=[rect((0.5, 0.5), (0, 0), size), text("帧率：关", 44)])])


def debug_menu(path):
    """The kit's debug menu, closed; it opens from the consent screen, and the rows are laid out under the close
    button."""
    return obj(DEBUG_MENU, active=False, comps=[
        rect((0.5, 0.5), (0, 0), (720, 900), (0.5, 0.5)), comp("Image", sprite="Panel", color="#22222AF2"),
        comp("VerticalLayoutGroup", spacing=14, childAlignment="UpperCenter", padding=dict(top=24, bottom=24),
             childControlWidth=False, childControlHeight=False, childForceExpandWidth=False,
             childForceExpandHeight=False)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, 0), (660, 90)), comp("LayoutElement", preferredHeight=90),
                            text("调试菜单", 56)]),
        obj("Close", comps=[rect((0.5, 1), (0, 0), (660, 100)), comp("LayoutElement", preferredHeight=100),
                            comp("Image", sprite="Panel", color="#9AA3A8"),
                            comp("Button", onClick=[call("CheatsManager", "CheatsManager", "CloseDebugMenu")])],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (660, 100)), text("关闭", 46)])])])


def overlay_button(name, pos, size, label, colour, label_size=44, comps=()):
    """A button bound in code (the overlay, the exit popup and the cheat panel bind their own)."""
    return obj(name, comps=[rect((0.5, 0.5), pos, size), comp("Image", sprite="Panel", color=colour),
                            comp("Button"), *comps],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), size), text(label, label_size)])])


def channel_overlay():
    """The persistent channel overlay: the tip label, where the native ad and the mini-video go, the exit popup
    (Escape), the privacy and user-agreement links, and the cheat button and panel that only cheat builds show."""
    o = OVERLAY
    e = f"{o}/ExitPopup"
    k = f"{o}/CheatPanel"
    return obj(o, comps=[comp("RectTransform"),
                         comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=60,
                              scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                         comp("OvelCanvas", CanvasType="other", txtTips=f"{o}/Tips/Text", objTips=f"{o}/Tips",
                              nativeRect=f"{o}/NativeRect", miniVideoRect=f"{o}/MiniVideo",
                              cheatBtn=f"{o}/CheatButton", cheatPanel=k, exitGame=e)], children=[
        # Low on the screen, where the full-screen panels keep their least-used strip.
        obj("NativeRect", comps=[rect((0.5, 0), (0, 70), (860, 120))]),
        obj("MiniVideo", comps=[rect((1, 0), (-150, 560), (240, 320))]),
        obj("Tips", active=False, comps=[rect((0.5, 0.5), (0, 250), (820, 130)),
                                         comp("Image", sprite="Panel", color="#000000BB", raycastTarget=False)],
            children=[obj("Text", comps=[rect((0.5, 0.5), (0, 0), (800, 120)), text("", 56)])]),
        obj("ExitPopup", comps=[rect((0.5, 0.5), (0, 0), (1080, 1920)),
                                comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False),
                                comp("Image", color="#00000099"),
                                comp("PopupExitGame", btnSure=f"{e}/Box/Sure", btnCancel=f"{e}/Box/Cancel",
                                     btnClose=f"{e}/Box/Close", canvasGroup=e),
                                comp("OvelCanvas", CanvasType="exit")], children=[
            obj("Box", comps=[rect((0.5, 0.5), (0, 100), (860, 620)), comp("Image", sprite="Panel",
                                                                          color="#FFF6E0")], children=[
                obj("Title", comps=[rect((0.5, 0.5), (0, 190), (800, 110)), text("确定要退出游戏吗？", 64,
                                                                                 "#5A3300")]),
                obj("Body", comps=[rect((0.5, 0.5), (0, 80), (800, 80)), text("你的餐厅会一直为你保留", 42, "#8A6A40",
                                                                             "UiFont")]),
                overlay_button("Sure", (-200, -90), (340, 140), "退出", "#E2562A", 56),
                overlay_button("Cancel", (200, -90), (340, 140), "继续玩", "#3FB55A", 56),
                overlay_button("Close", (370, 250), (90, 90), "×", "#9AA3A8", 48),
                overlay_button("Privacy", (-200, -240), (300, 80), "隐私政策", "#9AA3A8", 36,
                               [comp("OvelCanvas", CanvasType="privacy")]),
                overlay_button("UserAgreement", (200, -240), (300, 80), "用户协议", "#9AA3A8", 36,
                               [comp("OvelCanvas", CanvasType="userAgreement")])])]),
        # Between the prompt banner and the cook-upgrade button on the left edge.
        overlay_button("CheatButton", (-450, -560), (110, 110), "🛠", "#2B2B33", 56),
        obj("CheatPanel", active=False, comps=[
            rect((0.5, 0.5), (0, 0), (700, 1060)), comp("Image", sprite="Panel", color="#2B2B33EE"),
            comp("CheatPanel", btnClose=f"{k}/Close", btnAddCoins=f"{k}/AddCoins", btnAddGems=f"{k}/AddGems",
                 btnAd=f"{k}/Ads", btnCreateBooster=f"{k}/Booster")], children=[
            obj("Title", comps=[rect((0.5, 0.5), (0, 440), (600, 100)), text("测试面板", 60)]),
            overlay_button("AddCoins", (0, 300), (520, 120), "+1000 金币", "#FFC61A"),
            overlay_button("AddGems", (0, 160), (520, 120), "+1000 钻石", "#3D7BE0"),
            overlay_button("Booster", (0, 20), (520, 120), "立即出现加成", "#3FB55A"),
            overlay_button("Ads", (0, -120), (520, 120), "关闭广告", "#E2562A"),
            fps_button(f"{k}/FPS", (0, -260)),
            overlay_button("Close", (0, -400), (520, 110), "关闭", "#9AA3A8")]),
        debug_menu(f"{o}/{DEBUG_MENU}"),
    ])


# Reward tips per placement: text, and the play-again bonus (gems unless noted).
TIP_PLACEMENTS = [
    ("shop_mfzs", True, 10, "免费钻石到账！", False), ("gift_mfzs", False, 50, "金币到手！", True),
    ("double_mfzs", True, 5, "双倍收入开启！", False), ("dj_mfzs", True, 5, "免费升级完成！", False),
    ("buff_mfzs", True, 5, "无限负重开启！", False), ("skin_mfzs", True, 5, "奶酪陷阱已放好！", False),
    ("home_mfzs", True, 5, "磁铁开启！", False), ("box_mfzs", False, 100, "VIP金币翻三倍！", True),
    ("level_win_mfzs", True, 5, "小费升级完成！", False), ("level_up_mfzs", False, 100, "继承金币到账！", True),
    ("mission_mfzs", False, 100, "离线金币翻三倍！", True), ("fast_mfzs", True, 5, "免费建造完成！", False),
]


def reward_tips(coin_target):
    """The tip that confirms a watched video, over the restaurant; icons fly to `coin_target`."""
    r = "RewardTips"
    p = f"{r}/Popup"
    return obj(r, comps=[comp("RectTransform"),
                         comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=40,
                              scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                         comp("RewardTips", popup=p, objNormal=f"{p}/Normal", objBonus=f"{p}/Bonus",
                              txtDes=f"{p}/Description", txtNums=[f"{p}/Normal/Count", f"{p}/Bonus/Count"],
                              imgType=[f"{p}/Normal/Icon", f"{p}/Bonus/Icon"], spGem="GemIcon", spGold="CoinIcon",
                              btnClose=f"{p}/Close", animOriginal=[f"{p}/Normal", f"{p}"],
                              animCoinTarget=coin_target, animGemTarget=coin_target,
                              adTypeDatas=[dict(adType=a, isGem=g, count=n, des=d, hasAnim=h)
                                           for a, g, n, d, h in TIP_PLACEMENTS])], children=[
        obj("Popup", comps=[rect((0.5, 0.5), (0, 150), (760, 460)), comp("Image", sprite="Panel", color="#FFF6E0")],
            children=[
                obj("Title", comps=[rect((0.5, 0.5), (0, 160), (700, 90)), text("恭喜获得", 60, "#E2562A")]),
                obj("Description", comps=[rect((0.5, 0.5), (0, 60), (700, 80)), text("", 46, "#5A3300", "UiFont"),
                                          comp("TextLabel")]),
                obj("Normal", comps=[rect((0.5, 0.5), (-170, -50), (300, 110))], children=[
                    obj("Icon", comps=[rect((0, 0.5), (50, 0), (90, 90)), comp("Image", raycastTarget=False)]),
                    obj("Count", comps=[rect((0.5, 0.5), (40, 0), (200, 100)), text("", 60, "#5A3300"),
                                        comp("TextLabel")])]),
                obj("Bonus", comps=[rect((0.5, 0.5), (170, -50), (300, 110))], children=[
                    obj("Plus", comps=[rect((0, 0.5), (-10, 0), (60, 100)), text("+", 60, "#3FB55A")]),
                    obj("Icon", comps=[rect((0, 0.5), (60, 0), (90, 90)), comp("Image", raycastTarget=False)]),
                    obj("Count", comps=[rect((0.5, 0.5), (50, 0), (200, 100)), text("", 60, "#3FB55A"),
                                        comp("TextLabel")])]),
                button("Close", (0, -170), (300, 100), "好的", "#3FB55A", [], 46)])])


def reward_animator():
    """The reward counter's icon flights; it lives with the shop for the whole process."""
    a = f"{ROOT}/RewardAnimator"
    return obj("RewardAnimator", comps=[comp("RectTransform"), comp("OldGenericRewardAnimator", references=dict(
        BaseItem=f"{a}/Icon", CircleSize=100, BaseText=f"{a}/Amount", DefaultLayer=a, DefaultOrigin=f"{a}/Origin"))],
        children=[obj("Icon", active=False, comps=[rect((0.5, 0.5), (0, 0), (100, 100)),
                                                   comp("Image", sprite="CoinIcon", raycastTarget=False)]),
                  obj("Amount", active=False, comps=[rect((0.5, 0.5), (0, 0), (300, 80)), text("", 48, "#FFE14D")]),
                  obj("Origin", comps=[rect((0.5, 0.5), (0, 0), (10, 10))])])
