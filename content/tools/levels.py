# The table template, cooker and drink-machine variants, and the authored levels.
from builders import *
from items import *
from pads import *
from variety import pests, standing_pads, vip_area
from guidance import START_COINS, garbage_can, prompts, tutorial_objects


# ---------------------------------------------------------------- the table template

def blocker(size, solid=None):
    """What keeps everyone out of a station or table: a carved obstacle for the navigation agents and a solid box
    (the same outline unless `solid` gives its own), standing on the floor, for the cook's walker (which slides
    only along static solids)."""
    solid = list(solid or size)
    return [comp("NavMeshObstacle", size=list(size), carve=True),
            comp("BoxCollider", size=solid, center=[0, solid[1] / 2, 0])]


def solid(m):
    """A mesh that the cook's walker cannot pass: a collider of the mesh's own box (scaled with it)."""
    m["components"].append(comp("BoxCollider", size=[1, 1, 1]))
    return m

def write_table():
    rows = []
    for i in range(3):
        rows.append(obj(f"Row{i}", comps=[comp("RectTransform", sizeDelta=[220, 70],
                                                anchoredPosition=[0, 80 - 75 * i])], children=[
            obj("Icon", comps=[comp("RectTransform", sizeDelta=[60, 60], anchoredPosition=[-50, 0]),
                               comp("Image", color="#FFFFFF", raycastTarget=False)]),
            obj("Count", comps=[comp("RectTransform", sizeDelta=[100, 60], anchoredPosition=[40, 0]),
                                comp("Text", text="", fontSize=44, color="#3A2A10", alignment="MiddleLeft",
                                     raycastTarget=False)])]))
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
        # What a payment's coins land on: a kinematic body, which the cook's walker passes through (it slides only
        # along static solids; the table's blocker stops him), while falling coins stop on it. It
        # reaches down to the floor, so a coin dropped from high above cannot pass it within one physics step.
        obj("CoinRest", [0, 0.415, 0], [comp("Rigidbody", isKinematic=True, useGravity=False),
                                        comp("BoxCollider", size=[1.0, 0.83, 1.0])]),
        *chairs,
        obj("Dishes", [0, 0.8, 0], [comp("Stack", maxNumItems=20, numHigh=5, numRows=2, numCols=2,
                                         itemWidth=0.45, itemLength=0.45)]),
        obj("Pool", comps=[comp("TablePool", poolType="Sink", itemType="Cooked", stack="Table/Dishes",
                                table="Table"), trigger([3.2, 2, 3.2])]),
        # The cook stops a little inside the top's rim: near enough to touch a pile of coins in its middle.
        obj("Blocker", comps=blocker([1.4, 1, 1.4], solid=[1.0, 1, 1.0])),
        obj("Order", [0, 2.6, 0], [comp("RectTransform", sizeDelta=[240, 240]),
                                   comp("Canvas", renderMode="WorldSpace"),
                                   comp("Image", color="#FFFFFF99", raycastTarget=False)],
            children=rows, scale=[0.006, 0.006, 0.006], rotation=[40, 30, 0]),
    ])})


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
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", numCols=2, numRows=2,
                                                      numHigh=-(-raw_max[-1] // 4), itemWidth=0.5,
                                                      itemLength=0.5, itemHeight=FOODS[food][6] + 0.02)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.2, 0.06, 1.2], "RawTray")]),
        # The dish tray just past the end of the run-out, where the dishes drop off the belt; clear of the machine's
        # carved outline so a cook can stand on its middle.
        obj("Cooked", [0, 0, -4.0], [comp("ItemPool", poolType="Source", itemType="Cooked",
                                          stack=f"{v}/Cooked/Stack"), trigger([1.4, 2, 1.4])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", numCols=2, numRows=2,
                                                      numHigh=-(-cooked_max[-1] // 4), itemWidth=0.55,
                                                      itemLength=0.55, itemHeight=FOODS[food][3] + 0.02)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.2, 0.06, 1.2], "DishTray")]),
        obj("WaiterTarget", [0, 0, -4.1]),
        obj("UnloaderTarget", [side * 1.45, 0, 0.3]),
        obj("Blocker", [0, 0, belt_mid + 0.05], blocker([1.4 * big, 1.2, belt_len + 0.4])),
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
            # Room for the top level's eight, in four short columns rather than one tall one.
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", maxNumItems=8, numCols=2, numRows=2, numHigh=2,
                                                      itemWidth=0.45, itemLength=0.45,
                                                      itemHeight=FOODS[drink][3] + 0.02)]),
                      mesh("Tray", "Box", [0, 0.03, 0], [1.0, 0.06, 1.0], "DishTray")]),
        obj("WaiterTarget", [0, 0, -2.1]),
        obj("Blocker", comps=blocker([1.4, 1.2, 1.2])),
    ])


# ---------------------------------------------------------------- a level

CAN_POS = (7.0, 0, 11.0)

class LevelSpec:
    def __init__(self, name, cookers, drink, tables, table_costs, complete_cost, start_coins, floor_color,
                 max_orders, max_customers, variety=False, tutorial=False):
        self.name = name
        self.tutorial = tutorial      # the first level's tutorial
        self.cookers = cookers        # [(food, raw, body material)], at most two
        self.drink = drink
        self.tables = tables          # [(x, z)]
        self.table_costs = table_costs
        self.complete_cost = complete_cost
        self.start_coins = start_coins
        self.floor_color = floor_color
        self.max_orders = max_orders
        self.max_customers = max_customers
        # From the second restaurant on: the VIP bar, mice with the cheese trap, the standing booster pads.
        self.variety = variety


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
        obj("ContinueButton", comps=[r((0.5, 0.5), (0, -640), (480, 160)),
                                     comp("Image", sprite="Panel", color="#3FB55A"),
                                     comp("Button", onClick=[{"target": path, "component": "CompleteLevel",
                                                              "method": "Continue", "argument": 1}])],
            children=[obj("Label", comps=[r((0.5, 0.5), (0, 0), (480, 160)),
                                          comp("Text", text="继续", fontSize=72, color="#FFFFFF", font="UiFontBold",
                                               raycastTarget=False)])]),
        # Three times the gems for a video; shown only while a video is ready.
        obj("RewardButton", comps=[r((0.5, 0.5), (0, -410), (560, 190)),
                                   comp("Image", sprite="Panel", color="#3D7BE0"),
                                   comp("Button", onClick=[{"target": path, "component": "CompleteLevel",
                                                            "method": "RewardedContinue"}])],
            children=[obj("Label", comps=[r((0.5, 0.5), (0, 0), (560, 190)),
                                          comp("Text", text="▶ 💎 ×3", fontSize=72, color="#FFFFFF",
                                               font="UiFontBold", raycastTarget=False)])]),
    ])


def level_canvas(L):
    """The level's number at the top of the screen, in a canvas of the level's own: the level manager writes it
    through the level, which reaches only objects inside its template."""
    return obj("LevelCanvas", comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay",
                                                                  sortingOrder=1, scaleMode="MatchWidthOrHeight",
                                                                  referenceResolution=[1080, 1920])], children=[
        obj("Plate", comps=[comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], sizeDelta=[300, 90],
                                 anchoredPosition=[0, -85]),
                            comp("Image", sprite="Panel", color="#00000055", raycastTarget=False)], children=[
            obj("LevelText", comps=[comp("RectTransform", sizeDelta=[300, 90]),
                                    comp("Text", text="", fontSize=60, color="#FFFFFF", font="UiFontBold",
                                         raycastTarget=False), comp("TextLabel")])])])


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
                    # Low enough to stay inside the cargo box: the load never shows through its roof.
                    obj("Load", [0, 0.35, 0.6], children=[obj("Stack", comps=[
                        comp("Stack", maxNumItems=10, numHigh=3, numRows=2, numCols=2, itemWidth=0.6,
                             itemLength=0.6, itemHeight=FOODS[food][6] + 0.02)])]),
                ])]))
        kitchen_children.append(obj(f"{bay}Drop", [side * 5.9, 0, 8.5], [
            comp("ItemPool", poolType="Source", itemType="Raw", stack=f"{drop}/Stack"), trigger([1.8, 2, 1.8])],
            children=[obj("Stack", [0, 0.1, 0], [comp("Stack", maxNumItems=20, numHigh=5, numRows=2, numCols=2,
                                                      itemWidth=0.5, itemLength=0.5,
                                                      itemHeight=FOODS[food][6] + 0.02)]),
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
    if layout.tutorial:
        # The tutorial's unlock step ends once the first cooker and the first table are bought.
        for pad in (steps[0][1], table_steps[0]):
            pad["components"][0]["fields"]["reportToTutorial"] = True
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
                                                comp("Image", color="#FFFFFF", raycastTarget=False)]),
                             obj("Count", comps=[comp("RectTransform", sizeDelta=[100, 60],
                                                      anchoredPosition=[40, 0]),
                                                 comp("Text", text="", fontSize=44, color="#3A2A10",
                                                      alignment="MiddleLeft", raycastTarget=False)])]) for i in range(4)]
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
        obj("Blocker", comps=blocker([2.6, 1, 0.8])),
        obj("Order", [0, 3.6, 0.3], [comp("RectTransform", sizeDelta=[240, 320]),
                                     comp("Canvas", renderMode="WorldSpace"), comp("Image", color="#FFFFFF99", raycastTarget=False)],
            children=dt_rows, scale=[0.006, 0.006, 0.006], rotation=[40, -60, 0]),
        label3d("Sign", "得来速", [0, 3.0, 0.6], 0.5, "#E2562A"),
        # Cars come from the street in front of the restaurant and leave behind it; they stop halfway, by the
        # window.
        obj("Road", [0, 0, -3.4], [comp("SplinePath", points=[[11, 0, 0], [-11, 0, 0]], mode="Polyline")]),
    ])
    drive_step = unlock_pad(L, "DriveThruUnlock", [-6.0, 0, -3.0], drive_thru, cost=150, group=group, title="解锁")

    # The VIP bar against the left wall: the guest sits on the wall side, the cook serves from the room.
    vip_step = None
    if layout.variety:
        vip_step = unlock_pad(L, "VIPUnlock", list(VIP_SPOT), {"template": "Dining/TableVIP", "name": "TableVIP",
                                                                 "rotation": [0, 90, 0]},
                              cost=VIP_COST, group=group, title="贵宾", pad_offset=(1.0, 0, 0))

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
    if vip_step:
        order.append(vip_step)
    order.append(waiter_step)
    order += rest
    order.append(drive_step)
    group_obj = obj("Progression", comps=[comp("UpgradeGroup", upgradeGOs=[f"{prog}/{o['name']}" for o in order])],
                    children=order)

    # Start coins: a pile that pays for the first cooker and table.
    coins = [obj(f"StartCoin{i}", [(i % 5) * 0.45 - 0.9, 0.05, (i // 5) * 0.45 - 0.675], [
        comp("Coin", value=1, coinGroup=f"{L}/StartCoins"), comp("SphereCollider", isTrigger=True, radius=0.6)],
        children=[mesh("Disc", "Cylinder", [0, 0.03, 0], [0.4, 0.03, 0.4], "Gold")]) for i in range(layout.start_coins)]
    # In view from the spawn point, a short walk away, like the first pad behind it.
    start = obj("StartCoins", list(START_COINS), [comp("CoinGroup", coins=[f"{L}/StartCoins/{c['name']}" for c in coins],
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
                                                           unlockArea=cp, chain=f"{dw}/Chain",
                                                           arrowPos=f"{cp}/ArrowPos")], rotation=[0, 135, 0], children=[
        obj("Doorway", rotation=[0, -135, 0], children=[
            obj("DoorL", [-1.0, 0, 0], children=[solid(mesh("Panel", "Box", [0.5, 1.2, 0], [1.0, 2.4, 0.12], "Door"))]),
            obj("DoorR", [1.0, 0, 0], children=[solid(mesh("Panel", "Box", [-0.5, 1.2, 0], [1.0, 2.4, 0.12],
                                                            "Door"))]),
            # The chain across the closed doors: its links hang on a hinge fixed in the world and held still;
            # opening the doors lets go of the hinge, knocks the links off and removes the bar that blocks the way.
            obj("Chain", [0, 0, 0.15], rotation=[0, 180, 0], comps=[comp("Chain", unlockJoint=f"{dw}/Chain/Links",
                                             unlockColliders=[f"{dw}/Chain/Bar"])], children=[
                obj("Links", [0, 1.3, 0], [comp("Rigidbody", mass=1),
                                           comp("HingeJoint", anchor=[0, 0.3, 0], axis=[1, 0, 0], useLimits=True,
                                                limits={"min": 0, "max": 0}),
                                           comp("BoxCollider", size=[1.8, 0.2, 0.2])],
                    children=[mesh(f"Link{i}", "Box", [0.3 * i - 0.75, 0, 0], [0.26, 0.14, 0.08], "Steel")
                              for i in range(6)] + [mesh("Padlock", "Box", [0, -0.18, 0.02], [0.3, 0.34, 0.12],
                                                         "PadGold")]),
                obj("Bar", [0, 1.0, 0], [comp("BoxCollider", size=[2.0, 2.0, 0.3])]),
            ]),
            label3d("Sign", "完成餐厅", [0, 3.0, 0], 0.6, "#FFE14D"),
            obj("CompletePad", [0, 0, 1.8], [comp("UnlockArea", visualRoot=f"{cp}/Pad", costCanvas=f"{cp}/Pad/Cost",
                                                  unlockedGO=f"{ca}/Complete", cost=layout.complete_cost),
                                             pad_zone(1.0)],
                children=[obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadGold"),
                                               cost_canvas(f"{cp}/Pad", title="完成")]),
                          # Where the completion prompt points: the middle of the pad.
                          obj("ArrowPos")]),
        ]),
        obj("Complete", active=False, comps=[comp("CompleteLevel", levelCompletePopup=f"{ca}/Complete/Popup",
                                                  bgImage=f"{ca}/Complete/Popup/Shade",
                                                  rewardBtn=f"{ca}/Complete/Popup/RewardButton")],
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
        pad_zone(1.0)], children=[
        obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadBlue"),
                             cost_canvas(f"{cu}/Pad", title="厨师")]),
        obj("Desc", [0, 2.2, 0], [comp("TextLabel"), comp("TextLabel3D", text="", fontSize=0.4, color="#FFFFFF",
                                                          faceCamera=True)]),
        *cook_ranks])

    # The tips pad: a video raises every tip for good.
    tp = f"{L}/TipsUpgradable"
    tips_label = cost_canvas(f"{tp}/Pad", title="小费")
    tips_label["components"][2]["fields"]["imgAd"] = f"{tp}/Pad/Cost/Ad"
    tips_label["children"].append(obj("Ad", comps=[rect((0.5, 0.5), (-72, -30), (44, 44)),
                                                   comp("Image", sprite="Panel", color="#3FB55A", raycastTarget=False)]))
    # The bonus the next video gives, on a line of its own above the label: the label's message text belongs to
    # the label, which hides it or writes its own messages there.
    tips_label["children"].append(obj("Desc", comps=[rect((0.5, 0.5), (0, 100), (260, 50)),
                                                     comp("Text", text="", fontSize=34, color="#FFE14D",
                                                          raycastTarget=False)]))
    tips_pad = obj("TipsUpgradable", [6.4, 0, -5.5], [
        comp("TipsUpgradable", costCanvas=f"{tp}/Pad/Cost", descText=f"{tp}/Pad/Cost/Desc",
             thesholdScaler=f"{tp}/Marker", upgradeCounts=10),
        pad_zone(1.0)], children=[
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
        pad_zone(0.9)], children=[
        obj("Pad", children=[pad_visual("Square", [0, 0.02, 0], "PadBlue", 1.6),
                             cost_canvas(f"{bu}/Pad", title="小摊")]),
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
                                                            color="#7A2E00", faceCamera=True)]),
        obj("Blocker", comps=blocker([1.4, 1, 1.0])),
        booth_pad,
    ])

    floor_w, floor_d = 16.0, 24.0
    walls = [
        solid(mesh("BackWall", "Box", [0, 1.5, 12.2], [floor_w, 3, 0.4], "Wall")),
        solid(mesh("LeftWall", "Box", [-8.2, 1.5, 4.0], [0.4, 3, 4], "Wall")),
        solid(mesh("RightWall", "Box", [8.2, 1.5, 4.0], [0.4, 3, 4], "Wall")),
    ]
    # Invisible walls on every open edge, so the cook cannot walk off the floor: both sides, the front but for the
    # doorway of the way out (whose doors stand in it until they open), and the walkway beyond it.
    hw, hd = floor_w / 2, floor_d / 2
    door_x, door_half = -5.5, 1.0
    walkway_x, walkway_half, walkway_end = -5.5, 2.0, -27.0

    def edge(name, x0, x1, z0, z1):
        return obj(name, [(x0 + x1) / 2, 1.5, (z0 + z1) / 2], [comp("BoxCollider", size=[x1 - x0, 3, z1 - z0])])
    edges = obj("Edges", children=[
        edge("Left", -hw - 0.4, -hw, -hd, hd), edge("Right", hw, hw + 0.4, -hd, hd),
        edge("FrontLeft", -hw - 0.4, door_x - door_half, -hd - 0.4, -hd),
        edge("FrontRight", door_x + door_half, hw + 0.4, -hd - 0.4, -hd),
        edge("WalkwayLeft", walkway_x - walkway_half - 0.4, walkway_x - walkway_half, walkway_end, -hd),
        edge("WalkwayRight", walkway_x + walkway_half, walkway_x + walkway_half + 0.4, walkway_end, -hd - 0.4),
        edge("WalkwayEnd", walkway_x - walkway_half - 0.4, walkway_x + walkway_half + 0.4, walkway_end - 0.4,
             walkway_end),
    ])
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
            # Short enough to leave the cook room between its ends and the cookers' run-outs.
            solid(mesh("Counter", "Box", [0, 0.5, 5.2], [2.2, 1.0, 0.6], "Wood")),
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
        tipsUpgradable=f"{L}/TipsUpgradable", levelStars=10, garbageCans=[f"{L}/GarbageCan"],
        levelText=f"{L}/LevelCanvas/Plate/LevelText",
        driveThrus=[f"{prog}/DriveThruUnlock/DriveThru"])
    variety = []
    if layout.variety:
        level_fields.update(vipTable=f"{prog}/VIPUnlock/TableVIP", vipArea=f"{L}/VIPArea")
        variety = [vip_area(L, VIP_SPOT, 90), pests(L, MOUSE_DENS, TRAP_SPOT, TRAP_PAD_SPOT),
                   *standing_pads(L, STANDING_SPOTS)]
    root = obj(L, comps=[comp("Level", **level_fields)], children=[
        obj("Floor", [0, 0, 0], [comp("NavMeshSurface", center=[0, 0, 0], size=[floor_w, floor_d])],
            children=[mesh("Tiles", "Box", [0, -0.05, 0], [floor_w, 0.1, floor_d], layout.floor_color),
                      mesh("KitchenTiles", "Box", [0, -0.04, 8.5], [floor_w, 0.1, 7.0], "KitchenFloor")]),
        *walls, edges, doors_walls, *bays,
        obj("Kitchen", children=kitchen_children),
        group_obj, start, complete, walkway, cook_upgrade, idle_booth, tips_pad,
        # In the kitchen's back corner, off every way between the trucks, the cookers and the tables.
        garbage_can(CAN_POS),
        prompts(L, unloader_pad=(-5.8, 0, 4.5), waiter_pad=(5.8, 0, -2.0), can_pos=CAN_POS),
        *(tutorial_objects(L) if layout.tutorial else []),
        *variety,
        level_canvas(L),
        # Where the first pad (the first cooker's, by the kitchen) and the start coins both show on a portrait
        # screen: the camera sees about ten units across.
        obj("PlayerSpawn", [-2.5, 0, 3.0]),
        obj("CustomerSpawn", [1.5, 0, -10.5]),
        label3d("Entrance", "入口", [1.5, 2.5, -11.5], 0.6),
    ])
    return {"root": root}


# Where a level's variety stands (levels with `variety`): the VIP bar, the mouse dens at the kitchen's back corners
# (position, facing), the trap spot between the cookers and the trap's pad behind them, the standing pads.
VIP_SPOT = (-6.4, 0, 0.9)
VIP_COST = 60
MOUSE_DENS = [((-7.2, 0, 11.3), 0), ((7.2, 0, 11.3), 0)]
TRAP_SPOT = (0, 0, 7.4)
TRAP_PAD_SPOT = (0, 0, 10.3)
STANDING_SPOTS = [(2.5, 0, 4.5), (-6.4, 0, -6.6)]

LEVELS = [
    LevelSpec("Level1", [("Burger", "RawPatty", "Grill"), ("Fries", "Potato", "Fryer")], "Slushie",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0)],
              # Tuned so a first restaurant takes four to seven minutes, with something to buy every minute.
              [8, 8, 25, 38, 50, 65], 150, 24, "FloorCream", [1, 2, 2, 3], [1, 2, 2, 3], tutorial=True),
    # Levels 2 and 3: tuned with the bot for ten to fifteen minutes each; a cheap second table, since one table's
    # single guest earns little, then the completion pad carries most of the length.
    LevelSpec("Level2", [("Pizza", "Dough", "Oven"), ("Burger", "RawPatty", "Grill")], "CoffeeCup",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0), (0, -5.2)],
              [10, 14, 30, 50, 70, 90, 110], 300, 20, "FloorMint", [1, 2, 3, 3], [1, 2, 3, 3], variety=True),
    LevelSpec("Level3", [("Hotdog", "RawSausage", "Steamer"), ("Pizza", "Dough", "Oven")], "Slushie",
              [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0), (0, -1.6),
               (0, -5.2)],
              [10, 14, 30, 45, 60, 75, 95, 115], 350, 20, "FloorRose", [1, 2, 3, 4], [1, 2, 3, 4], variety=True),
]
