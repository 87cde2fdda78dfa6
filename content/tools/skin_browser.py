# The skin browser and the skins sold in the shop: the browser panel (the skin ring with one card per skin, the
# emote ring, the choose button and the tab bars), the card every skin shows on, the shop's skin entries, the
# buttons that open the browser. The skins' bodies and the skin manager's list are bodies.SKINS; this table
# follows its order.
from builders import *
from bodies import SKINS as BODY_SKINS

# Per skin template: the shop entry that sells it (object names key what the store keeps of an entry: skins 1 and 2
# keep the names they were sold under before), title, price, currency and the colour of its flat icon.
SHOP_FACTS = {
    "ChefClassic": ("SkinClassic", "经典厨师", 0, "Gem", "#F4F4F4"),
    "ChefBlue": ("SkinBlue", "蓝色厨师服", 300, "Gem", "#BCD2FF"),
    "PinkBaker": ("SkinVideo", "粉色烘焙师", 5, "RV", "#FFCDE4"),
    "GrillMaster": ("SkinGrill", "烧烤大师", 500, "Gem", "#FFD3C9"),
    "GreenGrocer": ("SkinGreen", "绿色菜农", 800, "Gem", "#C8EFD3"),
    "Bartender": ("SkinBartender", "调酒师", 1200, "Gem", "#DADAE6"),
    "RoyalChef": ("SkinRoyal", "皇家主厨", 2000, "Gem", "#E6D4FF"),
}
# Skin number (bodies.SKINS's order) -> its template under "Skins/", entry, title, price, currency, shirt material
# and card colour. Skin 0 is everyone's from the start; its entry only names it on its card.
SKINS = [(name, *SHOP_FACTS[name][:4], looks["shirt"], SHOP_FACTS[name][4]) for name, looks in BODY_SKINS]
SKIN_NAMES = [s[0] for s in SKINS]
# The glyph on each skin's flat icon (the shop entry's, where no preview shows), on a circle of its colour.
SKIN_GLYPHS = ["🍳", "👕", "🧁", "🔥", "🥦", "🎩", "👑"]

BROWSER = "Interface/SkinsContainer"
CARD = "Interface/SkinCard"
ROOT = "SkinsContainer"
PANEL = f"{ROOT}/Canvas/Panel"


def skin_icon(i):
    return f"Skin{i}Icon"


def skin_shop_items():
    """The shop's skin entries, one per skin, placed in the gem shop's catalogue: the shop's rows and the browser's
    cards both sell through them."""
    return [obj(entry, comps=[comp("SkinShopItem", cost=cost, currencyType=cur, icon=skin_icon(i), itemName=title,
                                   itemDescription=title, unique=True, skinIdx=i),
                              # Its button films the cook's bust in the skin's shirt (shop.preview_models).
                              comp("UI3DRendItem", goToRend=f"Shop/Previews/{name}")])
            for i, (name, entry, title, cost, cur, _, _) in enumerate(SKINS)]


def skin_shop_entries():
    """The skin entries the gem shop's grid lists (skin 0 is never for sale)."""
    return [entry for i, (_, entry, _, cost, _, _, _) in enumerate(SKINS) if i > 0]


def open_skins_button(name, pos, size, anchor=(0.5, 0.5), extra_calls=(), path=None):
    p = path or name
    return obj(name, comps=[rect(anchor, pos, size), comp("Image", sprite="Panel", color="#8E5BD6"),
                            comp("Button", onClick=[*extra_calls, call(p, "OpenSkinsButton", "Show")]),
                            comp("OpenSkinsButton"), button_ui()],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), size), text("皮肤", 44)])])


def hud_skins_button(hud):
    """The restaurant's way into the browser, on the left edge over the booth button (the right edge is full)."""
    return open_skins_button("SkinsButton", (100, -220), (170, 140), anchor=(0, 0.5), path=f"{hud}/SkinsButton")


def write_card():
    """A skin's plate under its figure on the ring: the name, the price while locked, the lock and the "in use"
    badge. The figure above it is the skin's picture."""
    c = "SkinCard"
    write(f"{CARD}.json", {"root": obj(c, comps=[
        comp("RectTransform", sizeDelta=[340, 230]), comp("Image", sprite="Panel", color="#FFFFFF", raycastTarget=False),
        comp("SkinShopButton", itemNameText=f"{c}/Name", currencyImage=f"{c}/Price/Currency",
             costText=f"{c}/Price/Cost", gemSprite="GemIcon", coinSprite="CoinIcon", rvSprite="VideoIcon",
             lockedBadge=f"{c}/Lock", priceGroup=f"{c}/Price", wornBadge=f"{c}/Worn")],
        children=[
            obj("Name", comps=[rect((0.5, 0.5), (0, 45), (330, 70)), text("", 46, "#3B2A55"), comp("TextLabel")]),
            obj("Worn", active=False, comps=[rect((0.5, 0.5), (-85, 112), (170, 56)),
                                             comp("Image", sprite="Panel", color="#3FB55A", raycastTarget=False)],
                children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (170, 56)), text("使用中", 34)])]),
            obj("Lock", active=False, comps=[rect((0.5, 0.5), (140, 100), (70, 70)), text("🔒", 50)]),
            # Dark, so the price reads in white (affordable) and in red (not) alike.
            obj("Price", active=False, comps=[rect((0.5, 0.5), (0, -50), (300, 96)),
                                              comp("Image", sprite="Panel", color="#1F2A44"),
                                              comp("Button", onClick=[call(c, "SkinShopButton", "Buy")]),
                                              button_ui()], children=[
                obj("Currency", comps=[rect((0, 0.5), (52, 0), (64, 64)), comp("Image", raycastTarget=False)]),
                obj("Cost", comps=[rect((0.5, 0.5), (30, 0), (200, 90)), text("", 52), comp("TextLabel")])]),
        ])})


def nav_bar(name, y, options, bar_path):
    """A tab bar: one button per option, the focus bar under the chosen one."""
    n = len(options)
    width = 260
    xs = [(i - (n - 1) / 2) * (width + 20) for i in range(n)]
    return obj(name, comps=[rect((0.5, 0.5), (0, y), (n * (width + 20), 100)),
                            comp("NavBar", options=[f"{bar_path}/{o}" for o, _, _ in options], focus=f"{bar_path}/Focus",
                                 currentOption=0, selectedColor="#FFFFFF", unselectedColor="#B9A9D9")], children=[
        *[obj(o, comps=[rect((0.5, 0.5), (x, 0), (width, 90)), comp("Image", sprite="Panel", color="#4A3D6B"),
                        comp("Button", onClick=[*calls, {**call(bar_path, "NavBar", "SelectOption"), "argument": i}])],
              children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (width, 90)), text(label, 44, "#B9A9D9")])])
          for i, ((o, label, calls), x) in enumerate(zip(options, xs))],
        obj("Focus", comps=[rect((0.5, 0.5), (xs[0], -52), (width, 10)),
                            comp("Image", sprite="Panel", color="#FFC61A", raycastTarget=False)])])


def ring(name, spin):
    return obj(name, [0, 0, 0], [comp("ScrollRing", autoRotateSpeed=spin, angleSpacing=0, itemYOffset=0,
                                      **({"ringMaterial": f"{PANEL}/RingFloor"} if name == "SkinsRing" else {}))])


# The ring's picture (centre, size in reference pixels) and the floor drawn behind the figures' feet.
RING_VIEW = ((0, 60), (1080, 1000))
RING_FLOOR = ((0, -330), (1000, 200))


def write_browser():
    p = PANEL
    s = ROOT
    top = f"{p}/TopNav"
    emo = f"{p}/EmotesNav"
    panel = obj("Panel", active=False, comps=[
        rect((0.5, 0.5), (0, -1800), (1080, 1920)), comp("CanvasGroup"),
        comp("Image", sprite="Panel", color="#2B2440"),
        comp("SkinsUI", selectButtonUI=f"{p}/SelectButton", selectedColor="#3FB55A", selectColor="#FF9F1C",
             lockedColor="#8A8A99", topNavBar=top, emotesNavBar=emo)], children=[
        obj("Title", comps=[rect((0.5, 0.5), (0, 820), (600, 120)), text("皮肤", 84)]),
        obj("Hint", comps=[rect((0.5, 0.5), (0, 735), (900, 60)), text("左右滑动 选择皮肤", 40, "#D8CCF0", "UiFont")]),
        obj("Gems", comps=[rect((0.5, 0.5), (360, 820), (260, 90)), comp("Image", sprite="Panel", color="#9AD0FF",
                                                                        raycastTarget=False)], children=[
            obj("Icon", comps=[rect((0, 0.5), (45, 0), (70, 70)), comp("Image", sprite="GemIcon",
                                                                      raycastTarget=False)]),
            obj("Count", comps=[rect((0.5, 0.5), (30, 0), (180, 80)), text("0", 52, "#1F3B70"), comp("TextLabel"),
                                comp("GemCount", gemText=f"{p}/Gems/Count")])]),
        # Under the title and the hint, over the empty top of the ring's picture.
        nav_bar("TopNav", 655, [("Skins", "皮肤", [call(s, "Skins", "ShowSkins")]),
                                ("Emotes", "表情", [call(s, "Skins", "ShowEmotes")])], top),
        nav_bar("EmotesNav", 540, [("Celebrate", "庆祝", [{**call(s, "Skins", "ShowEmotesCelebrate"), "argument": False}]),
                                   ("Defeat", "失败", [{**call(s, "Skins", "ShowEmotesDefeat"), "argument": False}]),
                                   ("Idle", "待机", [{**call(s, "Skins", "ShowEmotesIdle"), "argument": False}])], emo),
        # The turntable's floor under the figures' feet, behind their picture; its colour follows the ring's turn.
        obj("RingFloor", comps=[rect((0.5, 0.5), RING_FLOOR[0], RING_FLOOR[1]),
                                comp("Image", sprite="Knob", color="#B9A9D9", raycastTarget=False)]),
        # The rings as the browser's camera films them, over a clear background so the panel shows round them.
        obj("RingView", comps=[rect((0.5, 0.5), RING_VIEW[0], RING_VIEW[1]), comp("RawImage", raycastTarget=False)]),
        obj("Cards", comps=[rect((0.5, 0.5), (0, -470), (1080, 240))]),
        obj("SelectButton", comps=[rect((0.5, 0.5), (0, -660), (480, 150)),
                                   comp("Image", sprite="Panel", color="#FF9F1C"),
                                   comp("Button", onClick=[call(s, "Skins", "Select")]),
                                   comp("ButtonUI", pressCurve=PRESS_CURVE, releaseCurve=RELEASE_CURVE,
                                        buttonText=f"{p}/SelectButton/Label", buttonFront=f"{p}/SelectButton")],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (480, 150)), text("选择", 64)])]),
        button("CloseButton", (0, -840), (320, 110), "关闭", "#9AA3A8", [call(s, "Skins", "Back")], 50),
    ])
    write(f"{BROWSER}.json", {"root": obj(ROOT, comps=[
        comp("SkinsContainer", popup=p, skinsRingContainer=f"{s}/Rings"),
        comp("Skins", skinsUI=p, skinsScrollRing=f"{s}/Rings/SkinsRing", emotesScrollRing=f"{s}/Rings/EmotesRing",
             cardPrefab=CARD, cards=f"{p}/Cards", cardSpacing=400, cardBackScale=0.6, skinLocalScale=[0.7, 0.7, 0.7],
             rendererCamera=f"{s}/RingCamera", rawImage=f"{p}/RingView",
             # Half the panel's reference pixels: sharp at the phone's usual 540 px width, cheap on software GL.
             renderTextureWidth=RING_VIEW[1][0] // 2, renderTextureHeight=RING_VIEW[1][1] // 2),
        comp("SkinsTouches", skins=s)], children=[
        # Above the HUD and the offers, under the gem shop that opens over it when gems run short.
        obj("Canvas", comps=[comp("RectTransform"),
                             comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=25,
                                  scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920])],
            children=[panel]),
        # The intro spin turns the skin ring once round (about 25 x (speed - 0.4) degrees in all), so every card
        # passes the front and the worn skin ends there.
        obj("Rings", children=[ring("SkinsRing", 14.8), ring("EmotesRing", 0)]),
        # In front of the shown ring (5 above the rings' place), a little above the figures and looking down on
        # them, close enough that the front figure stands large and its neighbours show at the sides. Its far
        # plane ends before anything else in the world (the hidden ring 5 below is out of its view).
        obj("RingCamera", [0, 5 + 1.25, -3.5], [comp("Camera", fieldOfView=40, nearClipPlane=0.1, farClipPlane=12,
                                                     backgroundColor="#00000000")], rotation=[11, 0, 0]),
    ])})


def write_skin_browser():
    write("assets/SkinSprites.json", {"assets": [
        {"kind": "Sprite", "name": skin_icon(i), "fields": {"shape": "Circle", "color": colour, "glyph": glyph,
                                                            "size": [128, 128]}}
        for i, ((*_, colour), glyph) in enumerate(zip(SKINS, SKIN_GLYPHS))]})
    write_card()
    write_browser()
