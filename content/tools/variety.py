# What varies a level beyond plain tables and guests: the VIP bar and its guests, the coin card, mice with their
# holes and the cheese trap, the standing booster pads, the free-upgrade preview camera, and their assets.
from builders import *
from bodies import cap, glasses, hair, humanoid, tie, top_hat
from bodies import crown as bodies_crown


# ---------------------------------------------------------------- assets of their own

MATERIALS = {
    "VipSuit": "#3B2A6B", "VipGold": "#FFCF33", "VipCarpet": "#B3122E", "BarWood": "#5A3A22",
    "MouseFur": "#5E5866", "MouseEar": "#F2A7B8", "MouseHole": "#1A1410", "Cheese": "#FFD23F",
    "TrapBase": "#A0703C", "CardGreen": "#3FB55A", "Magnet": "#D93A2F", "ShirtYellow": "#F2C12E",
    "ShirtTeal": "#2BB3A8", "SkinTan": "#D9A57A", "SkinDark": "#8D5A3B", "HairBrown": "#5A3A22",
    "HairBlack": "#222226", "HairBlond": "#E8C66A", "Sunglasses": "#111111",
}

SPRITES = [
    # name, shape, colour, glyph: the faces a paying table shows above its guests.
    ("EmojiHappyFace", "Circle", "#00000000", "😊"), ("EmojiLoveFace", "Circle", "#00000000", "😍"),
    ("EmojiAngryFace", "Circle", "#00000000", "😠"), ("EmojiSickFace", "Circle", "#00000000", "🤢"),
]


def write_variety_assets():
    write("assets/Variety.json", {"assets": [
        *[{"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in sorted(MATERIALS.items())],
        *[{"kind": "Sprite", "name": n, "fields": {"shape": sh, "color": c, "glyph": g, "size": [128, 128]}}
          for n, sh, c, g in SPRITES]]})


# ---------------------------------------------------------------- guests

def guest_body(path, shirt, skin="Skin", hair_colour=None, hat=None, glasses_on=False, width=1.0, height=1.0,
               head_extra=(), chest_extra=(), trousers="Trousers"):
    """A guest's rigged body (bodies.py); width and height change the build, so no two looks share a silhouette.
    Its blend shape "Fat" widens the torso as the guest eats."""
    head = (hair(hair_colour) if hair_colour else []) + (cap(hat) if hat else []) + \
        (glasses() if glasses_on else []) + list(head_extra)
    return humanoid(path, shirt, skin=skin, trousers=trousers, head_wear=head, chest_wear=list(chest_extra),
                    width=width, height=height, fat=True)


# Ordinary guests: (template, shirt, skin, hair, hat, width, height).
GUESTS = [
    ("Guest", "ShirtBlue", "Skin", "HairBrown", None, 1.0, 1.0),
    ("GuestGreen", "ShirtGreen", "SkinTan", None, "Cap", 1.15, 0.95),
    ("GuestPink", "ShirtPink", "Skin", "HairBlond", None, 0.9, 1.05),
    ("GuestYellow", "ShirtYellow", "SkinDark", "HairBlack", None, 1.1, 1.0),
    ("GuestTeal", "ShirtTeal", "SkinTan", "HairBlack", "Trousers", 0.95, 1.1),
]
# Their trousers, so that the legs, which now walk, tell them apart too.
GUEST_TROUSERS = {"Guest": "Trousers", "GuestGreen": "Wood", "GuestPink": "White", "GuestYellow": "JeansBlue",
                  "GuestTeal": "ShirtBlack"}
# VIP guests: a suit, a gold crown or top hat, dark glasses; a little taller than the crowd.
VIP_GUESTS = [
    ("VIPGuest", "SkinTan", "VipGold"),
    ("VIPGuestBoss", "Skin", "Sunglasses"),
]


def guest_template(name, body, eat_time):
    # The fat curve eases the weight change in; blend shape 0 is the heavier body.
    return {"root": obj(name, comps=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("NavMeshAgent", speed=3.0, radius=0.35, stoppingDistance=0.1, acceleration=20),
        comp("Customer", eatTime=eat_time, humanoidAnimationControl=name,
             fatCurve={"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}),
        comp("HumanoidAnimationControl", skin=f"{name}/Body"),
    ], children=[body])}


def write_guests():
    for name, shirt, skin, hair, hat, w, h in GUESTS:
        write(f"Characters/{name}.json", guest_template(
            name, guest_body(f"{name}/Body", shirt, skin, hair, hat, width=w, height=h,
                             trousers=GUEST_TROUSERS[name]), 3.0))
    for name, skin, crown in VIP_GUESTS:
        wear = top_hat(crown) if crown == "Sunglasses" else bodies_crown(crown)
        badge = [label3d("Badge", "VIP", [0, 0.75, 0], 0.35, "#FFCF33")]
        body = guest_body(f"{name}/Body", "VipSuit", skin, "HairBlack", None, glasses_on=True, width=1.1,
                          height=1.08, head_extra=wear + badge, chest_extra=tie("VipGold"), trousers="VipSuit")
        # A VIP eats each dish quickly: the order is large.
        write(f"Characters/{name}.json", guest_template(name, body, 1.5))


def guest_prefabs():
    return [f"Characters/{n}" for n, *_ in GUESTS]


def vip_guest_prefabs():
    return [f"Characters/{n}" for n, *_ in VIP_GUESTS]


# ---------------------------------------------------------------- emoji faces

EMOJI_FACES = {"EmojiHappy": "EmojiHappyFace", "EmojiLove": "EmojiLoveFace", "EmojiAngry": "EmojiAngryFace",
               "EmojiSick": "EmojiSickFace"}


def write_emojis():
    """A face over a paying guest: it pops in, rises 3 units and fades. The canvas is the part that pops (its
    scale goes 0 to 1), so the face's size is authored on the image below it; the canvas leans toward the camera
    the way the order panels do."""
    for name, sprite in EMOJI_FACES.items():
        e = name
        write(f"Effects/{name}.json", {"root": obj(name, comps=[
            comp("Emoji", emojiImage=f"{e}/Canvas/Face", canvas=f"{e}/Canvas", duration=2.0)], children=[
            obj("Canvas", comps=[comp("RectTransform", sizeDelta=[0.5, 0.5]), comp("Canvas", renderMode="WorldSpace")],
                rotation=[40, 30, 0], children=[
                    obj("Face", comps=[comp("RectTransform", sizeDelta=[0.5, 0.5]),
                                       comp("Image", sprite=sprite, raycastTarget=False)])])])})


# ---------------------------------------------------------------- the VIP bar and its coin card

def write_vip_table():
    t = "TableVIP"
    rows = [obj(f"Row{i}", comps=[comp("RectTransform", sizeDelta=[220, 70], anchoredPosition=[0, 110 - 75 * i])],
                children=[obj("Icon", comps=[comp("RectTransform", sizeDelta=[60, 60], anchoredPosition=[-50, 0]),
                                             comp("Image", color="#FFFFFF", raycastTarget=False)]),
                          obj("Count", comps=[comp("RectTransform", sizeDelta=[100, 60], anchoredPosition=[40, 0]),
                                              comp("Text", text="", fontSize=44, color="#3A2A10",
                                                   alignment="MiddleLeft", raycastTarget=False)])]) for i in range(4)]
    # The bar runs along its own x; the guest sits behind it (-z) and the cook serves from the front (+z).
    write("Dining/TableVIP.json", {"root": obj(t, comps=[
        comp("TableVIP", stack=f"{t}/Dishes", tablePool=f"{t}/Pool", uiRoot=f"{t}/Order",
             orderUIRows=[f"{t}/Order/Row{i}" for i in range(4)], coinPrefab="Coins/Coin",
             coinCardPrefab="Coins/CoinCard", customerPositioning=t),
        comp("CustomerPositioningBarTable", distBehindBar=1.0, spacing=0.5),
    ], children=[
        mesh("Bar", "Box", [0, 0.55, 0], [2.2, 1.1, 0.7], "BarWood", True),
        mesh("BarTop", "Box", [0, 1.13, 0], [2.4, 0.06, 0.9], "VipGold", True),
        mesh("Stool", "Cylinder", [0, 0.35, -1.0], [0.45, 0.35, 0.45], "VipCarpet"),
        # Low on the bar's front, clear of the order panel above it.
        label3d("Sign", "贵宾", [0, 0.6, 0.45], 0.5, "#FFCF33"),
        # What the card lands on: a kinematic rest up to the bar top, which the cook's walker passes through.
        obj("CoinRest", [0, 0.58, 0], [comp("Rigidbody", isKinematic=True, useGravity=False),
                                       comp("BoxCollider", size=[2.2, 1.16, 0.7])]),
        # The dishes pile up where the guest can reach them; the table moves the stack onto the guest's head once
        # the guest sits down.
        obj("Dishes", [0, 1.2, 0], [comp("Stack", maxNumItems=30, numHigh=10, numRows=3, numCols=1,
                                         itemWidth=0.45, itemLength=0.45)]),
        obj("Pool", [0, 0, 0.9], [comp("TablePool", poolType="Sink", itemType="Cooked", stack=f"{t}/Dishes",
                                       table=t), trigger([3.0, 2, 2.4])]),
        obj("Blocker", comps=[comp("NavMeshObstacle", size=[2.2, 1, 0.7], carve=True)]),
        # Takes no touches, like every world label: the camera shows the bar when the VIP sits, the panel then fills
        # the middle of the screen, and a thumb landing on it must still steer the cook.
        obj("Order", [0, 2.6, 0.3], [comp("RectTransform", sizeDelta=[240, 320]),
                                     comp("Canvas", renderMode="WorldSpace"),
                                     comp("Image", color="#FFF3C4CC", raycastTarget=False)],
            # Leaning toward the camera once the bar is turned (yaw 90) against its wall.
            children=rows, scale=[0.006, 0.006, 0.006], rotation=[40, -60, 0]),
    ])})
    # The VIP's single coin: worth the whole bill, set when it is dropped. Its pile offers the rewarded multiplier.
    write("Coins/CoinCard.json", {"root": obj("CoinCard", comps=[
        comp("Coin", value=1),
        comp("Rigidbody", useGravity=True, drag=0.5),
        comp("SphereCollider", isTrigger=True, radius=0.9),
        comp("BoxCollider", size=[0.9, 0.08, 0.55], center=[0, 0.04, 0]),
    ], children=[mesh("Card", "Box", [0, 0.04, 0], [0.9, 0.08, 0.55], "CardGreen", True),
                 mesh("Seal", "Cylinder", [0, 0.09, 0], [0.3, 0.02, 0.3], "Gold"),
                 label3d("Glyph", "💰", [0, 0.5, 0], 0.5)])})


def vip_area(L, pos, rot_y):
    """The roped-off carpet where the VIP bar goes; the level shows it at start when VIP guests are on."""
    return obj("VIPArea", list(pos), rotation=[0, rot_y, 0], active=False, children=[
        mesh("Carpet", "Box", [0, 0.01, -0.3], [3.0, 0.02, 2.6], "VipCarpet"),
        mesh("PostL", "Cylinder", [-1.6, 0.45, -1.4], [0.12, 0.45, 0.12], "VipGold"),
        mesh("PostR", "Cylinder", [1.6, 0.45, -1.4], [0.12, 0.45, 0.12], "VipGold"),
    ])


# ---------------------------------------------------------------- mice, the cheese trap and its pad

def mouse_den(parent, name, pos, facing):
    """A hole in the wall with its mouse standing in it. The mouse is a child of the den but walks in world
    space; its hole is the den itself."""
    d = f"{parent}/{name}"
    m = f"{d}/Mouse"
    return obj(name, list(pos), rotation=[0, facing, 0], children=[
        mesh("Hole", "Cylinder", [0, 0.01, 0], [0.7, 0.01, 0.7], "MouseHole"),
        mesh("Arch", "Box", [0, 0.25, -0.3], [0.7, 0.5, 0.05], "MouseHole"),
        # A crate beside the hole that the mice keep knocking: it rocks.
        obj("Crate", [0.8, 0, -0.1], [comp("Rock", rockMagnitude=6, rockSpeed=3, rockAxis=[0, 0, 1])],
            children=[mesh("Box", "Box", [0, 0.25, 0], [0.5, 0.5, 0.5], "Wood", True)]),
        obj("Mouse", comps=[
            comp("NavMeshAgent", speed=2.5, radius=0.2, stoppingDistance=0.05, acceleration=6, angularSpeed=720),
            comp("SphereCollider", isTrigger=True, radius=0.6, center=[0, 0.2, 0]),
            comp("Mouse", realisticMouse=True, normalSpeed=2.5, runAwaySpeed=7, startDelay=20, lookForFoodCycle=25,
                 eatingSpeed=2.5, agentRadius=0.3, mouseMesh=f"{m}/Body", cheeseFX=f"{m}/Cheese",
                 mouseInteractionFX=f"{m}/Puff", holePosition=d, tipsColor="#FFE14D"),
        ], children=[
            obj("Body", active=False, scale=[2.0, 2.0, 2.0], children=[
                mesh("Torso", "Sphere", [0, 0.16, 0], [0.34, 0.28, 0.5], "MouseFur", True),
                mesh("Head", "Sphere", [0, 0.2, 0.28], [0.22, 0.2, 0.24], "MouseFur"),
                mesh("EarL", "Sphere", [-0.1, 0.33, 0.24], [0.12, 0.12, 0.04], "MouseEar"),
                mesh("EarR", "Sphere", [0.1, 0.33, 0.24], [0.12, 0.12, 0.04], "MouseEar"),
                mesh("Tail", "Box", [0, 0.08, -0.42], [0.04, 0.04, 0.4], "MouseEar"),
            ]),
            obj("Cheese", active=False, children=[label3d("Glyph", "🧀", [0, 0.75, 0], 0.4)]),
            obj("Puff", active=False, children=[label3d("Glyph", "💨", [0, 0.6, 0], 0.5)]),
        ]),
    ])


def write_pests():
    write("Pests/CheeseTrap.json", {"root": obj("CheeseTrap", comps=[
        comp("CheeseTrap", cheese="CheeseTrap/Cheese")], children=[
        mesh("Base", "Box", [0, 0.04, 0], [0.9, 0.08, 0.6], "TrapBase", True),
        mesh("Spring", "Box", [0, 0.12, -0.15], [0.8, 0.04, 0.04], "Steel"),
        # The bait wobbles so it catches the eye.
        obj("Cheese", [0, 0.1, 0.1], [comp("Rock", rockMagnitude=12, rockSpeed=4, rockAxis=[0, 1, 0])],
            children=[mesh("Wedge", "Box", [0, 0.1, 0], [0.35, 0.2, 0.3], "Cheese", True)]),
        label3d("Sign", "🧀", [0, 1.0, 0], 0.5)])})


# ---------------------------------------------------------------- booster pads

# Every kind a player can meet: the timed pool (at the booster manager's spots), the pads that stand in a level
# and come back after their effect (permanent), and the cheese-trap pad the mouse-trap set-up places. The title is
# the one name a booster has: its offer and its countdown row show the same words.
# template, kind, boosterName, title, description, base colour, permanent, extra fields
BOOSTER_KINDS = [
    ("FreeCoins", "MoneyBagBooster", "Free Coins", "免费金币", "立即获得50金币", "Gold", False,
     dict(coinAmt=50, coinPrefab="Coins/Coin")),
    ("DoubleEarnings", "CoinDoublerBooster", "2x Earnings", "双倍收入", "60秒内收入翻倍", "PadGreen", False,
     dict(time=60)),
    ("RollerSkates", "RollerBladeBooster", "Roller Skates", "加速轮滑", "60秒内移动更快", "PadBlue", False,
     dict(timer=60)),
    ("FreeUpgrade", "UpgradeBooster", "Free Upgrade", "免费升级", "免费升级一个设施", "PadGold", False,
     dict(camPrefab="Boosters/PreviewCam")),
    ("Magnet", "MagnetBooster", "Magnet", "金币吸磁", "120秒内自动吸取金币", "Magnet", True, dict(time=120)),
    ("InfiniteStack", "InfiniteStackBooster", "Infinite Stack", "无限负重", "120秒内想拿多少拿多少", "PadBlue", True,
     dict(timer=120)),
    ("CheeseTrap", "CheeseTrapBooster", "Cheese", "奶酪陷阱", "放一个奶酪陷阱，抓住所有老鼠", "Cheese", False,
     dict(timer=120)),
]
TIMED_POOL = ["FreeCoins", "DoubleEarnings", "RollerSkates", "FreeUpgrade"]
STANDING = ["Magnet", "InfiniteStack"]


def write_booster_pads():
    for name, kind, key, title, desc, colour, permanent, extra in BOOSTER_KINDS:
        fields = dict(boosterName=key, boosterCNName=title, description=desc, visualGO=f"{name}/Visual", **extra)
        if permanent:
            fields["isPermanent"] = True
        write(f"Boosters/{name}.json", {"root": obj(name, comps=[comp(kind, **fields), trigger([1.6, 2, 1.6])],
                                                    children=[obj("Visual", children=[
            mesh("Base", "Cylinder", [0, 0.05, 0], [1.4, 0.1, 1.4], colour, True),
            mesh("Gift", "Box", [0, 0.6, 0], [0.7, 0.7, 0.7], "Red", True),
            mesh("Ribbon", "Box", [0, 0.6, 0], [0.75, 0.75, 0.15], "Gold"),
            label3d("Title", title, [0, 1.6, 0], 0.4, "#FFFFFF")])])})
    # The free-upgrade offer's picture: a small camera that looks at (or follows) the station it would upgrade.
    write("Boosters/PreviewCam.json", {"root": obj("PreviewCam", comps=[
        comp("Camera", fieldOfView=45, backgroundColor="#8FD3F4"), comp("BoosterCam")])})


def timed_pool():
    return [f"Boosters/{n}" for n in TIMED_POOL]


def standing_pads(L, spots):
    """The permanent pads a level keeps on its floor, one per spot."""
    return [{"template": f"Boosters/{n}", "name": f"{n}Pad", "position": list(p)} for n, p in zip(STANDING, spots)]


def pests(L, dens, trap_spot, pad_spot):
    """The level's mice, the trap manager with its spot, and the set-up that places the cheese-trap pad."""
    p = f"{L}/Pests"
    return obj("Pests", children=[
        obj("CheeseTrapManager", comps=[comp("CheeseTrapManager", cheeseTrap="Pests/CheeseTrap",
                                             spawnPosition=f"{p}/TrapSpot")]),
        obj("MouseTrapABManager", comps=[comp("MouseTrapABManager", useThisSpawnPosition=False,
                                              cheeseTrapSpawnPosition=f"{p}/TrapSpot",
                                              cheeseTrapBooster="Boosters/CheeseTrap", boosterPos=f"{p}/TrapPadSpot")]),
        obj("TrapSpot", list(trap_spot)),
        obj("TrapPadSpot", list(pad_spot)),
        *[mouse_den(p, f"MouseDen{i + 1}", pos, facing) for i, (pos, facing) in enumerate(dens)],
    ])


def write_variety():
    write_variety_assets()
    write_guests()
    write_emojis()
    write_vip_table()
    write_pests()
    write_booster_pads()
