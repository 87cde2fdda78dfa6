# Guidance in a level: the first level's tutorial, the worker and station prompts, the trash can and its prompt,
# and the completion prompt. Positions are level coordinates (a level is spawned at the origin).
from builders import *

# The key that marks the tutorial as shown; the step reached is kept under this key + "Step".
TUTORIAL_KEY = "tutorialLevel1Shown"


def bobbing_arrow(name, pos, material="Red"):
    """A downward arrow floating over a spot, with a ring on the floor under it. The arrow itself is the first
    child, which a floor arrow bobs."""
    return obj(name, list(pos), children=[
        obj("Bob", [0, 2.3, 0], children=[
            mesh("Head", "Cone", [0, 0, 0], [0.7, 0.7, 0.7], material, rot=[180, 0, 0]),
            mesh("Shaft", "Cylinder", [0, 0.7, 0], [0.28, 0.4, 0.28], material),
        ]),
        mesh("Ring", "Cylinder", [0, 0.03, 0], [1.6, 0.02, 1.6], material),
    ])


def floor_arrow(pos, reach=None):
    """A tutorial floor arrow. With `reach` (the zone's size) walking into it ends its step; without, it only
    marks the spot and lets the off-screen pointer aim at it, and the step ends by its own condition."""
    a = bobbing_arrow("FloorArrow", pos)
    a["components"] = [comp("TutArrow")] + ([trigger(reach)] if reach else [])
    return a


def hint(name, pos, label, reach=None, arrow=True, label_pos=None):
    children = [floor_arrow((0, 0, 0), reach)] if arrow else []
    children.append(label3d("Label", label, list(label_pos or [0, 3.9 if arrow else 2.6, 0]), 0.55, "#FFE14D"))
    return obj(name, list(pos), children=children)


def banner(text_value, y=260, colour="#000000AA"):
    """An instruction low on the screen, clear of the HUD's columns: the tutorial's `y` 260 above the bottom edge,
    the prompts' above it. It takes no touches, so the joystick works through it."""
    return canvas("Banner", [
        obj("Panel", comps=[rect((0.5, 0), (0, y), (900, 120)),
                            comp("Image", sprite="Panel", color=colour, raycastTarget=False)],
            children=[obj("Text", comps=[rect((0.5, 0.5), (0, 0), (880, 110)), text(text_value, 52, "#FFE14D")])]),
    ], order=3)


# The middle of the start coins: screen-left of the spawn, on the way to the first pad, since the right of a
# portrait screen holds the HUD's buttons.
START_COINS = (-5.0, 0, 2.0)
# Its label lies on the floor in front of the pile (towards the camera), where it covers neither the first pad's
# price behind the pile nor the pile itself.
COINS_LABEL = (-0.9, 0.3, -1.6)


# Where each step leads, in level coordinates (Level 1's layout: the burger cooker on the left, the first table in
# front of it). Step numbers are positions in the list, which the tutorial's conditions are tied to.
def tutorial_steps():
    coins = START_COINS
    burger_pad = (-4.1, 0, 5.9)      # the burger cooker's unlock pad
    table_pad = (-3.5, 0, 0.5)       # the first table's pad, and the table
    drop = (-5.9, 0, 8.5)            # the left truck's drop-off
    raw_tray = (-4.05, 0, 10.2)      # the burger cooker's raw tray
    dish_tray = (-3.5, 0, 5.3)       # by its dish tray, on the side the cook comes from (clear of the machine)
    upgrade_pad = (-4.1, 0, 5.3)     # its upgrade pad
    rel = lambda a, b: (b[0] - a[0], 0, b[2] - a[2])
    return [
        # 0: more than 15 coins in the wallet.
        (coins, [hint("Hint", (0, 0, 0), "捡起金币", label_pos=COINS_LABEL)], "走过去捡起金币"),
        # 1: both pads bought. Child 0 is the first cooker's hint, child 1 the table's: each hides when its pad is
        # bought. The pointer aims at the first one still showing.
        (burger_pad, [hint("CookerHint", (0, 0, 0), "解锁汉堡烤架"),
                      hint("TableHint", rel(burger_pad, table_pad), "解锁餐桌")], "站在地块上解锁烤架和餐桌"),
        # 2: raw food carried.
        (drop, [hint("Hint", (0, 0, 0), "拿起生肉饼")], "从卡车卸货处拿起生肉饼"),
        # 3: a cooker holds food.
        (raw_tray, [hint("Hint", (0, 0, 0), "放到烤架上")], "把生肉饼放到烤架上"),
        # 4: a dish carried.
        (dish_tray, [hint("Hint", (0, 0, 0), "拿起汉堡")], "拿起做好的汉堡"),
        # 5: the table reached.
        (table_pad, [hint("Hint", (0, 0, 0), "送到餐桌", reach=[3.2, 2, 3.2])], "把汉堡送到餐桌"),
        # 6: the table paid.
        (table_pad, [hint("Hint", (0, 0, 0), "等客人吃完付钱", arrow=False)], "等客人吃完付钱"),
        # 7: the coins reached.
        (table_pad, [hint("Hint", (0, 0, 0), "捡起金币", reach=[3.2, 2, 3.2])], "捡起客人留下的金币"),
        # 8: the wallet holds the grill upgrade's price; no pointer, the player earns it anywhere.
        (upgrade_pad, [hint("Hint", (0, 0, 0), "攒钱升级烤架", arrow=False)], "继续做汉堡，攒钱升级烤架"),
        # 9: an upgrade bought.
        (upgrade_pad, [hint("Hint", (0, 0, 0), "升级烤架")], "站在蓝色地块上升级烤架"),
    ]


def tutorial(L, name, active=True):
    """One tutorial: its step objects, each placed where it leads. Both tutorials of the level share the key."""
    t = f"{L}/{name}"
    steps = []
    for i, (pos, hints, instruction) in enumerate(tutorial_steps()):
        steps.append(obj(f"Step{i}", list(pos), active=False, children=hints + [banner(instruction)]))
    return obj(name, active=active, comps=[comp("Tutorial", tutorialGOs=[f"{t}/Step{i}" for i in range(len(steps))],
                                                playerPref=TUTORIAL_KEY)], children=steps)


def tutorial_objects(L):
    """The onboarding experiment's tutorial runs; the older one stays in the level for the switch to turn off."""
    return [
        obj("TutorialABTestEnabler", comps=[comp("TutorialABTestEnabler", defaultTutorial=f"{L}/TutorialDefault",
                                                 abTestTutorial=f"{L}/Tutorial")]),
        tutorial(L, "Tutorial", active=False),
        tutorial(L, "TutorialDefault"),
    ]


def prompt_marker(name, pos, label, material="Red", label_comps=None, say=None):
    """A prompt's world marker: a red arrow over the spot and its text; with `say`, also a line on the screen, which
    shows while the marker does, wherever the spot is."""
    m = bobbing_arrow(name, pos, material)
    if say:
        m["children"].append(banner(say, 400, "#B03020DD"))
    label = label3d("Label", label, [0, 3.9, 0], 0.5, "#FFFFFF")
    if label_comps:
        label["components"] = label_comps + label["components"]
    m["children"].append(label)
    return m


def prompts(L, unloader_pad, waiter_pad, can_pos):
    """The hire prompts, the station prompt, the trash prompt and the completion prompt of a level. Each prompt's
    component sits on a holder that stays active; its marker is the child it shows and hides."""
    g = f"{L}/Guidance"

    def holder(name, type_, marker, **fields):
        p = f"{g}/{name}"
        return obj(name, comps=[comp(type_, visualRoot=f"{p}/Marker", indicator=f"{p}/Marker", **fields)],
                   children=[marker])

    return obj("Guidance", children=[
        holder("UnloaderPrompt", "UnloaderHelper", prompt_marker("Marker", unloader_pad, "雇佣搬运工",
                                                                  say="雇佣搬运工：他会帮你从卡车搬货")),
        holder("WaiterPrompt", "WaiterHelper", prompt_marker("Marker", waiter_pad, "雇佣服务员",
                                                              say="雇佣服务员：他会帮你上菜")),
        # The station prompt moves its marker to the pad it points at and writes its text into the label.
        holder("CookerPrompt", "CookerHelper", prompt_marker("Marker", (0, 0, 0), "", label_comps=[comp("TextLabel")],
                                                             say="客人点了新菜：跟着箭头解锁烹饪机")),
        holder("TrashPrompt", "TrashHelper", prompt_marker("Marker", can_pos, "拿满了！扔进垃圾桶",
                                                            say="没人要这些：扔进垃圾桶")),
        holder("CompletePrompt", "CompleteHelper",
               obj("Marker", children=[prompt_marker("Arrow", (0, 0, 0), "完成餐厅！", "Gold", say="钱够了：去完成餐厅！"),
                                       label3d("HelpText", "站在金色地块上完成关卡", [0, 4.6, 0], 0.45, "#FFE14D")]),
               helpTextGO=f"{g}/CompletePrompt/Marker/HelpText"),
    ], position=[0, 0, 0])


def garbage_can(pos):
    """The can: standing in its zone throws the carried items away, top first."""
    return obj("GarbageCan", list(pos), [comp("GarbageCan"), trigger([1.6, 2, 1.6])], children=[
        mesh("Bin", "Cylinder", [0, 0.45, 0], [0.8, 0.45, 0.8], "Steel", True),
        mesh("Lid", "Cylinder", [0, 0.93, 0], [0.9, 0.04, 0.9], "PadGreen"),
        label3d("Sign", "🗑", [0, 1.6, 0], 0.6),
    ])
