# The level generator's templates: level rooms, one cooker station per food, drink machines and table groups.
#
# Levels past the authored ones are put together at run time from these pieces (world/LevelGenerator). Each piece
# is made by the builders of the authored levels, so a generated restaurant looks and plays like an authored one.
# Pieces that only exist inside `build_level` (the room, the truck bay) are taken from a level it builds, and the
# paths their references carry are moved to where the piece now lives.
import copy

from builders import *
from items import FOODS
from levels import LevelSpec, build_level, cooker_variant, drink_variant
from pads import unlock_pad, upgrade_station

# The cooker body of each food's station; every cooking food of the catalogue gets one.
COOKER_BODIES = {"Burger": "Grill", "Fries": "Fryer", "Pizza": "Oven", "Hotdog": "Steamer"}
DRINKS = [food for food, spec in FOODS.items() if spec[7]]
COOKERS = [food for food, spec in FOODS.items() if not spec[7]]

DINING_MATS = ["FloorCream", "FloorMint", "FloorRose", "FloorSky", "FloorSand"]
KITCHEN_MATS = ["KitchenFloor", "KitchenSlate", "KitchenTerracotta"]

# Where a station's pieces stand, relative to its spawn point. A template's rotation is its own wherever it lands,
# so the truck comes in through the back wall. Its drop-off stands where an authored level's does, beside the raw
# tray on the cooker's outer side: every load is a few steps with nothing in the way, where a drop-off across the
# machine sent the cook round the whole cooker (or into the narrow gap behind it) with each armful. Level with the
# machine's middle rather than its back end, it keeps clear of the garbage can in the kitchen's corner.
DROP_OFF = (3.3, 0, -1.0)
TRUCK_BAY = (3.3, 0, 3.0)

# Table groups: (name, table positions in the dining room, unlock prices). The first table is bought with the start
# coins together with the first cooker (10), so it costs less than the start pile's remaining 10.
TABLE_GROUPS = [
    ("TablesRows", [(-3.5, 0.5), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (-3.5, -7.0), (3.0, -7.0)],
     [8, 20, 40, 60, 90, 120]),
    ("TablesZigzag", [(-3.5, 0.5), (0, -1.6), (3.0, 0.5), (-3.5, -3.5), (3.0, -3.5), (0, -5.2), (-3.5, -7.0)],
     [8, 25, 45, 70, 100, 130, 160]),
    ("TablesHall", [(3.0, 0.5), (-3.5, 0.5), (0, -1.6), (3.0, -3.5), (-3.5, -3.5), (0, -5.2), (3.0, -7.0),
                    (-3.5, -7.0)],
     [8, 30, 50, 80, 110, 140, 170, 200]),
]

# Level rooms: (name, cooker spawn points in draw order, table groups, completion price, floor, tuning by open
# tables). The first spawn point holds the cooker the level starts with.
ROOMS = [
    ("GenLevelA", [(-4.0, 0, 9.5), (2.6, 0, 9.5)], ["TablesRows", "TablesZigzag", "TablesHall"], 400,
     "FloorSky", [1, 2, 3, 3], [1, 2, 3, 3]),
    ("GenLevelB", [(2.6, 0, 9.5), (-4.0, 0, 9.5)], ["TablesZigzag", "TablesHall"], 450,
     "FloorSand", [1, 2, 3, 4], [1, 2, 3, 4]),
]
DRINK_SPAWN = (6.0, 0, 3.5)


def rebase(node, old, new):
    """Moves every reference path under `old` to `new`, in place."""
    if isinstance(node, dict):
        for k, v in node.items():
            node[k] = rebase(v, old, new)
    elif isinstance(node, list):
        for i, v in enumerate(node):
            node[i] = rebase(v, old, new)
    elif isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + node[len(old):]
    return node


def child(o, name):
    return next(c for c in o.get("children", []) if c.get("name") == name)


def drop_children(o, names):
    o["children"] = [c for c in o.get("children", []) if c.get("name") not in names]


def fields_of(o, type_):
    return next(c for c in o["components"] if c["type"] == type_).setdefault("fields", {})


def donor(name, food):
    """An authored-style level with one station of `food` and one table, to take shared pieces from."""
    raw = FOODS[food][4]
    return build_level(LevelSpec(name, [(food, raw, COOKER_BODIES[food])], DRINKS[0], [(0, 0)], [1], 100, 20,
                                 "FloorCream", [1], [1]))["root"]


# ---------------------------------------------------------------- stations

def cooker_station(food):
    """The unlock pad of one food's cooker, its three levels, and the truck that delivers its raw goods."""
    T = f"{food}Station"
    raw = FOODS[food][4]
    up = f"{food}Upgrade"
    variants = [cooker_variant(f"{T}/{up}", f"{food}Cooker" + ("" if lv == 0 else str(lv + 1)), lv, food, raw,
                               COOKER_BODIES[food], 1) for lv in range(3)]
    station = upgrade_station(T, up, variants, (1.5, 0, -4.2), "升级")

    d = donor("Donor", food)
    bay = copy.deepcopy(child(d, "TruckBay1"))
    drop = copy.deepcopy(child(child(d, "Kitchen"), "TruckBay1Drop"))
    # Save keys use the truck's name, and a level holds several stations' trucks.
    truck = child(bay, "Truck1")
    truck["name"] = f"{food}Truck"
    for o in (bay, drop):
        rebase(o, "Donor/TruckBay1/Truck1", f"{T}/TruckBay/{food}Truck")
        rebase(o, "Donor/TruckBay1", f"{T}/TruckBay")
        rebase(o, "Donor/Kitchen/TruckBay1Drop", f"{T}/Drop")
    bay.update(name="TruckBay", position=list(TRUCK_BAY), rotation=[0, 0, 0])
    drop.update(name="Drop", position=list(DROP_OFF))

    root = unlock_pad("Gen", T, [0, 0, 0], station, pad_offset=(1.5, 0, -3.6), title="解锁", extra=(bay, drop))
    return {"root": rebase(root, f"Gen/{T}", T)}


def drink_station(drink):
    T = f"{drink}Station"
    variants = [drink_variant(f"{T}/DrinkUpgrade", f"{drink}Machine" + ("" if lv == 0 else str(lv + 1)), lv, drink)
                for lv in range(3)]
    station = upgrade_station(T, "DrinkUpgrade", variants, (-2.2, 0, 0), "升级")
    root = unlock_pad("Gen", T, [0, 0, 0], station, pad_offset=(-2.2, 0, -1.5), title="解锁")
    return {"root": rebase(root, f"Gen/{T}", T)}


def table_group(name, positions, costs):
    """Each child is one table's pad; the generator links the pads to the room's progression."""
    tables = [unlock_pad(name, f"Table{i + 1}Unlock", [x, 0, z], {"template": "Dining/Table", "name": f"Table{i + 1}"},
                         cost=cost, title="解锁") for i, ((x, z), cost) in enumerate(zip(positions, costs))]
    return {"root": obj(name, children=tables)}


# ---------------------------------------------------------------- rooms

def room(name, cooker_spawns, groups, complete_cost, floor, max_orders, max_customers):
    """An authored-style level without its cookers, drink machine and tables, which the generator places; what
    is left of its progression (hire pads, the drive-through) opens once the first cooker and table are bought."""
    L = name
    root = build_level(LevelSpec(L, [(COOKERS[0], FOODS[COOKERS[0]][4], COOKER_BODIES[COOKERS[0]])], DRINKS[0],
                                 [(0, 0)], [1], complete_cost, 20, floor, max_orders, max_customers))["root"]
    drop_children(root, {"TruckBay1"})
    drop_children(child(root, "Kitchen"), {"TruckBay1Drop"})
    prog = child(root, "Progression")
    gone = {f"{COOKERS[0]}Unlock", "DrinkUnlock", "Table1Unlock"}
    drop_children(prog, gone)
    group = fields_of(prog, "UpgradeGroup")
    group["upgradeGOs"] = [p for p in group["upgradeGOs"] if p.rsplit("/", 1)[-1] not in gone]
    # Authored hidden: the start group shows it once the first cooker and table are bought.
    prog["active"] = False
    # The level ends through the drive-through: buying it, the last of the progression, opens the completion pad.
    drive_thru = child(child(prog, "DriveThruUnlock"), "DriveThru")
    drive_thru["components"].append(comp("UnlockEnabler", unlockArea=f"{L}/CompleteArea/Doorway/CompletePad"))

    level = fields_of(root, "Level")
    level.update(tables=[], cookerParents=[], drinkMachinesParents=[], trucks=[], generatedLevel=True)
    start = f"{L}/StartProgression"
    root["components"].append(comp(
        "LevelTemplate", tableGroups=[f"Generator/{g}" for g in groups],
        kitchenFloorMRs=[f"{L}/Floor/KitchenTiles"], diningFloorMRs=[f"{L}/Floor/Tiles"],
        tableSpawnPos=f"{L}/TableSpawn", drinkSpawnPos=f"{L}/DrinkSpawn",
        cookerSpawnPos=[f"{L}/CookerSpawn{i}" for i in range(len(cooker_spawns))],
        startArea=f"{L}/StartArea", unlockArea=f"{L}/Progression", tableUpgradeGroup=f"{L}/TableProgression",
        startUpgradeGroup=start, startCookerUpgradeEnabler=f"{start}/CookerUpgrades"))
    root["children"] += [
        obj("StartArea"),
        *[obj(f"CookerSpawn{i}", list(p)) for i, p in enumerate(cooker_spawns)],
        obj("DrinkSpawn", list(DRINK_SPAWN)),
        obj("TableSpawn", [0, 0, 0]),
        # Advanced by the first cooker's and the first table's pads: the first opens the cooker's upgrades, the
        # second the rest of the restaurant.
        obj("StartProgression", comps=[comp("UpgradeGroup", upgradeGOs=[f"{start}/Waiting", f"{start}/CookerUpgrades",
                                                                        f"{L}/Progression"])], children=[
            obj("Waiting"),
            obj("CookerUpgrades", active=False, comps=[comp("UpgradeEnabler")]),
        ]),
        # The generator lists the further tables here; each bought table shows the next.
        obj("TableProgression", comps=[comp("UpgradeGroup")]),
    ]
    return {"root": root}


def generator_component():
    """The scene's LevelGenerator and what it draws from."""
    return comp("LevelGenerator", levelTemplates=[f"Levels/{r[0]}" for r in ROOMS], kitchenMats=KITCHEN_MATS,
                diningMats=DINING_MATS, cookerPrefabs=[f"Generator/{f}Station" for f in COOKERS],
                drinkPrefabs=[f"Generator/{d}Station" for d in DRINKS])


def write_generator():
    for food in COOKERS:
        write(f"Generator/{food}Station.json", cooker_station(food))
    for drink in DRINKS:
        write(f"Generator/{drink}Station.json", drink_station(drink))
    for g in TABLE_GROUPS:
        write(f"Generator/{g[0]}.json", table_group(*g))
    for r in ROOMS:
        write(f"Levels/{r[0]}.json", room(*r))
