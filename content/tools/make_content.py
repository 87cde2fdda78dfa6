#!/usr/bin/env python3
# Writes the restaurant's templates and levels as JSON; rerun it after changing a layout or a price table.
#
# The files it writes are ordinary content (content/README.md); this script only saves typing the repeated
# station, pad and table trees. Run from anywhere: python3 content/tools/make_content.py
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def obj(name, pos=None, comps=None, children=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, shape, pos, scale, material, shadow=False, rot=None):
    o = obj(name, pos, [comp("MeshRenderer", mesh=shape, materials=[material], castBlobShadow=shadow)], scale=scale)
    if rot is not None:
        o["rotation"] = rot
    return o


def trigger(size, center=(0, 1, 0)):
    return comp("BoxCollider", isTrigger=True, size=list(size), center=list(center))


def label3d(name, text, pos, size=0.6, color="#FFFFFF"):
    return obj(name, pos, [comp("TextLabel3D", text=text, fontSize=size, color=color, faceCamera=True)])


# ---------------------------------------------------------------- foods, items, coins, characters

FOODS = {
    # name: (food type, sprite glyph, cooked look, raw name, raw look, is drink)
    "Burger": ("Burger", "🍔", [("Bun", "Cylinder", [0, 0.06, 0], [0.5, 0.12, 0.5], "Bun"),
                                ("Patty", "Cylinder", [0, 0.15, 0], [0.52, 0.07, 0.52], "Patty"),
                                ("Top", "Sphere", [0, 0.24, 0], [0.5, 0.18, 0.5], "Bun")], 0.3,
               "RawPatty", [("Patty", "Cylinder", [0, 0.05, 0], [0.5, 0.1, 0.5], "RawMeat")], 0.12, False),
    "Fries": ("Fries", "🍟", [("Box", "Box", [0, 0.15, 0], [0.4, 0.3, 0.25], "FriesBox"),
                              ("Stick1", "Box", [-0.1, 0.38, 0], [0.06, 0.25, 0.06], "Fries"),
                              ("Stick2", "Box", [0.0, 0.4, 0], [0.06, 0.3, 0.06], "Fries"),
                              ("Stick3", "Box", [0.1, 0.37, 0], [0.06, 0.24, 0.06], "Fries")], 0.32,
              "Potato", [("Potato", "Sphere", [0, 0.14, 0], [0.35, 0.28, 0.3], "Potato")], 0.28, False),
    "Pizza": ("Pizza", "🍕", [("Crust", "Cylinder", [0, 0.04, 0], [0.7, 0.08, 0.7], "Crust"),
                              ("Sauce", "Cylinder", [0, 0.09, 0], [0.62, 0.03, 0.62], "Tomato")], 0.12,
              "Dough", [("Dough", "Cylinder", [0, 0.05, 0], [0.55, 0.1, 0.55], "Dough")], 0.1, False),
    "Hotdog": ("Hotdog", "🌭", [("Bun", "Capsule", [0, 0.1, 0], [0.22, 0.2, 0.6], "Bun", [90, 0, 0]),
                                ("Sausage", "Capsule", [0, 0.2, 0], [0.14, 0.14, 0.68], "Sausage", [90, 0, 0])], 0.3,
               "RawSausage", [("Sausage", "Capsule", [0, 0.08, 0], [0.14, 0.14, 0.6], "RawMeat", [90, 0, 0])],
               0.16, False),
    "Slushie": ("Slushie", "🥤", [("Cup", "Cylinder", [0, 0.22, 0], [0.3, 0.44, 0.3], "Slushie"),
                                  ("Lid", "Cylinder", [0, 0.46, 0], [0.32, 0.04, 0.32], "White"),
                                  ("Straw", "Cylinder", [0.05, 0.6, 0], [0.04, 0.3, 0.04], "Red")], 0.5,
                None, None, 0, True),
    "CoffeeCup": ("CoffeeCup", "☕", [("Cup", "Cylinder", [0, 0.15, 0], [0.3, 0.3, 0.3], "White"),
                                     ("Coffee", "Cylinder", [0, 0.29, 0], [0.26, 0.03, 0.26], "Coffee"),
                                     ("Handle", "Box", [0.19, 0.15, 0], [0.06, 0.16, 0.05], "White")], 0.32,
                  None, None, 0, True),
}


def piece(p):
    name, shape, pos, scale, mat = p[:5]
    return mesh(name, shape, pos, scale, mat, rot=p[5] if len(p) > 5 else None)


def write_items():
    for food, (ftype, glyph, look, height, raw, rawlook, rawh, drink) in FOODS.items():
        write(f"Foods/{food}.json", {"root": obj(food, comps=[
            comp("Food", icon=food + "Icon", foodType=ftype, prefab=f"Items/{food}")])})
        write(f"Items/{food}.json", {"root": obj(food, comps=[
            comp("StackItem", itemType="Cooked", foodType=ftype, icone=food + "Icon", height=height),
            comp("FoodLinker", food=f"Foods/{food}")], children=[piece(p) for p in look])})
        if raw:
            write(f"Items/{raw}.json", {"root": obj(raw, comps=[
                comp("StackItem", itemType="Raw", foodType=ftype, height=rawh)],
                children=[piece(p) for p in rawlook])})
    write("Coins/Coin.json", {"root": obj("Coin", comps=[
        comp("Coin", value=1),
        comp("Rigidbody", useGravity=True, drag=0.5),
        comp("SphereCollider", isTrigger=True, radius=0.7),
        # A solid disc so the coin lands on the floor; the cook's touch is the larger trigger.
        comp("BoxCollider", size=[0.4, 0.06, 0.4], center=[0, 0.03, 0]),
    ], children=[mesh("Disc", "Cylinder", [0, 0.03, 0], [0.4, 0.03, 0.4], "Gold", True)])})
    # A coin of the idle booth: it lies in the booth's pile, which the booth itself pays out, so it has no touch
    # zone of its own.
    write("Coins/IdleCoin.json", {"root": obj("IdleCoin", comps=[
        comp("StackItem", itemType="Coin", height=0.1), comp("Coin", value=1),
    ], children=[mesh("Disc", "Cylinder", [0, 0.03, 0], [0.35, 0.06, 0.35], "Gold")])})


def body(skin, hat=None, apron=None):
    parts = [
        mesh("Legs", "Capsule", [0, 0.45, 0], [0.42, 0.45, 0.42], "Trousers"),
        mesh("Torso", "Capsule", [0, 1.05, 0], [0.55, 0.5, 0.45], skin, True),
        mesh("Head", "Sphere", [0, 1.6, 0], [0.42, 0.42, 0.42], "Skin"),
        mesh("Nose", "Sphere", [0, 1.6, 0.22], [0.1, 0.1, 0.1], "Skin"),
    ]
    if hat:
        parts.append(mesh("Hat", "Cylinder", [0, 1.9, 0], [0.38, 0.3, 0.38], hat))
    if apron:
        parts.append(mesh("Apron", "Box", [0, 0.95, 0.22], [0.42, 0.55, 0.04], apron))
    return parts


def carrier(name, role_comp, skin, hat, extra_comps=(), capacity=4):
    """An unloader or waiter: a walking carrier with its own stack."""
    return obj(name, comps=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("NavMeshAgent", speed=3.5, radius=0.35, stoppingDistance=0.2),
        comp("Player", stack=f"{name}/Stack", isMainPlayer=False),
        role_comp, *extra_comps,
    ], children=[obj("Stack", [0, 1.0, 0.55], [comp("Stack", maxNumItems=capacity, numHigh=capacity)])]
       + body(skin, hat))


def write_characters():
    guests = [("Guest", "ShirtBlue"), ("GuestGreen", "ShirtGreen"), ("GuestPink", "ShirtPink")]
    for name, shirt in guests:
        write(f"Characters/{name}.json", {"root": obj(name, comps=[
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
            comp("NavMeshAgent", speed=3.0, radius=0.35, stoppingDistance=0.1, acceleration=20),
            comp("Customer", eatTime=3.0),
        ], children=body(shirt))})
    write("Characters/Unloader.json", {"root": carrier(
        "Unloader", comp("Unloader", stackUpgradeSizes=[3, 4, 6], upgradeSpeeds=[3.0, 3.6, 4.2]), "ShirtOrange",
        "Cap", capacity=6)})
    write("Characters/Waiter.json", {"root": carrier(
        "Waiter", comp("Waiter", stackUpgradeSizes=[2, 3, 4], upgradeSpeeds=[3.0, 3.6, 4.2]), "ShirtBlack",
        None, capacity=4)})


# ---------------------------------------------------------------- one-shot effects

EMOJIS = {"EmojiHappy": "😊", "EmojiLove": "😍", "EmojiAngry": "😠", "EmojiSick": "🤢"}
BURSTS = {"Confetti": ("#FFD23F", 40, 6.0, 0.8), "Streamers": ("#E76FA8", 30, 5.0, 0.6),
          "SmokeRing": ("#E8E8E8", 24, 2.5, -0.05), "Ring": ("#FFFFFF", 30, 3.0, 0.0)}


def write_effects():
    # A star a paid guest drops; it flies to the star meter.
    write("Effects/Star.json", {"root": obj("Star", comps=[comp("Star")], children=[
        mesh("Body", "Sphere", [0, 0, 0], [0.45, 0.45, 0.12], "Gold", True),
        label3d("Glyph", "⭐", [0, 0.05, 0], 0.5)])})
    write("Effects/FloatingText.json", {"root": obj("FloatingText", comps=[
        comp("FloatingText", text="FloatingText/Label",
             scaleCurve={"keys": [{"time": 0, "value": 0.3}, {"time": 0.15, "value": 1.25},
                                  {"time": 0.3, "value": 1.0}, {"time": 1, "value": 1.0}]})],
        children=[obj("Label", comps=[comp("TextLabel3D", text="", fontSize=0.7, color="#FFFFFF",
                                           faceCamera=True)])])})
    for name, glyph in EMOJIS.items():
        write(f"Effects/{name}.json", {"root": obj(name, comps=[
            comp("TextLabel3D", text=glyph, fontSize=0.5, color="#FFFFFF", faceCamera=True),
            comp("DestroyAfter", seconds=1.2)])})
    for name, (colour, count, speed, gravity) in BURSTS.items():
        write(f"Effects/{name}.json", {"root": obj(name, comps=[
            comp("ParticleSystem", startColor=colour, startLifetime=1.0, startSpeed=speed, startSize=0.18,
                 gravityModifier=gravity, duration=1.0, loop=False, playOnAwake=True, emissionRate=0,
                 burstCount=count, shapeRadius=0.2, simulationSpace="World"),
            comp("DestroyAfter", seconds=2.0)])})


# ---------------------------------------------------------------- booster pads

BOOSTER_PADS = [
    # template, kind, boosterName, title, description, glyph colour, extra fields
    ("FreeCoins", "MoneyBagBooster", "Free Coins", "免费金币", "立即获得50金币", "Gold",
     dict(coinAmt=50, coinPrefab="Coins/Coin")),
    ("DoubleEarnings", "CoinDoublerBooster", "2x Earnings", "双倍收入", "60秒内收入翻倍", "PadGreen", dict(time=60)),
    ("RollerSkates", "RollerBladeBooster", "Roller Skates", "旱冰鞋", "60秒内移动更快", "PadBlue", dict(timer=60)),
]


def write_boosters():
    for name, kind, key, title, desc, colour, extra in BOOSTER_PADS:
        write(f"Boosters/{name}.json", {"root": obj(name, comps=[
            comp(kind, boosterName=key, boosterCNName=title, description=desc, visualGO=f"{name}/Visual", **extra),
            trigger([1.6, 2, 1.6])], children=[
            obj("Visual", children=[
                mesh("Base", "Cylinder", [0, 0.05, 0], [1.4, 0.1, 1.4], colour, True),
                mesh("Gift", "Box", [0, 0.6, 0], [0.7, 0.7, 0.7], "Red", True),
                mesh("Ribbon", "Box", [0, 0.6, 0], [0.75, 0.75, 0.15], "Gold"),
                label3d("Title", title, [0, 1.6, 0], 0.4, "#FFFFFF")])])})
    # One countdown row of a running booster.
    write("Boosters/TimerRow.json", {"root": obj("TimerRow", comps=[
        comp("RectTransform", sizeDelta=[300, 70]), comp("Image", sprite="Panel", color="#00000088",
                                                         raycastTarget=False),
        comp("BoosterTimerUI", titleText="TimerRow/Title", timerText="TimerRow/Time")], children=[
        obj("Title", comps=[rect((0.5, 0.5), (-50, 0), (180, 60)), text("", 34), comp("TextLabel")]),
        obj("Time", comps=[rect((0.5, 0.5), (95, 0), (110, 60)), text("", 34, "#FFE14D"), comp("TextLabel")])])})


# ---------------------------------------------------------------- drive-through cars

CARS = [("Van", "TruckCab"), ("Pickup", "Red")]


def write_cars():
    for name, paint in CARS:
        wheels = [(f"Wheel{i}", x, z) for i, (x, z) in enumerate([(0.95, 1.2), (-0.95, 1.2), (0.95, -1.2),
                                                                 (-0.95, -1.2)])]
        write(f"Cars/{name}.json", {"root": obj(name, comps=[
            comp("PathFollower", followSpeed=7, applyRotation=True, endBehaviour="Stop"),
            comp("CarCustomer", carBody=f"{name}/Body", wheels=[f"{name}/Body/{w}" for w, _, _ in wheels],
                 shakeAmount=0.03),
        ], children=[obj("Body", children=[
            mesh("Chassis", "Box", [0, 0.8, 0], [1.8, 0.9, 3.8], paint, True),
            mesh("Cabin", "Box", [0, 1.55, -0.3], [1.6, 0.7, 2.0], "White", True),
            *[obj(w, [x, 0.35, z], children=[mesh("Tyre", "Cylinder", [0, 0, 0], [0.7, 0.15, 0.7], "Tyre",
                                                  rot=[0, 0, 90])]) for w, x, z in wheels],
        ])])})


# ---------------------------------------------------------------- the table template

def write_table():
    rows = []
    for i in range(3):
        rows.append(obj(f"Row{i}", comps=[comp("RectTransform", sizeDelta=[220, 70],
                                                anchoredPosition=[0, 80 - 75 * i])], children=[
            obj("Icon", comps=[comp("RectTransform", sizeDelta=[60, 60], anchoredPosition=[-50, 0]),
                               comp("Image", color="#FFFFFF")]),
            obj("Count", comps=[comp("RectTransform", sizeDelta=[100, 60], anchoredPosition=[40, 0]),
                                comp("Text", text="", fontSize=44, color="#3A2A10", alignment="MiddleLeft")])]))
    chairs = []
    for i, (x, z) in enumerate([(0, 1.25), (0, -1.25), (1.25, 0), (-1.25, 0)]):
        chairs.append(mesh(f"Chair{i}", "Box", [x, 0.25, z], [0.5, 0.5, 0.5], "Chair"))
    write("Dining/Table.json", {"root": obj("Table", comps=[
        comp("Table", stack="Table/Dishes", tablePool="Table/Pool", uiRoot="Table/Order",
             orderUIRows=[f"Table/Order/Row{i}" for i in range(3)], coinPrefab="Coins/Coin",
             customerPositioning="Table"),
        comp("CustomerPositioningRoundTable", radius=1.3),
    ], children=[
        # A cylinder mesh spans one unit of scale above and below its centre: the top is 0.67 to 0.83 high and
        # the leg ends under it.
        mesh("Top", "Cylinder", [0, 0.75, 0], [1.4, 0.08, 1.4], "TableTop", True),
        mesh("Leg", "Cylinder", [0, 0.335, 0], [0.2, 0.335, 0.2], "Wood"),
        # What a payment's coins land on: a kinematic body, so the cook's walker passes through it (it slides only
        # along static solids) and touches the pile from beside the table, while falling coins stop on it. It
        # reaches down to the floor, so a coin dropped from high above cannot pass it within one physics step.
        obj("CoinRest", [0, 0.415, 0], [comp("Rigidbody", isKinematic=True, useGravity=False),
                                        comp("BoxCollider", size=[1.0, 0.83, 1.0])]),
        *chairs,
        obj("Dishes", [0, 0.8, 0], [comp("Stack", maxNumItems=20, numHigh=5, numRows=2, numCols=2,
                                         itemWidth=0.45, itemLength=0.45)]),
        obj("Pool", comps=[comp("TablePool", poolType="Sink", itemType="Cooked", stack="Table/Dishes",
                                table="Table"), trigger([3.2, 2, 3.2])]),
        obj("Blocker", comps=[comp("NavMeshObstacle", size=[1.4, 1, 1.4], carve=True)]),
        obj("Order", [0, 2.6, 0], [comp("RectTransform", sizeDelta=[240, 240]),
                                   comp("Canvas", renderMode="WorldSpace"),
                                   comp("Image", color="#FFFFFF99")],
            children=rows, scale=[0.006, 0.006, 0.006], rotation=[40, 30, 0]),
    ])})


# ---------------------------------------------------------------- pads

def cost_canvas(path, name="Cost", pos=(0, 0.05, 0), title=""):
    """A flat price label on the floor; both docks write the same texts. The level text sits in a holder of its
    own, which the label moves below the price while a price shows; messages have their own text."""
    p = f"{path}/{name}"
    return obj(name, list(pos), [
        comp("RectTransform", sizeDelta=[200, 120]),
        comp("Canvas", renderMode="WorldSpace"),
        comp("CostCanvas", costText=f"{p}/Price", newCostText=f"{p}/Price", levelText=f"{p}/LevelHolder/Level",
             newLevelText=f"{p}/LevelHolder/Level", messageText=f"{p}/Message", newMessageText=f"{p}/Message"),
    ], children=[
        obj("Price", comps=[comp("RectTransform", sizeDelta=[200, 60], anchoredPosition=[0, -20]),
                            comp("Text", text="", fontSize=48, color="#FFE14D")]),
        obj("LevelHolder", comps=[comp("RectTransform", sizeDelta=[200, 50])], children=[
            obj("Level", comps=[comp("RectTransform", sizeDelta=[200, 50], anchoredPosition=[0, 35]),
                                comp("Text", text=title, fontSize=34, color="#FFFFFF")])]),
        obj("Message", comps=[comp("RectTransform", sizeDelta=[240, 50], anchoredPosition=[0, -20]),
                              comp("Text", text="", fontSize=30, color="#FFFFFF")]),
    ], rotation=[50, 30, 0], scale=[0.012, 0.012, 0.012])


def pad_visual(name, pos, color="PadGreen", size=1.8):
    return mesh(name, "Box", list(pos), [size, 0.04, size], color)


def unlock_pad(lvl, name, pos, content, cost=None, group=None, pad_offset=(0, 0, 0), title="", extra=()):
    """A pay-in pad at `pos` whose unlockedGO is `content` (an object built relative to the pad)."""
    path = f"{lvl}/Progression/{name}" if group else f"{lvl}/{name}"
    fields = dict(visualRoot=f"{path}/Pad", costCanvas=f"{path}/Pad/Cost", unlockedGO=f"{path}/{content['name']}")
    if cost is not None:
        fields["cost"] = cost
    if group:
        fields["upgradeGroup"] = group
    ox, _, oz = pad_offset
    # Authored hidden: what a pad reveals must never be active before the pad is bought. The area hides it only
    # in its first frame, and a pad that the progression reveals later has its first frame later still; an
    # `UnlockEnabler` in content left active would open its pad as soon as this pad appears.
    content["active"] = False
    return obj(name, list(pos), [comp("UnlockArea", **fields), trigger([1.8, 2, 1.8], (ox, 1, oz))], children=[
        obj("Pad", [ox, 0, oz], children=[pad_visual("Square", [0, 0.02, 0]),
                                          cost_canvas(f"{path}/Pad", pos=(0, 0.06, 0), title=title)]),
        content, *extra])


def upgrade_station(path_of_station, name, variants, pad_offset, title):
    """An upgrade pad object holding the level variants of a station."""
    p = f"{path_of_station}/{name}"
    ox, _, oz = pad_offset
    return obj(name, comps=[
        comp("Upgradable", upgradeLevels=[f"{p}/{v['name']}" for v in variants], costCanvas=f"{p}/Pad/Cost",
             maxUpgradeLevel=len(variants) - 1, displayName=title),
        trigger([1.6, 2, 1.6], (ox, 1, oz)),
    ], children=[obj("Pad", [ox, 0, oz], children=[pad_visual("Square", [0, 0.02, 0], "PadBlue", 1.6),
                                                    cost_canvas(f"{p}/Pad", pos=(0, 0.06, 0), title=title)])]
       + variants)


def cooker_variant(p, name, level, food, raw, body_mat, side):
    """One level root of a conveyor cooker. The belt runs along the machine's own z: raw items start at its back
    end (+z, where the raw tray stands, on the truck's side `side`), become dishes under the hood at the origin
    and ride 3 units on, out over the run-out bench, and drop onto the dish tray in front of it. The stack layouts hold the top level's
    maxima, so stored contents of any level come back whole."""
    v = f"{p}/{name}"
    big = 1.0 + 0.12 * level
    raw_max, cooked_max = [6, 8, 10], [8, 10, 14]
    belt_back, belt_front = 1.25, -3.25
    belt_len, belt_mid = belt_back - belt_front, (belt_back + belt_front) / 2

    def wheel(wname, z):
        # The roller spins about its own x; the cylinder and the cleat that shows the turn hang below it.
        return obj(wname, [0, 1.04, z], children=[
            mesh("Roller", "Cylinder", [0, 0, 0], [0.16, 0.4, 0.16], "Steel", rot=[0, 0, 90]),
            mesh("Cleat", "Box", [0, 0.08, 0], [0.82, 0.03, 0.05], "Belt")])

    return obj(name, comps=[
        comp("UpgradeLevel", root=v),
        comp("Cooker", level=level, scrollTex=f"{v}/Belt", treadWheels=[f"{v}/WheelBack", f"{v}/WheelFront"],
             rawStack=f"{v}/Raw/Stack", cookedStack=f"{v}/Cooked/Stack",
             startPos=f"{v}/BeltStart", cookedItemPrefab=f"Items/{food}", rawItemPrefab=f"Items/{raw}",
             iconeRenderer=f"{v}/Sign", timer=0, rawStackLevelMax=raw_max, cookedStackLevelMax=cooked_max),
    ], children=[
        mesh("Body", "Box", [0, 0.55, 0], [1.3 * big, 1.1, 2.6], body_mat, True),
        mesh("RunOut", "Box", [0, 0.52, -2.3], [0.9, 1.04, 2.0], "Steel", True),
        obj("Belt", [0, 1.12, belt_mid], [
            comp("MeshRenderer", mesh="Box", materials=["Belt"]),
            comp("ScrollTexture", direction=[0, 1], textureName="_MainTex")], scale=[0.7, 0.06, belt_len]),
        wheel("WheelBack", belt_back - 0.08), wheel("WheelFront", belt_front + 0.08),
        mesh("Hood", "Box", [0, 2.1, 0], [1.4 * big, 0.3, 1.6], "Steel"),
        mesh("HoodPostL", "Box", [-0.6 * big, 1.6, 0], [0.1, 0.9, 1.2], "Steel"),
        mesh("HoodPostR", "Box", [0.6 * big, 1.6, 0], [0.1, 0.9, 1.2], "Steel"),
        mesh("SignBoard", "Box", [0, 2.75, -0.05], [0.9, 0.9, 0.1], body_mat),
        obj("Sign", [0, 2.75, -0.11], [comp("RectTransform", sizeDelta=[70, 70]),
                                       comp("Canvas", renderMode="WorldSpace"),
                                       comp("Image", sprite=food + "Icon", raycastTarget=False)],
            scale=[0.01, 0.01, 0.01]),
        label3d("Name", {"Burger": "汉堡", "Fries": "薯条", "Pizza": "披萨", "Hotdog": "热狗"}[food]
                + ("" if level == 0 else f" Lv{level + 1}"), [0, 3.4, 0], 0.5),
        obj("BeltStart", [0, 1.2, 1.0]),
        # The raw tray beside the back end; its zone keeps clear of the truck's drop-off.
        obj("Raw", [side * 1.45, 0, 0.7], [comp("ItemPool", poolType="Sink", itemType="Raw", stack=f"{v}/Raw/Stack"),
                                           trigger([1.6, 2, 1.6])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", numCols=2, numHigh=raw_max[-1] // 2,
                                                      itemWidth=0.5, itemHeight=0.3)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.2, 0.06, 1.2], "RawTray")]),
        # The dish tray just past the end of the run-out, where the dishes drop off the belt; clear of the machine's
        # carved outline so a cook can stand on its middle.
        obj("Cooked", [0, 0, -4.0], [comp("ItemPool", poolType="Source", itemType="Cooked",
                                          stack=f"{v}/Cooked/Stack"), trigger([1.4, 2, 1.4])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", numCols=2, numHigh=cooked_max[-1] // 2,
                                                      itemWidth=0.55)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.2, 0.06, 1.2], "DishTray")]),
        obj("WaiterTarget", [0, 0, -4.1]),
        obj("UnloaderTarget", [side * 1.45, 0, 0.3]),
        obj("Blocker", [0, 0, belt_mid + 0.05], [comp("NavMeshObstacle", size=[1.4 * big, 1.2, belt_len + 0.4],
                                                      carve=True)]),
    ])


def drink_variant(p, name, level, drink):
    v = f"{p}/{name}"
    return obj(name, comps=[
        comp("UpgradeLevel", root=v),
        comp("DrinkMachine", level=level, filledStack=f"{v}/Filled/Stack", filledItemPrefab=f"Items/{drink}",
             timeBetweenItems=[3.0, 2.4, 1.8][level], filledStackLevelMax=[4, 6, 8], startPos=f"{v}/Nozzle"),
    ], children=[
        mesh("Body", "Box", [0, 0.9, 0], [1.2, 1.8, 1.0], "DrinkBody", True),
        mesh("Tank", "Cylinder", [0, 2.1, 0], [0.8, 0.6, 0.8], "Slushie" if drink == "Slushie" else "Coffee"),
        label3d("Name", {"Slushie": "冰沙", "CoffeeCup": "咖啡"}[drink] + ("" if level == 0 else f" Lv{level + 1}"),
                [0, 3.0, 0], 0.5),
        obj("Nozzle", [0, 1.0, -0.6]),
        obj("Filled", [0, 0, -1.4], [comp("ItemPool", poolType="Source", itemType="Cooked",
                                          stack=f"{v}/Filled/Stack"), trigger([1.6, 2, 1.4])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", maxNumItems=4, numHigh=4)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.0, 0.06, 1.0], "DishTray")]),
        obj("WaiterTarget", [0, 0, -2.1]),
        obj("Blocker", comps=[comp("NavMeshObstacle", size=[1.4, 1.2, 1.2], carve=True)]),
    ])


# ---------------------------------------------------------------- a level

class LevelSpec:
    def __init__(self, name, cookers, drink, tables, table_costs, complete_cost, start_coins, floor_color,
                 max_orders, max_customers):
        self.name = name
        self.cookers = cookers        # [(food, raw, body material)], at most two
        self.drink = drink
        self.tables = tables          # [(x, z)]
        self.table_costs = table_costs
        self.complete_cost = complete_cost
        self.start_coins = start_coins
        self.floor_color = floor_color
        self.max_orders = max_orders
        self.max_customers = max_customers


def complete_popup(path):
    """The end-of-level screen: a screen-space panel with the continue button."""
    def r(anchor, pos, size):
        return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), sizeDelta=list(size),
                    anchoredPosition=list(pos))
    return obj("Popup", comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=20,
                                                          scaleMode="MatchWidthOrHeight",
                                                          referenceResolution=[1080, 1920])], children=[
        obj("Shade", comps=[r((0.5, 0.5), (0, 0), (1080, 1920)), comp("Image", color="#00000088")]),
        obj("Panel", comps=[r((0.5, 0.5), (0, 80), (860, 700)), comp("Image", sprite="Panel", color="#FFF6E0")],
            children=[
                obj("Title", comps=[r((0.5, 0.5), (0, 220), (800, 140)),
                                    comp("Text", text="餐厅完成！", fontSize=96, color="#E2562A", font="UiFontBold")]),
                obj("Reward", comps=[r((0.5, 0.5), (0, 60), (800, 100)),
                                     comp("Text", text="💎 +10", fontSize=72, color="#3D7BE0", font="UiFontBold")]),
            ]),
        obj("ContinueButton", comps=[r((0.5, 0.5), (0, -420), (560, 190)),
                                     comp("Image", sprite="Panel", color="#3FB55A"),
                                     comp("Button", onClick=[{"target": path, "component": "CompleteLevel",
                                                              "method": "Continue", "argument": 1}])],
            children=[obj("Label", comps=[r((0.5, 0.5), (0, 0), (560, 190)),
                                          comp("Text", text="继续", fontSize=80, color="#FFFFFF", font="UiFontBold",
                                               raycastTarget=False)])]),
    ])


def build_level(layout):
    L = layout.name
    prog = f"{L}/Progression"
    group = prog
    steps = []          # progression pads in reveal order
    trucks = []
    kitchen_children = []
    bays = []
    cooker_x = [-2.6, 2.6]
    for i, (food, raw, body_mat) in enumerate(layout.cookers):
        x = cooker_x[i]
        side = -1 if x < 0 else 1
        # Truck bay and drop-off beside the kitchen wall on the cooker's side.
        bay = f"TruckBay{i + 1}"
        truck_path = f"{L}/{bay}/Truck{i + 1}"
        drop = f"{L}/Kitchen/{bay}Drop"
        bays.append(obj(bay, [side * 7.6, 0, 8.5], rotation=[0, side * 90, 0], children=[
            obj(f"Truck{i + 1}", [0, 0, 3], [comp("Truck", rawStack=f"{truck_path}/Load/Stack",
                                          unloadedRawStack=f"{drop}/Stack", rawItemPrefab=f"Items/{raw}",
                                          capacity=10, moveSpeed=0.25, unloadDelay=0.25, shakeAmount=0.02,
                                          truckBody=f"{truck_path}/Body", unloaderTarget=f"{drop}/Spot",
                                          leftDoor=f"{truck_path}/Body/DoorL", rightDoor=f"{truck_path}/Body/DoorR")],
                children=[
                    obj("Body", children=[
                        mesh("Cargo", "Box", [0, 1.3, 0.6], [2.0, 2.0, 3.0], "TruckCargo", True),
                        mesh("Cab", "Box", [0, 1.0, 2.8], [1.9, 1.4, 1.3], "TruckCab", True),
                        mesh("Wheel1", "Cylinder", [1.0, 0.35, 2.5], [0.7, 0.15, 0.7], "Tyre", rot=[0, 0, 90]),
                        mesh("Wheel2", "Cylinder", [-1.0, 0.35, 2.5], [0.7, 0.15, 0.7], "Tyre", rot=[0, 0, 90]),
                        mesh("Wheel3", "Cylinder", [1.0, 0.35, -0.4], [0.7, 0.15, 0.7], "Tyre", rot=[0, 0, 90]),
                        mesh("Wheel4", "Cylinder", [-1.0, 0.35, -0.4], [0.7, 0.15, 0.7], "Tyre", rot=[0, 0, 90]),
                        obj("DoorL", [-0.5, 1.3, -0.92], children=[mesh("Panel", "Box", [0.25, 0, 0],
                                                                         [0.5, 1.9, 0.05], "TruckCargo")]),
                        obj("DoorR", [0.5, 1.3, -0.92], children=[mesh("Panel", "Box", [-0.25, 0, 0],
                                                                        [0.5, 1.9, 0.05], "TruckCargo")]),
                    ]),
                    obj("Load", [0, 0.5, 0.6], children=[obj("Stack", comps=[
                        comp("Stack", maxNumItems=10, numHigh=5, numRows=2)])]),
                ])]))
        kitchen_children.append(obj(f"{bay}Drop", [side * 5.9, 0, 8.5], [
            comp("ItemPool", poolType="Source", itemType="Raw", stack=f"{drop}/Stack"), trigger([1.8, 2, 1.8])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", maxNumItems=20, numHigh=5, numRows=2, numCols=2,
                                                      itemWidth=0.5, itemLength=0.5)]),
                      mesh("Crate", "Box", [0, 0.04, 0], [1.6, 0.08, 1.6], "Wood"),
                      # Where an unloader stands: inside the zone, since it only picks up once it has arrived.
                      obj("Spot", [0, 0, -0.5])]))
        trucks.append(truck_path)
        # The cooker: an unlock pad that reveals an upgrade pad over three cooker variants.
        up_name = f"{food}Upgrade"
        st = f"{prog}/{food}Unlock/{up_name}"
        variants = [cooker_variant(st, f"{food}Cooker" + ("" if lv == 0 else str(lv + 1)), lv, food, raw, body_mat,
                                   side) for lv in range(3)]
        # The pads stand beside the dish tray, on the truck's side.
        station = upgrade_station(f"{prog}/{food}Unlock", up_name, variants, (side * 1.5, 0, -4.2), "升级")
        steps.append(("cooker", unlock_pad(L, f"{food}Unlock", [x, 0, 9.5], station, group=group,
                                           pad_offset=(side * 1.5, 0, -3.6), title="解锁")))
    # The drink machine, on the right wall of the dining room.
    d = layout.drink
    dst = f"{prog}/DrinkUnlock/DrinkUpgrade"
    dvariants = [drink_variant(dst, f"{d}Machine" + ("" if lv == 0 else str(lv + 1)), lv, d) for lv in range(3)]
    dstation = upgrade_station(f"{prog}/DrinkUnlock", "DrinkUpgrade", dvariants, (-2.2, 0, 0), "升级")
    drink_step = ("drink", unlock_pad(L, "DrinkUnlock", [6.0, 0, 3.5], dstation, group=group,
                                      pad_offset=(-2.2, 0, -1.5), title="解锁", extra=()))
    drink_step[1]["rotation"] = [0, 0, 0]
    # Tables.
    table_steps = []
    for i, ((x, z), cost) in enumerate(zip(layout.tables, layout.table_costs)):
        tname = f"Table{i + 1}"
        inst = {"template": "Dining/Table", "name": tname}
        extra = ()
        if i == len(layout.tables) - 1:
            # The last table opens the completion pad.
            inst["components"] = [comp("UnlockEnabler", unlockArea=f"{L}/CompleteArea/Doorway/CompletePad")]
        table_steps.append(unlock_pad(L, f"{tname}Unlock", [x, 0, z], inst, cost=cost, group=group,
                                      title="解锁", extra=extra))
    # Hire pads: an unloader and a waiter, each with its level pad.
    def hire(kind, pos, pad_offset, marker_mat):
        st = f"{prog}/{kind}Hire/{kind}Station"
        markers = [obj(f"Rank{i + 1}", [pad_offset[0], 0, pad_offset[2]], [comp("UpgradeLevel", root=f"{st}/Rank{i + 1}")],
                       children=[mesh("Star", "Sphere", [0.6 * i - 0.6, 0.3, 1.1], [0.25, 0.25, 0.25], marker_mat)])
                   for i in range(3)]
        station = upgrade_station(f"{prog}/{kind}Hire", f"{kind}Station", markers, pad_offset, "升级")
        station["children"].append({"template": f"Characters/{kind}", "name": kind, "position": [0, 0, -1.5]})
        return unlock_pad(L, f"{kind}Hire", pos, station, group=group, title="雇佣")
    unloader_step = hire("Unloader", [-5.8, 0, 4.5], (0, 0, 0), "Gold")
    waiter_step = hire("Waiter", [5.8, 0, -2.0], (0, 0, 0), "Gold")

    # The drive-through: a window on the left wall with a road outside it. Its local x runs along the road (world
    # z) and local +z faces the dining room.
    dt_pad = f"{prog}/DriveThruUnlock"
    dt = f"{dt_pad}/DriveThru"
    dt_rows = [obj(f"Row{i}", comps=[comp("RectTransform", sizeDelta=[220, 70], anchoredPosition=[0, 110 - 75 * i])],
                   children=[obj("Icon", comps=[comp("RectTransform", sizeDelta=[60, 60], anchoredPosition=[-50, 0]),
                                                comp("Image", color="#FFFFFF")]),
                             obj("Count", comps=[comp("RectTransform", sizeDelta=[100, 60],
                                                      anchoredPosition=[40, 0]),
                                                 comp("Text", text="", fontSize=44, color="#3A2A10",
                                                      alignment="MiddleLeft")])]) for i in range(4)]
    drive_thru = obj("DriveThru", [-1.6, 0, -3.0], rotation=[0, 90, 0], comps=[
        comp("DriveThru", stack=f"{dt}/Dishes", tablePool=f"{dt}/Pool", uiRoot=f"{dt}/Order",
             orderUIRows=[f"{dt}/Order/Row{i}" for i in range(4)], coinPrefab="Coins/Coin",
             splineComputer=f"{dt}/Road", carPrefabs=[f"Cars/{n}" for n, _ in CARS], spawnTimer=3.0,
             leftWindow=f"{dt}/LeftSlot/Pane", rightWindow=f"{dt}/RightSlot/Pane")], children=[
        mesh("Counter", "Box", [0, 0.5, 0], [2.6, 1.0, 0.8], "Wood", True),
        mesh("Roof", "Box", [0, 2.7, -0.3], [3.0, 0.15, 1.6], "PadGold", True),
        mesh("PostL", "Box", [-1.35, 1.85, -0.3], [0.15, 1.7, 0.15], "Wood"),
        mesh("PostR", "Box", [1.35, 1.85, -0.3], [0.15, 1.7, 0.15], "Wood"),
        obj("LeftSlot", [-0.45, 1.55, -0.2], children=[mesh("Pane", "Box", [0, 0, 0], [0.9, 0.9, 0.05], "Slushie")]),
        obj("RightSlot", [0.45, 1.55, -0.2], children=[mesh("Pane", "Box", [0, 0, 0], [0.9, 0.9, 0.05], "Slushie")]),
        obj("Dishes", [0, 1.02, 0.1], [comp("Stack", maxNumItems=24, numHigh=6, numRows=2, numCols=2,
                                            itemWidth=0.45, itemLength=0.45)]),
        obj("Pool", [0, 0, 1.2], [comp("DriveThruPool", poolType="Sink", itemType="Cooked", stack=f"{dt}/Dishes"),
                                  trigger([4, 2, 3.2])]),
        obj("Blocker", comps=[comp("NavMeshObstacle", size=[2.6, 1, 0.8], carve=True)]),
        obj("Order", [0, 3.6, 0.3], [comp("RectTransform", sizeDelta=[240, 320]),
                                     comp("Canvas", renderMode="WorldSpace"), comp("Image", color="#FFFFFF99")],
            children=dt_rows, scale=[0.006, 0.006, 0.006], rotation=[40, -60, 0]),
        label3d("Sign", "得来速", [0, 3.0, 0.6], 0.5, "#E2562A"),
        # Cars come from the street in front of the restaurant and leave behind it; they stop halfway, by the
        # window.
        obj("Road", [0, 0, -3.4], [comp("SplinePath", points=[[11, 0, 0], [-11, 0, 0]], mode="Polyline")]),
    ])
    drive_step = unlock_pad(L, "DriveThruUnlock", [-6.0, 0, -3.0], drive_thru, cost=150, group=group, title="解锁")

    # Reveal order: first cooker, first table, second table, second cooker, ...
    order = [steps[0][1], table_steps[0]]
    if len(table_steps) > 1:
        order.append(table_steps[1])
    if len(steps) > 1:
        order.append(steps[1][1])
    order.append(drink_step[1])
    rest = table_steps[2:]
    order.append(unloader_step)
    if rest:
        order.append(rest.pop(0))
    order.append(waiter_step)
    order += rest
    order.append(drive_step)
    group_obj = obj("Progression", comps=[comp("UpgradeGroup", upgradeGOs=[f"{prog}/{o['name']}" for o in order])],
                    children=order)

    # Start coins: a pile that pays for the first cooker and table.
    coins = [obj(f"StartCoin{i}", [(i % 5) * 0.5 - 1.0, 0.05, (i // 5) * 0.5], [
        comp("Coin", value=1, coinGroup=f"{L}/StartCoins"), comp("SphereCollider", isTrigger=True, radius=0.6)],
        children=[mesh("Disc", "Cylinder", [0, 0.03, 0], [0.4, 0.03, 0.4], "Gold")]) for i in range(layout.start_coins)]
    start = obj("StartCoins", [0, 0, -2.5], [comp("CoinGroup", coins=[f"{L}/StartCoins/{c['name']}" for c in coins],
                                                  destroyAfterCollect=True)], children=coins)

    # The way out. The doors stand on the room's front edge; the area sits between them, turned (yaw 135) so that
    # both its forward and its right axis lead out: the walk after the complete screen (10 forward + 10 right)
    # then goes straight out through the doorway, and the star-mode exit test (past 1 right and 0 forward, in the
    # area's frame) holds only beyond the doors. The doors, sign and pad sit in a holder turned back to the room's
    # axes. The complete screen is the area's own child, not the pad's: star mode hides the pad.
    ca = f"{L}/CompleteArea"
    dw = f"{ca}/Doorway"
    cp = f"{dw}/CompletePad"
    complete = obj("CompleteArea", [-5.5, 0, -11.3], [comp("LevelCompleteArea", leftDoor=f"{dw}/DoorL",
                                                           rightDoor=f"{dw}/DoorR",
                                                           completeLevel=f"{ca}/Complete",
                                                           unlockArea=cp)], rotation=[0, 135, 0], children=[
        obj("Doorway", rotation=[0, -135, 0], children=[
            obj("DoorL", [-1.0, 0, 0], children=[mesh("Panel", "Box", [0.5, 1.2, 0], [1.0, 2.4, 0.12], "Door")]),
            obj("DoorR", [1.0, 0, 0], children=[mesh("Panel", "Box", [-0.5, 1.2, 0], [1.0, 2.4, 0.12], "Door")]),
            label3d("Sign", "完成餐厅", [0, 3.0, 0], 0.6, "#FFE14D"),
            obj("CompletePad", [0, 0, 1.8], [comp("UnlockArea", visualRoot=f"{cp}/Pad", costCanvas=f"{cp}/Pad/Cost",
                                                  unlockedGO=f"{ca}/Complete", cost=layout.complete_cost),
                                             trigger([1.8, 2, 1.8])],
                children=[obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadGold"),
                                               cost_canvas(f"{cp}/Pad", pos=(0, 0.06, 0), title="完成")])]),
        ]),
        obj("Complete", active=False, comps=[comp("CompleteLevel", levelCompletePopup=f"{ca}/Complete/Popup")],
            children=[complete_popup(f"{ca}/Complete")]),
    ])
    # The walk out leads along a path outside the doors, which the navigation mesh covers.
    walkway = obj("Walkway", [-5.5, 0, -19.5], [comp("NavMeshSurface", center=[0, 0, 0], size=[4.0, 15.0])],
                  children=[mesh("Path", "Box", [0, -0.05, 0], [4.0, 0.1, 15.0], "Walkway")])

    # The cook's own upgrade pad: walking speed and carry capacity, one step per level reached.
    cu = f"{L}/CookUpgrade"
    cook_costs = [0, 50, 100, 150, 200, 300]
    cook_ranks = [obj(f"Rank{i}", [0, 0, 0], [comp("UpgradeLevel", cost=c, root=f"{cu}/Rank{i}/Look")], children=[
        obj("Look", children=[mesh("Boot", "Box", [0.45 * (i % 3) - 0.45, 0.2, 1.15 + 0.3 * (i // 3)],
                                   [0.25, 0.25, 0.25], "PadBlue")])]) for i, c in enumerate(cook_costs)]
    cook_upgrade = obj("CookUpgrade", [6.0, 0, -9.5], [
        comp("MainPlayerUpgradable2", upgradeLevels=[f"{cu}/Rank{i}" for i in range(len(cook_costs))],
             costCanvas=f"{cu}/Pad/Cost", descText=f"{cu}/Desc",
             speedUpgrades=[5, 6, 6, 7, 7, 8], stackUpgrades=[5, 5, 6, 6, 7, 7]),
        trigger([1.8, 2, 1.8])], children=[
        obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadBlue"),
                             cost_canvas(f"{cu}/Pad", pos=(0, 0.06, 0), title="厨师")]),
        obj("Desc", [0, 2.2, 0], [comp("TextLabel"), comp("TextLabel3D", text="", fontSize=0.4, color="#FFFFFF",
                                                          faceCamera=True)]),
        *cook_ranks])

    # The tips pad: a video raises every tip for good.
    tp = f"{L}/TipsUpgradable"
    tips_label = cost_canvas(f"{tp}/Pad", pos=(0, 0.06, 0), title="小费")
    tips_label["components"][2]["fields"]["imgAd"] = f"{tp}/Pad/Cost/Ad"
    tips_label["children"].append(obj("Ad", comps=[rect((0.5, 0.5), (-80, -20), (56, 56)),
                                                   comp("Image", sprite="Panel", color="#3FB55A")]))
    # The bonus the next video gives, on a line of its own above the label: the label's message text belongs to
    # the label, which hides it or writes its own messages there.
    tips_label["children"].append(obj("Desc", comps=[rect((0.5, 0.5), (0, 85), (260, 50)),
                                                     comp("Text", text="", fontSize=34, color="#FFE14D")]))
    tips_pad = obj("TipsUpgradable", [6.4, 0, -5.5], [
        comp("TipsUpgradable", costCanvas=f"{tp}/Pad/Cost", descText=f"{tp}/Pad/Cost/Desc",
             thesholdScaler=f"{tp}/Marker", upgradeCounts=10),
        trigger([1.8, 2, 1.8])], children=[
        obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadGold"), tips_label]),
        obj("Marker", children=[label3d("Tip", "💰", [0, 1.8, 0], 0.6)]),
    ])

    # The idle booth: coins pile up on it by the clock, also while the game is closed. Its pad in front raises the
    # cap and the rate; each level shows one more pennant along the roof.
    ib = f"{L}/IdleBooth"
    bu = f"{ib}/BoothUpgrade"
    booth_caps = [25, 30, 35, 40, 50, 60, 70, 80, 90, 100]
    booth_rates = [0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0]
    booth_ranks = [obj(f"Rank{i}", comps=[comp("UpgradeLevel", root=f"{bu}/Rank{i}/Look")], children=[
        obj("Look", [0, 2.2, 2.2], children=[
            mesh(f"Pennant{j}", "Box", [0.16 * j - 0.72, -0.12, -0.66], [0.1, 0.16, 0.03], "Red")
            for j in range(i + 1)])]) for i in range(len(booth_caps))]
    booth_pad = obj("BoothUpgrade", [0, 0, -2.2], [
        comp("Upgradable", upgradeLevels=[f"{bu}/Rank{i}" for i in range(len(booth_caps))],
             costCanvas=f"{bu}/Pad/Cost", displayName="小摊"),
        trigger([1.6, 2, 1.6])], children=[
        obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadBlue", 1.6),
                             cost_canvas(f"{bu}/Pad", pos=(0, 0.06, 0), title="小摊")]),
        *booth_ranks])
    idle_booth = obj("IdleBooth", [6.8, 0, -1.5], [
        comp("IdleBooth", coinStack=f"{ib}/Coins", coinPrefab="Coins/IdleCoin", currCoinText=f"{ib}/Count",
             upgradable=bu, maxCoins=booth_caps[0], ratePerMin=booth_rates[0], maxCoinUpgrades=booth_caps,
             ratePerMinUpgrades=booth_rates),
        trigger([2.4, 2, 2.4])], children=[
        mesh("Stand", "Box", [0, 0.45, 0], [1.4, 0.9, 1.0], "Wood", True),
        mesh("Roof", "Box", [0, 2.2, 0], [1.7, 0.12, 1.3], "PadGold", True),
        mesh("PoleL", "Cylinder", [-0.75, 1.55, -0.45], [0.08, 1.3, 0.08], "Wood"),
        mesh("PoleR", "Cylinder", [0.75, 1.55, -0.45], [0.08, 1.3, 0.08], "Wood"),
        # Room for the highest cap. The booth fills the stack while it is created, before the stack's own set-up
        # works out its size, so the size is written out as well.
        obj("Coins", [0, 0.95, 0], [comp("Stack", maxNumItems=9 * 3 * 4, numHigh=9, numRows=3, numCols=4,
                                         itemHeight=0.1, itemWidth=0.35, itemLength=0.3)]),
        obj("Count", [0, 2.7, 0], [comp("TextLabel"), comp("TextLabel3D", text=f"0/{booth_caps[0]}", fontSize=0.45,
                                                            color="#FFE14D", faceCamera=True)]),
        obj("Blocker", comps=[comp("NavMeshObstacle", size=[1.4, 1, 1.0], carve=True)]),
        booth_pad,
    ])

    floor_w, floor_d = 16.0, 24.0
    walls = [
        mesh("BackWall", "Box", [0, 1.5, 12.2], [floor_w, 3, 0.4], "Wall"),
        mesh("LeftWall", "Box", [-8.2, 1.5, 4.0], [0.4, 3, 4], "Wall"),
        mesh("RightWall", "Box", [8.2, 1.5, 4.0], [0.4, 3, 4], "Wall"),
    ]
    # Between kitchen and dining room: the original closed wall with one door, swapped at start for the open
    # serving counter that lets the cook walk straight from the cookers to the tables.
    dw = f"{L}/DoorsWalls"
    doors_walls = obj("DoorsWalls", comps=[comp("GamePlayFluidityABManagerDoorsWalls", OriginalGroup=f"{dw}/Original",
                                                FluidGroup=f"{dw}/Fluid")], children=[
        obj("Original", children=[
            mesh("KitchenWallL", "Box", [-4.9, 1.5, 5.2], [6.2, 3, 0.3], "Wall"),
            mesh("KitchenWallR", "Box", [4.9, 1.5, 5.2], [6.2, 3, 0.3], "Wall"),
            mesh("DoorFrame", "Box", [0, 2.7, 5.2], [3.6, 0.6, 0.3], "Wall"),
            mesh("Door", "Box", [0, 1.2, 5.2], [3.6, 2.4, 0.12], "Door"),
        ]),
        obj("Fluid", active=False, children=[
            mesh("Counter", "Box", [0, 0.5, 5.2], [3.0, 1.0, 0.6], "Wood"),
        ]),
    ])
    level_fields = dict(
        tables=[f"{prog}/Table{i + 1}Unlock/Table{i + 1}" for i in range(len(layout.tables))],
        cookerParents=[f"{prog}/{f}Unlock" for f, _, _ in layout.cookers],
        drinkMachinesParents=[f"{prog}/DrinkUnlock"],
        trucks=trucks, startCoins=f"{L}/StartCoins",
        maxOrderPerCustomerList=layout.max_orders, maxCustomerPerTableList=layout.max_customers,
        overrideFirstTable=True, firstTableNumOrder=1, firstTableNumCustomer=1,
        levelCompleteArea=f"{L}/CompleteArea", playerSpawnPos=f"{L}/PlayerSpawn",
        customerSpawnPos=f"{L}/CustomerSpawn", mainPlayerUpgradable2=f"{L}/CookUpgrade",
        tipsUpgradable=f"{L}/TipsUpgradable", levelStars=10,
        driveThrus=[f"{prog}/DriveThruUnlock/DriveThru"])
    root = obj(L, comps=[comp("Level", **level_fields)], children=[
        obj("Floor", [0, 0, 0], [comp("NavMeshSurface", center=[0, 0, 0], size=[floor_w, floor_d])],
            children=[mesh("Tiles", "Box", [0, -0.05, 0], [floor_w, 0.1, floor_d], layout.floor_color),
                      mesh("KitchenTiles", "Box", [0, -0.04, 8.5], [floor_w, 0.1, 7.0], "KitchenFloor")]),
        *walls, doors_walls, *bays,
        obj("Kitchen", children=kitchen_children),
        group_obj, start, complete, walkway, cook_upgrade, idle_booth, tips_pad,
        obj("PlayerSpawn", [0, 0, 0]),
        obj("CustomerSpawn", [1.5, 0, -10.5]),
        label3d("Entrance", "入口", [1.5, 2.5, -11.5], 0.6),
    ])
    return {"root": root}


LEVELS = [
    LevelSpec("Level1", [("Burger", "RawPatty", "Grill"), ("Fries", "Potato", "Fryer")], "Slushie",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0)],
              [8, 20, 40, 60, 90, 120], 250, 20, "FloorCream", [1, 2, 2, 3], [1, 2, 2, 3]),
    LevelSpec("Level2", [("Pizza", "Dough", "Oven"), ("Burger", "RawPatty", "Grill")], "CoffeeCup",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0), (0, -5.2)],
              [10, 25, 45, 70, 100, 130, 160], 350, 20, "FloorMint", [1, 2, 3, 3], [1, 2, 3, 3]),
    LevelSpec("Level3", [("Hotdog", "RawSausage", "Steamer"), ("Pizza", "Dough", "Oven")], "Slushie",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0), (0, -1.6),
               (0, -5.2)],
              [10, 30, 50, 80, 110, 140, 170, 200], 450, 20, "FloorRose", [1, 2, 3, 4], [1, 2, 3, 4]),
]


# ---------------------------------------------------------------- assets

MATERIALS = {
    "Belt": "#3A3A40", "Bun": "#E8A84A", "Cap": "#D93A2F", "Chair": "#8B5A2B", "Coffee": "#5A3520",
    "Crust": "#F2C46B", "DishTray": "#D8DCE0", "Door": "#7A4A22", "Dough": "#F5E6C4", "DrinkBody": "#3A8FD9",
    "FloorCream": "#EADBC0", "FloorMint": "#CFE8D6", "FloorRose": "#EBD0D3", "Fries": "#FFD23F",
    "FriesBox": "#E0312B", "Fryer": "#C9C9C9", "Gold": "#FFC61A", "Grill": "#B5462E", "KitchenFloor": "#B9C2C8",
    "Oven": "#A0522D", "PadBlue": "#3D7BE0", "PadGold": "#F2B817", "PadGreen": "#3FB55A", "Patty": "#6B3A1E",
    "Potato": "#C8A165", "RawMeat": "#E46A6A", "RawTray": "#9AA3A8", "Red": "#E02A2A", "Sausage": "#B8432A",
    "ShirtBlack": "#2B2B33", "ShirtBlue": "#3A6FD8", "ShirtGreen": "#3AAE5C", "ShirtOrange": "#F08A24",
    "ShirtPink": "#E76FA8", "Skin": "#F1C8A0", "Slushie": "#4FC3F7", "Steamer": "#E8E0C8", "Steel": "#A8B0B8",
    "TableTop": "#F3E3C3", "Walkway": "#C9B79C", "Tomato": "#D7301F", "Trousers": "#2E3A59", "TruckCab": "#2F80ED",
    "TruckCargo": "#F2F2F2", "Tyre": "#1E1E1E", "Wall": "#F4EBDD", "White": "#FFFFFF", "Wood": "#9C6B3C",
    "ChefWhite": "#FAFAFA",
}

SPRITES = [
    # name, shape, colour, glyph
    ("BurgerIcon", "Circle", "#FFF3D6", "🍔"), ("FriesIcon", "Circle", "#FFE3E0", "🍟"),
    ("PizzaIcon", "Circle", "#FFE9C7", "🍕"), ("HotdogIcon", "Circle", "#FFE6D0", "🌭"),
    ("SlushieIcon", "Circle", "#DDF3FF", "🥤"), ("CoffeeCupIcon", "Circle", "#EFE3D8", "☕"),
    ("CoinIcon", "Circle", "#FFC61A", "🪙"), ("GemIcon", "Circle", "#9AD0FF", "💎"),
    ("Panel", "RoundedRectangle", "#FFFFFF", ""), ("Ring", "Ring", "#FFFFFF", ""),
    ("Knob", "Circle", "#FFFFFF", ""),
]


def write_assets():
    write("assets/Materials.json", {"assets": [
        {"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in sorted(MATERIALS.items())]})
    write("assets/Sprites.json", {"assets": [
        {"kind": "Sprite", "name": n, "fields": {"shape": sh, "color": c, "glyph": g, "size": [128, 128]}}
        for n, sh, c, g in SPRITES]})
    write("assets/Fonts.json", {"assets": [
        {"kind": "Font", "name": "UiFont", "fields": {"family": "Noto Sans CJK SC", "bold": False}},
        {"kind": "Font", "name": "UiFontBold", "fields": {"family": "Noto Sans CJK SC", "bold": True}}]})


# ---------------------------------------------------------------- scenes

def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(pos))


def text(value, size, color="#FFFFFF", font="UiFontBold"):
    return comp("Text", text=value, fontSize=size, color=color, font=font, raycastTarget=False)


def canvas(name, children, order=0):
    return obj(name, comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay",
                                                         sortingOrder=order, scaleMode="MatchWidthOrHeight",
                                                         referenceResolution=[1080, 1920])], children=children)


def persistent_managers(with_global=False):
    """Objects that live for the whole process. The timer service, the ad service and the haptics switch remove a
    second copy of themselves, so every scene carries them and any scene can be started directly; the scene-load
    reactions (Global) and the one-time start-up settings (Setup) do not, so only the loading scene has them. The
    gem wallet makes itself on first use."""
    out = [obj("TimerManager", comps=[comp("TimerManager")]), obj("SDKManager", comps=[comp("SDKManager")]),
           obj("HapticManager", comps=[comp("HapticManager")])]
    if with_global:
        out[:0] = [obj("Global", comps=[comp("Global")]), obj("Setup", comps=[comp("Setup")])]
    return out


def button(name, pos, size, label, colour, calls, label_size=54):
    return obj(name, comps=[rect((0.5, 0.5), pos, size), comp("Image", sprite="Panel", color=colour),
                            comp("Button", onClick=calls)],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), size), text(label, label_size)])])


def call(target, component, method):
    return {"target": target, "component": component, "method": method}


def offer_panel(root, name, title, body_children):
    """A popup that slides up from below the screen; its code moves it and turns its touches on and off."""
    p = f"{root}/{name}"
    return obj(name, active=False, comps=[rect((0.5, 0.5), (0, -750), (900, 760)), comp("CanvasGroup"),
                            comp("Image", sprite="Panel", color="#FFF6E0")], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -80), (820, 110)), text(title, 72, "#E2562A"), comp("TextLabel")]),
        *body_children(p)])


# Coins held at the last completion -> coins offered for the carry-over video: (min, max held, min, max granted).
CARRY_OVER_BANDS = [(0, 200, 50, 100), (201, 500, 150, 300), (501, 2000, 300, 600), (2001, 1000000000, 600, 1000)]


def offers_canvas():
    """The offers over the restaurant: the idle-coins, VIP-coins, carry-over and booster offers, the tips popup and
    the booster countdown rows."""
    c = "Offers"
    offline = offer_panel(c, "OfflineCoins", "离线金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("小摊帮你赚的金币", 44, "#5A3300",
                                                                              "UiFont"), comp("TextLabel")]),
        obj("Count", comps=[rect((0.5, 0.5), (-180, 40), (300, 110)), text("0", 80, "#5A3300"), comp("TextLabel")]),
        obj("Tripled", comps=[rect((0.5, 0.5), (180, 40), (300, 110)), text("0", 80, "#3FB55A"),
                              comp("TextLabel")]),
        button("RVButton", (0, -130), (560, 150), "看视频 ×3", "#3FB55A", []),
        button("CloseButton", (0, -290), (420, 110), "直接领取", "#9AA3A8",
               [call(c, "RVOfflineCoinsCanvas", "Close")], 44),
    ])
    booster = offer_panel(c, "BoosterOffer", "", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 150), (820, 90)), text("", 48, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("Picture", comps=[rect((0.5, 0.5), (0, 60), (200, 200)), comp("RawImage")]),
        obj("PictureText", comps=[rect((0.5, 0.5), (0, -60), (820, 70)), text("", 40, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("FirstTime", comps=[rect((0.5, 0.5), (0, -170), (820, 160))], children=[
            button("FreeButton", (0, 0), (520, 150), "免费领取", "#3FB55A", [call(c, "RVUIManager", "BuyFree")])]),
        obj("Default", comps=[rect((0.5, 0.5), (0, -170), (820, 160))], children=[
            button("RVButton", (-200, 0), (380, 150), "看视频", "#3FB55A", [call(c, "RVUIManager", "ShowRV")]),
            button("GemButton", (200, 0), (380, 150), "💎 25", "#3D7BE0", [call(c, "RVUIManager", "BuyWithGems")])]),
        button("CloseButton", (0, -310), (360, 100), "关闭", "#9AA3A8", [call(c, "RVUIManager", "ClickClose")], 44),
    ])
    tips = obj("TipsOffer", comps=[comp("RectTransform"), comp("UpgradeTipsCanvas", popup=f"{c}/TipsOffer/Panel",
                                        descriptionText=f"{c}/TipsOffer/Panel/Description",
                                        rvButton=f"{c}/TipsOffer/Panel/RVButton",
                                        btnClose=f"{c}/TipsOffer/Panel/CloseButton")],
               children=[offer_panel(f"{c}/TipsOffer", "Panel", "小费升级", lambda p: [
                   obj("Description", comps=[rect((0.5, 0.5), (0, 100), (820, 120)),
                                             text("", 56, "#5A3300", "UiFont")]),
                   button("RVButton", (0, -120), (560, 150), "看视频升级", "#3FB55A", []),
                   button("CloseButton", (0, -290), (360, 100), "关闭", "#9AA3A8", [], 44)])])
    # The VIP table's pile, tripled for a video or 15 gems; closing pays it as it is.
    vip = offer_panel(c, "VIPCoins", "VIP金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("贵宾给的金币", 44, "#5A3300", "UiFont"),
                                  comp("TextLabel")]),
        obj("Count", comps=[rect((0.5, 0.5), (-180, 40), (300, 110)), text("0", 80, "#5A3300"), comp("TextLabel")]),
        obj("Tripled", comps=[rect((0.5, 0.5), (180, 40), (300, 110)), text("0", 80, "#3FB55A"),
                              comp("TextLabel")]),
        button("RVButton", (-200, -130), (380, 150), "看视频 ×3", "#3FB55A", []),
        button("GemButton", (200, -130), (380, 150), "💎 15 ×3", "#3D7BE0",
               [call(c, "RVCoinsUIManager", "BuyWithGems")]),
        button("CloseButton", (0, -290), (420, 110), "直接领取", "#9AA3A8", [call(c, "RVCoinsUIManager", "Close")], 44),
    ])
    # The coins carried over from the last restaurant, for a video; closing keeps the offer for next time.
    carry = offer_panel(c, "CarryOver", "继承金币", lambda p: [
        obj("Description", comps=[rect((0.5, 0.5), (0, 170), (820, 80)), text("带着上一家餐厅的积蓄开张", 44,
                                                                              "#5A3300", "UiFont")]),
        obj("Reward", comps=[rect((0.5, 0.5), (0, 40), (500, 110)), text("0", 80, "#3FB55A"), comp("TextLabel")]),
        button("RVButton", (0, -130), (560, 150), "看视频领取", "#3FB55A", []),
        button("CloseButton", (0, -290), (360, 100), "关闭", "#9AA3A8", [call(c, "CoinInheritCanvas", "Close")], 44),
    ])
    o = f"{c}/OfflineCoins"
    b = f"{c}/BoosterOffer"
    v = f"{c}/VIPCoins"
    k = f"{c}/CarryOver"
    return obj(c, comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10,
                                                      scaleMode="MatchWidthOrHeight", referenceResolution=[1080, 1920]),
                         comp("RVOfflineCoinsCanvas", popup=o, titleText=f"{o}/Title", descriptionText=f"{o}/Description",
                              rvButton=f"{o}/RVButton", coinCountText=f"{o}/Count",
                              multipliedCoinCountText=f"{o}/Tripled"),
                         comp("RVUIManager", popup=b, titleText=f"{b}/Title", descriptionText=f"{b}/Description",
                              imgDescText=f"{b}/PictureText", rvButton=f"{b}/Default/RVButton",
                              rvButton2=f"{b}/FirstTime/FreeButton", firstTimeGroup=f"{b}/FirstTime",
                              defaultGroup=f"{b}/Default", rawImg=f"{b}/Picture", timersParent=f"{c}/Timers",
                              timerPrefab="Boosters/TimerRow"),
                         comp("RVCoinsUIManager", popup=v, titleText=f"{v}/Title", descriptionText=f"{v}/Description",
                              rvButton=f"{v}/RVButton", coinCountText=f"{v}/Count",
                              multipliedCoinCountText=f"{v}/Tripled", coinCardPrefab="Coins/Coin",
                              coinPrefab="Coins/Coin"),
                         comp("CoinInheritCanvas", popup=k, coinReward=f"{k}/Reward", rvButton=f"{k}/RVButton",
                              allotStartCoins=[dict(minSaveCount=lo, maxSaveCount=hi, randomMinCount=a,
                                                    randomMaxCount=b_) for lo, hi, a, b_ in CARRY_OVER_BANDS])],
               children=[offline, booster, tips, vip, carry,
                         obj("DoubleEarnings", comps=[rect((1, 1), (-170, -250), (280, 110)),
                                                      comp("BoostButton", buttonGO=f"{c}/DoubleEarnings/Button")],
                             children=[obj("Button", comps=[rect((0.5, 0.5), (0, 0), (280, 110)),
                                                            comp("Image", sprite="Panel", color="#FF9F1C"),
                                                            comp("Button", onClick=[call(f"{c}/DoubleEarnings",
                                                                                         "BoostButton", "WatchRV")])],
                                           children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (280, 110)),
                                                                         text("收入 ×2", 48)])])]),
                         obj("Timers", comps=[rect((0, 1), (190, -330), (320, 400)),
                                              comp("VerticalLayoutGroup", spacing=10)])])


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
        ]),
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


def main():
    write_assets()
    write_scenes()
    write_items()
    write_characters()
    write_table()
    write_cars()
    write_effects()
    write_boosters()
    for layout in LEVELS:
        write(f"Levels/{layout.name}.json", build_level(layout))


if __name__ == "__main__":
    main()
