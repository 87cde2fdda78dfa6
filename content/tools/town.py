# The town between levels: one restaurant site per level, decoration tasks bought with stars, the build and task
# panels, the town camera and the cook who walks into the next restaurant.
from builders import *
from interface import persistent_managers
from sounds import reward_animator, settings, sound_manager
from items import cook_body_components, cook_body_fields, cook_model

# Colours of the town only; they load beside the shared materials.
TOWN_MATERIALS = {
    "TownGrass": "#8CCF6A", "TownStreet": "#8E8E96", "TownPath": "#D9C7A3", "TownBrick": "#C8553D",
    "TownCream": "#F6E7C8", "TownTeal": "#2A9D8F", "TownNavy": "#264653", "TownYellow": "#F4C542",
    "TownPink": "#F28DB2", "TownLilac": "#B497D6", "TownGlass": "#A8DAF0", "TownRoofGrey": "#5C6670",
    "TownLeaf": "#3E9B4F", "TownLeafDark": "#2D7A3E", "TownTrunk": "#7A5230", "TownWater": "#4FB3E8",
    "TownStone": "#BFC3C7", "TownOrange": "#F08A24", "TownMint": "#9EE0C8", "TownSand": "#EAD9A8",
}


def write_town_assets():
    write("assets/TownMaterials.json", {"assets": [
        {"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in sorted(TOWN_MATERIALS.items())]})


def m(name, shape, pos, scale, mat, rot=None):
    return mesh(name, shape, pos, scale, mat, shadow=True, rot=rot)


def grow(duration=0.6, delay=0.0):
    """The scale-in every piece the town reveals carries: hidden until its site shows it, then grown to its authored
    scale (the town starts it; hideOnAwake keeps a piece at nothing until then)."""
    return comp("ScaleIn", delay=delay, duration=duration, hideOnAwake=True)


# ---------------------------------------------------------------- restaurant looks (door on local -z)

def look_diner(c):
    """A flat-roofed diner: brick walls, striped awning, big windows."""
    wall, roof, trim = c
    return [m("Walls", "Box", [0, 1.5, 0], [6, 3, 5], wall), m("Roof", "Box", [0, 3.15, 0], [6.4, 0.3, 5.4], roof),
            m("Awning", "Box", [0, 2.5, -2.9], [5.2, 0.15, 1.0], trim, rot=[15, 0, 0]),
            m("WindowL", "Box", [-1.9, 1.5, -2.52], [1.4, 1.1, 0.05], "TownGlass"),
            m("WindowR", "Box", [1.9, 1.5, -2.52], [1.4, 1.1, 0.05], "TownGlass"),
            m("Chimney", "Box", [2.0, 3.8, 1.2], [0.6, 1.0, 0.6], roof)]


def look_cottage(c):
    """A cottage under a tall pointed roof, with a round window."""
    wall, roof, trim = c
    return [m("Walls", "Box", [0, 1.3, 0], [5, 2.6, 4.6], wall), m("Roof", "Cone", [0, 3.8, 0], [6.6, 2.6, 6.2], roof),
            m("RoundWindow", "Cylinder", [0, 2.1, -2.32], [0.9, 0.03, 0.9], "TownGlass", rot=[90, 0, 0]),
            m("Step", "Box", [0, 0.08, -2.9], [2.0, 0.16, 0.8], trim),
            m("FlowerBox", "Box", [-1.7, 0.9, -2.4], [1.0, 0.3, 0.3], trim)]


def look_tower(c):
    """A round tower restaurant with a dome and a sign mast: nothing else in town is round and tall."""
    wall, roof, trim = c
    return [m("Drum", "Cylinder", [0, 2.0, 0], [5.0, 2.0, 5.0], wall),
            m("Band", "Cylinder", [0, 3.0, 0], [5.2, 0.15, 5.2], trim),
            m("Dome", "Sphere", [0, 4.0, 0], [5.0, 3.0, 5.0], roof),
            m("Mast", "Cylinder", [0, 6.0, 0], [0.15, 1.2, 0.15], "Steel"),
            m("Ball", "Sphere", [0, 7.3, 0], [0.6, 0.6, 0.6], trim),
            m("Window", "Box", [0, 2.2, -2.45], [2.6, 0.9, 0.1], "TownGlass")]


LOOKS = [("Diner", look_diner), ("Cottage", look_cottage), ("Tower", look_tower)]
# Per site: the three palettes (wall, roof, trim) its looks are built in, so neighbours never look alike.
PALETTES = [
    [("TownBrick", "TownNavy", "Red"), ("TownCream", "TownBrick", "TownLeaf"), ("White", "TownTeal", "TownYellow")],
    [("TownCream", "Red", "TownYellow"), ("TownYellow", "TownRoofGrey", "TownOrange"), ("TownPink", "White", "TownNavy")],
    [("TownTeal", "TownNavy", "White"), ("White", "TownLilac", "TownPink"), ("TownOrange", "TownBrick", "TownYellow")],
    [("TownLilac", "TownRoofGrey", "TownYellow"), ("TownMint", "TownTeal", "White"), ("TownCream", "TownNavy", "Red")],
]
# Gems per look: the first is free (closing the popup builds it), the others are the player's treat.
LOOK_COSTS = [0, 0, 20]

# Restaurant sites: (x, z, yaw). The row north of the high street faces south (its doors on -z), the south row is
# turned round; site 0 is the first restaurant, standing from the start.
RESTAURANT_SITES = [(x, 9.0, 0) for x in (-24.0, -12.0, 0.0, 12.0, 24.0)] + \
                   [(x, -9.0, 180) for x in (-24.0, -12.0, 0.0, 12.0, 24.0)]


def door(path, colour):
    """A door hung on its left edge: kinematic until its building stands, then free to swing on its hinge when the
    cook walks through."""
    return obj("Door", [-0.7, 0, -2.56], [
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=2, angularDrag=4),
        comp("BoxCollider", center=[0.7, 1.0, 0], size=[1.4, 2.0, 0.1]),
        comp("HingeJoint", anchor=[0, 0, 0], axis=[0, 1, 0], useLimits=True, limits={"min": -110, "max": 110}),
    ], children=[m("Leaf", "Box", [0.7, 1.0, 0], [1.4, 2.0, 0.08], colour),
                 m("Knob", "Sphere", [1.2, 1.0, -0.06], [0.12, 0.12, 0.12], "Gold")], tag="Door")


def restaurant_option(site_path, k, v, name, build, palette, cost):
    p = f"{site_path}/{name}"
    # The building grows in; the entry, the doors' spot and the spawn stay where they are meanwhile, so the cook is
    # placed right even while the building is still small.
    return obj(name, comps=[comp("BuildOption", cost=cost),
                            comp("IslandRestaurant", doorsDestination=f"{p}/Doors", levelEntry=f"{p}/Entry",
                                 playerSpawn=f"{p}/Spawn")], children=[
        obj("Building", comps=[grow()], children=[
            *build(palette), door(p, "Door"),
            label3d("Sign", f"第{k + 1}关", [0, 5.2 if name != "Tower" else 8.3, 0], 0.9, "#FFFFFF")]),
        # The zone at the doorway: the cook walking through it enters the restaurant.
        obj("Entry", [0, 0, -2.2], [comp("LevelEntry", islandRestaurant=p), trigger((1.6, 2, 1.2))]),
        obj("Doors", [0, 0, -1.2]),
        obj("Spawn", [0, 0, -4.6]),
    ])


def restaurant_site(k):
    x, z, yaw = RESTAURANT_SITES[k]
    path = f"Town/Restaurants/Restaurant{k}"
    palette = PALETTES[k % len(PALETTES)]
    options = [restaurant_option(path, k, v, name, build, palette[v], LOOK_COSTS[v])
               for v, (name, build) in enumerate(LOOKS)]
    # The path from the doors to the high street, grown in when the site is offered.
    road = obj("Road", [0, 0.02, -5.0], [grow(0.5)], children=[m("Paving", "Box", [0, 0, 0], [2.0, 0.04, 5.0],
                                                                  "TownPath")])
    fields = dict(description=f"Restaurant for level {k + 1}", cnDescription=f"第{k + 1}关的餐厅", cost=0,
                  roads=[f"{path}/Road"])
    if k == 0:
        # Level 1 is played before the town ever opens: its restaurant is there from the start.
        fields.update(startBuilt=True, startBuiltIndex=0)
    return obj(f"Restaurant{k}", [x, 0, z], [comp("BuildGroup", **fields)], children=[*options, road],
               rotation=[0, yaw, 0])


# ---------------------------------------------------------------- decorations (tasks)

def tree(name, pos, s=1.0, leaf="TownLeaf"):
    x, z = pos
    return obj(name, [x, 0, z], children=[m("Trunk", "Cylinder", [0, 0.6 * s, 0], [0.3 * s, 0.6 * s, 0.3 * s], "TownTrunk"),
                                          m("Crown", "Sphere", [0, 1.7 * s, 0], [1.6 * s, 1.6 * s, 1.6 * s], leaf)])


def pine(name, pos, s=1.0):
    x, z = pos
    return obj(name, [x, 0, z], children=[m("Trunk", "Cylinder", [0, 0.4 * s, 0], [0.3 * s, 0.4 * s, 0.3 * s], "TownTrunk"),
                                          m("Crown", "Cone", [0, 1.9 * s, 0], [1.6 * s, 2.4 * s, 1.6 * s], "TownLeafDark")])


def fountain(stone, water):
    return [m("Basin", "Cylinder", [0, 0.3, 0], [4.0, 0.3, 4.0], stone),
            m("Water", "Cylinder", [0, 0.58, 0], [3.5, 0.03, 3.5], water),
            m("Column", "Cylinder", [0, 1.2, 0], [0.5, 0.9, 0.5], stone),
            m("Bowl", "Cylinder", [0, 2.1, 0], [1.6, 0.12, 1.6], stone),
            m("Spout", "Sphere", [0, 2.5, 0], [0.6, 0.8, 0.6], water)]


def bench(name, pos, yaw=0, colour="Wood"):
    x, z = pos
    return obj(name, [x, 0, z], rotation=[0, yaw, 0], children=[
        m("Seat", "Box", [0, 0.45, 0], [1.6, 0.1, 0.5], colour), m("Back", "Box", [0, 0.8, 0.22], [1.6, 0.5, 0.08], colour),
        m("LegL", "Box", [-0.65, 0.22, 0], [0.1, 0.45, 0.45], "ShirtBlack"),
        m("LegR", "Box", [0.65, 0.22, 0], [0.1, 0.45, 0.45], "ShirtBlack")])


def lamp(name, pos, glass="TownYellow"):
    x, z = pos
    return obj(name, [x, 0, z], children=[m("Pole", "Cylinder", [0, 1.5, 0], [0.15, 1.5, 0.15], "TownNavy"),
                                          m("Light", "Sphere", [0, 3.1, 0], [0.5, 0.5, 0.5], glass)])


def flowers(name, pos, colours):
    x, z = pos
    return obj(name, [x, 0, z], children=[m("Bed", "Box", [0, 0.2, 0], [3.0, 0.4, 1.2], "TownTrunk")] + [
        m(f"Bloom{i}", "Sphere", [-1.1 + 0.55 * i, 0.5, 0.2 * (-1) ** i], [0.4, 0.4, 0.4], colours[i % len(colours)])
        for i in range(5)])


def street(name, length, mat="TownStreet"):
    return [m(name, "Box", [0, 0.02, 0], [3.0, 0.04, length], mat),
            m(name + "Line", "Box", [0, 0.05, 0], [0.15, 0.02, length * 0.9], "White")]


def task_options(site_path, variants):
    """A task's looks: (name, gem cost, children)."""
    return [obj(n, comps=[comp("BuildOption", cost=cost), grow(0.7)], children=kids) for n, cost, kids in variants]


# (name, description, cnDescription, stars, unlockLevel, (x, z), looks)
def tasks():
    return [
        ("Fountain", "Build the fountain", "在广场建一座喷泉", 1, 0, (0, 22), [
            ("Stone", 0, fountain("TownStone", "TownWater")), ("Golden", 25, fountain("Gold", "TownMint"))]),
        ("TreesWest", "Plant trees by the west gate", "在西门种一排树", 1, 0, (-34, 0), [
            ("Oaks", 0, [tree(f"Oak{i}", (0, -8 + 4 * i)) for i in range(5)]),
            ("Pines", 15, [pine(f"Pine{i}", (0, -8 + 4 * i), 1.2) for i in range(5)])]),
        ("StreetLamps", "Put up street lamps", "沿着大街装路灯", 1, 1, (0, 0), [
            ("Yellow", 0, [lamp(f"Lamp{i}", (-30 + 12 * i, 2.2)) for i in range(6)]),
            ("Pink", 15, [lamp(f"Lamp{i}", (-30 + 12 * i, 2.2), "TownPink") for i in range(6)])]),
        ("Park", "Lay out the park", "修建小公园", 2, 1, (-16, -24), [
            ("Meadow", 0, [m("Lawn", "Box", [0, 0.03, 0], [12, 0.06, 8], "TownGrass"),
                           tree("TreeA", (-4, -2)), tree("TreeB", (4, 2), 1.2), tree("TreeC", (3, -2.5), 0.8),
                           bench("BenchA", (0, 1.5)), bench("BenchB", (-3, 2.5), 180)]),
            ("Garden", 20, [m("Lawn", "Box", [0, 0.03, 0], [12, 0.06, 8], "TownMint"),
                            pine("PineA", (-4, -2)), pine("PineB", (4, 2), 1.3),
                            flowers("Beds", (0, -2), ["TownPink", "TownYellow", "Red"]),
                            bench("Bench", (0, 2), 180, "TownTeal")])]),
        ("RoadNorth", "Pave the road to the square", "铺一条通往广场的路", 1, 2, (0, 15.5), [
            ("Asphalt", 0, street("Lane", 9)), ("Cobbles", 10, street("Lane", 9, "TownStone"))]),
        ("FlowerBeds", "Plant flower beds", "在大街两边种花", 2, 2, (0, 0), [
            ("Spring", 0, [flowers(f"Bed{i}", (-18 + 12 * i, -2.4), ["TownPink", "TownYellow", "White"])
                           for i in range(4)]),
            ("Sunset", 15, [flowers(f"Bed{i}", (-18 + 12 * i, -2.4), ["Red", "TownOrange", "TownLilac"])
                            for i in range(4)])]),
        ("Playground", "Build a playground", "建一个游乐场", 2, 3, (16, -24), [
            ("Slide", 0, [m("Sand", "Box", [0, 0.03, 0], [9, 0.06, 7], "TownSand"),
                          m("Ladder", "Box", [-1.5, 1.2, 0], [0.4, 2.4, 1.0], "Red"),
                          m("Chute", "Box", [0.2, 1.2, 0], [3.4, 0.15, 1.0], "TownYellow", rot=[0, 0, -35]),
                          m("SwingBar", "Box", [2.5, 2.2, 2.0], [3.0, 0.15, 0.15], "TownNavy"),
                          m("SwingSeat", "Box", [2.5, 0.8, 2.0], [0.8, 0.1, 0.4], "TownTeal")]),
             ("Castle", 25, [m("Sand", "Box", [0, 0.03, 0], [9, 0.06, 7], "TownSand"),
                             m("Keep", "Box", [0, 1.2, 0], [3, 2.4, 3], "TownLilac"),
                             m("Spire", "Cone", [0, 3.2, 0], [2.2, 1.6, 2.2], "TownPink"),
                             m("Slide", "Box", [2.2, 0.8, 0], [2.6, 0.15, 1.0], "TownYellow", rot=[0, 0, -30])])]),
        ("Statue", "Raise a statue of the chef", "为大厨立一座雕像", 2, 3, (-8, 22), [
            ("Bronze", 0, [m("Plinth", "Box", [0, 0.6, 0], [1.6, 1.2, 1.6], "TownStone"),
                           m("Body", "Capsule", [0, 1.9, 0], [0.7, 0.8, 0.6], "TownTrunk"),
                           m("Head", "Sphere", [0, 2.9, 0], [0.6, 0.6, 0.6], "TownTrunk"),
                           m("Hat", "Cylinder", [0, 3.35, 0], [0.5, 0.3, 0.5], "TownTrunk")]),
             ("Marble", 20, [m("Plinth", "Box", [0, 0.6, 0], [1.6, 1.2, 1.6], "TownNavy"),
                             m("Body", "Capsule", [0, 1.9, 0], [0.7, 0.8, 0.6], "White"),
                             m("Head", "Sphere", [0, 2.9, 0], [0.6, 0.6, 0.6], "White"),
                             m("Hat", "Cylinder", [0, 3.35, 0], [0.5, 0.3, 0.5], "White")])]),
        ("Pond", "Dig a duck pond", "挖一个鸭子池塘", 3, 4, (30, 22), [
            ("Ducks", 0, [m("Water", "Cylinder", [0, 0.04, 0], [7, 0.04, 5], "TownWater"),
                          m("Rim", "Cylinder", [0, 0.02, 0], [7.6, 0.03, 5.6], "TownSand"),
                          m("Duck", "Sphere", [1, 0.3, 0.5], [0.5, 0.4, 0.7], "TownYellow"),
                          m("Duck2", "Sphere", [-1.5, 0.3, -0.8], [0.5, 0.4, 0.7], "White")]),
             ("Lilies", 15, [m("Water", "Cylinder", [0, 0.04, 0], [7, 0.04, 5], "TownTeal"),
                             m("Rim", "Cylinder", [0, 0.02, 0], [7.6, 0.03, 5.6], "TownStone")] +
              [m(f"Pad{i}", "Cylinder", [-2 + 1.3 * i, 0.1, (-1) ** i * 0.8], [0.8, 0.02, 0.8], "TownLeaf")
               for i in range(4)])]),
        ("Windmill", "Build a windmill", "在山坡上建风车", 3, 4, (-30, 22), [
            ("Classic", 0, [m("Tower", "Cone", [0, 2.5, 0], [3, 5, 3], "TownCream"),
                            m("Hub", "Sphere", [0, 4.2, -1.0], [0.5, 0.5, 0.5], "TownTrunk"),
                            m("BladeA", "Box", [0, 4.2, -1.2], [0.5, 5.0, 0.08], "Wood", rot=[0, 0, 20]),
                            m("BladeB", "Box", [0, 4.2, -1.2], [5.0, 0.5, 0.08], "Wood", rot=[0, 0, 20])]),
             ("Painted", 20, [m("Tower", "Cone", [0, 2.5, 0], [3, 5, 3], "TownPink"),
                              m("Hub", "Sphere", [0, 4.2, -1.0], [0.5, 0.5, 0.5], "TownNavy"),
                              m("BladeA", "Box", [0, 4.2, -1.2], [0.5, 5.0, 0.08], "White", rot=[0, 0, 45]),
                              m("BladeB", "Box", [0, 4.2, -1.2], [5.0, 0.5, 0.08], "White", rot=[0, 0, 45])])]),
        ("TreesEast", "Plant trees by the east gate", "在东门种一排树", 2, 5, (34, 0), [
            ("Oaks", 0, [tree(f"Oak{i}", (0, -8 + 4 * i), 1.1, "TownLeafDark") for i in range(5)]),
            ("Blossom", 15, [tree(f"Blossom{i}", (0, -8 + 4 * i), 1.1, "TownPink") for i in range(5)])]),
        ("Market", "Open the market stalls", "开几个集市小摊", 3, 6, (8, 22), [
            ("Stalls", 0, [obj(f"Stall{i}", [-3 + 3 * i, 0, 0], children=[
                m("Counter", "Box", [0, 0.5, 0], [2.2, 1.0, 1.0], "Wood"),
                m("Canopy", "Box", [0, 2.2, 0], [2.6, 0.12, 1.6], ["Red", "TownTeal", "TownYellow"][i]),
                m("PostL", "Cylinder", [-1.1, 1.1, 0.6], [0.08, 1.1, 0.08], "White"),
                m("PostR", "Cylinder", [1.1, 1.1, 0.6], [0.08, 1.1, 0.08], "White")]) for i in range(3)]),
             ("Tents", 20, [obj(f"Tent{i}", [-3 + 3 * i, 0, 0], children=[
                 m("Tent", "Cone", [0, 1.2, 0], [2.4, 2.4, 2.4], ["TownLilac", "TownOrange", "TownMint"][i])])
                 for i in range(3)])]),
        ("RoadSouth", "Pave the road to the park", "铺一条通往公园的路", 2, 7, (0, -15.5), [
            ("Asphalt", 0, street("Lane", 9)), ("Cobbles", 10, street("Lane", 9, "TownStone"))]),
    ]


def task_site(k, spec):
    name, desc, cn, stars, unlock, (x, z), looks = spec
    path = f"Town/Tasks/{name}"
    return obj(name, [x, 0, z], [comp("BuildGroup", description=desc, cnDescription=cn, cost=stars,
                                      unlockLevel=unlock)],
               children=task_options(path, looks))


# ---------------------------------------------------------------- the panels

PANEL = "#FFF6E0"
INK = "#5A3300"


def panel_button(name, pos, size, label, colour, calls, label_size=54, active=True, extra=()):
    b = button(name, pos, size, label, colour, calls, label_size)
    if not active:
        b["active"] = False
    b["components"] += list(extra)
    return b


def write_build_preview_rig():
    """The rig the build popup films a look with: a building is some seven units tall with its door on local -z,
    and the filmed copy is turned round, so the camera stands well off on +z, a little to the side, looking back at
    the door."""
    write("Town/BuildPreviewRig.json", {"root": obj("BuildPreviewRig", comps=[
        comp("UI3DRendererCam", rendererCamera="BuildPreviewRig/Camera")], children=[
        obj("Camera", [5.6, 7.4, 13.9], [comp("Camera", fieldOfView=30, nearClipPlane=0.5, farClipPlane=60,
                                               backgroundColor="#00000000")], rotation=[15, 202, 0])])})


def build_popup():
    root = "TownCanvas/BuildUI"
    p = f"{root}/Panel"
    picks = []
    for i in range(3):
        picks.append(obj(f"Pick{i}", comps=[rect((0.5, 0.5), (-320 + 320 * i, 110), (280, 280)),
                                              comp("Image", sprite="Panel", color="#FFFFFF"),
                                              comp("Button", onClick=[dict(call(root, "BuildUI", "Select"), argument=i)]),
                                              comp("BuildButton", rawImage=f"{p}/Pick{i}/Picture",
                                                   ui3DRenderer=f"{p}/Pick{i}/Picture")],
                         children=[obj("Sky", comps=[rect((0.5, 0.5), (0, 20), (240, 190)),
                                                     comp("Image", sprite="Panel", color="#CFE8F6",
                                                          raycastTarget=False)]),
                                   # The look itself, filmed live by a rig of its own far off in the town.
                                   obj("Picture", comps=[rect((0.5, 0.5), (0, 20), (240, 190)),
                                                         comp("RawImage", raycastTarget=False),
                                                         comp("ShopUI3DRenderer", rawImage=f"{p}/Pick{i}/Picture",
                                                              camPrefab="Town/BuildPreviewRig",
                                                              renderTextureWidth=240, renderTextureHeight=190)]),
                                   obj("Label", comps=[rect((0.5, 0), (0, 40), (260, 70)),
                                                       text(f"样式 {i + 1}", 44, INK, "UiFont")])]))
    return obj("BuildUI", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
                                 comp("Popup", popup=p),
                                 comp("BuildUI", buildButtons=[f"{p}/Pick{i}" for i in range(3)],
                                      selectedIcon=f"{p}/Selected", buildButton=f"{p}/BuildGems",
                                      buildButtonFree=f"{p}/BuildFree", buildButtonVideo=f"{p}/BuildVideo",
                                      buildPopup=root, costText=f"{p}/BuildGems/Cost", openShopButton=f"{p}/Shop")],
               children=[obj("Panel", active=False, comps=[rect((0.5, 0), (0, 0), (1040, 760), (0.5, 0)),
                                                            comp("CanvasGroup"),
                                                            comp("Image", sprite="Panel", color=PANEL)], children=[
                   obj("Title", comps=[rect((0.5, 1), (0, -70), (900, 100)), text("选择样式", 64, "#E2562A")]),
                   *picks,
                   # Drawn over the chosen look's button.
                   obj("Selected", active=False, comps=[rect((0.5, 0.5), (-320, 110), (310, 310)),
                                                        comp("Image", sprite="Ring", color="#3FB55A",
                                                             raycastTarget=False)]),
                   panel_button("BuildFree", (0, -160), (520, 140), "免费建造", "#3FB55A",
                                [call(root, "BuildUI", "Build")], active=False),
                   obj("BuildGems", active=False, comps=[rect((0.5, 0.5), (-170, -160), (400, 140)),
                                                         comp("Image", sprite="Panel", color="#3D7BE0"),
                                                         comp("Button", onClick=[call(root, "BuildUI", "Build")])],
                       children=[obj("Icon", comps=[rect((0.5, 0.5), (-90, 0), (90, 90)),
                                                    comp("Image", sprite="GemIcon", raycastTarget=False)]),
                                 obj("Cost", comps=[rect((0.5, 0.5), (40, 0), (200, 100)), text("0", 60),
                                                    comp("TextLabel")])]),
                   panel_button("BuildVideo", (230, -160), (360, 140), "看视频建造", "#FF9F1C",
                                [call(root, "BuildUI", "RewardBuild")], 44, active=False),
                   # The gem shop belongs to the shop; until the town has one this button stays hidden.
                   panel_button("Shop", (400, 300), (160, 100), "商店", "#3D7BE0", [], 40, active=False),
                   panel_button("Close", (0, -300), (360, 100), "关闭", "#9AA3A8", [call(root, "BuildUI", "Hide")], 44),
               ])])


def task_popup():
    root = "TownCanvas/TaskUI"
    p = f"{root}/Panel"
    return obj("TaskUI", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
                                comp("Popup", popup=p),
                                comp("TaskUI", buttonPrefab="Town/TaskRow", root=f"{p}/Rows", taskPopup=root,
                                     taskCountText="TownCanvas/Buttons/TasksButton/Badge/Count",
                                     textPrefab="Town/TextRow")],
               children=[obj("Panel", active=False, comps=[rect((0.5, 0), (0, 0), (1040, 1200), (0.5, 0)),
                                                            comp("CanvasGroup"),
                                                            comp("Image", sprite="Panel", color=PANEL)], children=[
                   obj("Title", comps=[rect((0.5, 1), (0, -70), (900, 100)), text("小镇任务", 64, "#E2562A")]),
                   obj("Rows", comps=[rect((0.5, 1), (0, -150), (940, 880), (0.5, 1)),
                                      comp("VerticalLayoutGroup", spacing=16, childAlignment="UpperCenter",
                                           childControlWidth=False, childControlHeight=False,
                                           childForceExpandWidth=False, childForceExpandHeight=False)]),
                   panel_button("Close", (0, -520), (360, 100), "关闭", "#9AA3A8", [call(root, "TaskUI", "Hide")], 44),
               ])])


def write_task_rows():
    write("Town/TaskRow.json", {"root": obj("TaskRow", comps=[
        rect((0.5, 0.5), (0, 0), (900, 130)), comp("Image", sprite="Panel", color="#FFFFFF"),
        comp("Button", onClick=[call("TaskRow", "TaskButton", "Click")]),
        comp("TaskButton", descriptionText="TaskRow/Desc", starsText="TaskRow/Stars/Count")], children=[
        obj("Desc", comps=[rect((0, 0.5), (330, 0), (620, 110)), text("", 46, INK, "UiFont"), comp("TextLabel")]),
        obj("Stars", comps=[rect((1, 0.5), (-120, 0), (200, 100)), comp("Image", sprite="Panel", color="#FFC61A",
                                                                         raycastTarget=False)], children=[
            obj("Icon", comps=[rect((0.5, 0.5), (-45, 0), (80, 80)), text("⭐", 56)]),
            obj("Count", comps=[rect((0.5, 0.5), (40, 0), (100, 90)), text("1", 56, INK), comp("TextLabel")])]),
    ])})
    write("Town/TextRow.json", {"root": obj("TextRow", comps=[rect((0.5, 0.5), (0, 0), (900, 90))], children=[
        obj("Label", comps=[rect((0.5, 0.5), (0, 0), (900, 90)), text("", 42, "#8A6A4A", "UiFont"),
                            comp("TextLabel")])])})


def main_buttons():
    g = "TownCanvas/Buttons"
    return obj("Buttons", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1])], children=[
        obj("LevelNum", comps=[rect((0.5, 0), (0, 440), (600, 100)), text("第2关", 64, "#FFFFFF"), comp("TextLabel")]),
        obj("PlayButton", comps=[rect((0.5, 0), (0, 260), (480, 180)), comp("Image", sprite="Panel", color="#3FB55A"),
                                 comp("Button", onClick=[call(f"{g}/PlayButton", "PlayButton", "Play")]),
                                 comp("PlayButton", levelNumText=f"{g}/LevelNum")],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (480, 180)), text("开始", 80)])]),
        obj("TasksButton", comps=[rect((0, 0), (170, 270), (240, 160)), comp("Image", sprite="Panel", color="#FF9F1C"),
                                  comp("Button", onClick=[call("BuildManager", "BuildManager", "ShowTasks")])],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (240, 160)), text("任务", 60)]),
                      obj("Badge", comps=[rect((1, 1), (-10, -10), (80, 80)),
                                          comp("Image", sprite="Knob", color="#E02A2A", raycastTarget=False)],
                          children=[obj("Count", comps=[rect((0.5, 0.5), (0, 0), (80, 80)), text("0", 44),
                                                        comp("TextLabel")])])]),
        obj("MapButton", comps=[rect((1, 0), (-170, 270), (240, 160)), comp("Image", sprite="Panel", color="#3D7BE0"),
                                comp("Button", onClick=[call("BuildManager", "BuildManager", "Reload")])],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (240, 160)), text("地图", 60)])]),
    ])


# ---------------------------------------------------------------- the scene

def town_cook():
    """The cook in town has no joystick: dragging pans the camera. It stands on the high street until play sends
    it into the next restaurant."""
    return obj("MainPlayer", [0, 0, -1.5], [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("Player", stack="MainPlayer/Stack", isMainPlayer=True, humanoidAnimationControl="MainPlayer"),
        comp("MainPlayer", player="MainPlayer", rigidbody="MainPlayer", startMovementSpeed=6.0, **cook_body_fields()),
        *cook_body_components(),
    ], children=[obj("Stack", [0, 1.0, 0.55], [comp("Stack", maxNumItems=5, numHigh=5)]), cook_model()],
        tag="Player", scale=[0.7, 0.7, 0.7])


def town_scene():
    sites = [restaurant_site(k) for k in range(len(RESTAURANT_SITES))]
    task_specs = tasks()
    task_sites = [task_site(k, s) for k, s in enumerate(task_specs)]
    return {"objects": [
        *persistent_managers(),
        sound_manager(),
        reward_animator(),
        # The settings' joystick switch needs its manager here too.
        obj("JoystickManager", comps=[comp("JoystickManager")]),
        obj("EffectsManager", comps=[comp("EffectsManager", confettiPrefab="Effects/Confetti",
                                          streamersPrefab="Effects/Streamers",
                                          floatingTextPrefab="Effects/FloatingText")]),
        # Orthographic, yawed 30° like the restaurant's camera (the pan turns drags by the same angle).
        obj("CameraRig", [0, 0, 0], [comp("SmoothFollow", target="Town/Restaurants/Restaurant1", smoothDampTime=0.35),
                                     comp("CameraPan", minX=-30, maxX=30, minZ=-24, maxZ=24)],
            rotation=[0, 30, 0], children=[
                obj("Main Camera", [0, 40, -40], [comp("Camera", orthographic=True, orthographicSize=20,
                                                       nearClipPlane=0.3, farClipPlane=200,
                                                       backgroundColor="#9BD9F4")],
                    rotation=[45, 0, 0], tag="MainCamera")]),
        obj("BuildManager", comps=[comp("BuildManager", buildTown="Town", taskUI="TownCanvas/TaskUI",
                                        buildUI="TownCanvas/BuildUI", buttonGroup="TownCanvas/Buttons",
                                        smoothPosition="CameraRig", focusOn="BuildManager", cameraPan="CameraRig"),
                                   comp("FocusOn", smoothPosition="CameraRig", focusDuration=0.8, focusOrthoSize=13)]),
        obj("Town", comps=[comp("BuildTown",
                                reorderableRestaurantBuildGroups={"list": [f"Town/Restaurants/Restaurant{k}"
                                                                           for k in range(len(sites))]},
                                reorderableBuildGroups={"list": [f"Town/Tasks/{s[0]}" for s in task_specs]},
                                focusOn="BuildManager", buildManager="BuildManager",
                                completedFocusPoint="Town/CompletedFocus")],
            children=[
                obj("Ground", [0, 0, 0], [comp("NavMeshSurface", center=[0, 0, 0], size=[80, 64])], children=[
                    m("Grass", "Box", [0, -0.05, 0], [80, 0.1, 64], "TownGrass"),
                    m("HighStreet", "Box", [0, 0.01, 0], [76, 0.03, 5], "TownStreet"),
                    m("HighStreetLine", "Box", [0, 0.03, 0], [70, 0.02, 0.15], "White"),
                    m("Square", "Cylinder", [0, 0.01, 22], [16, 0.02, 10], "TownPath")]),
                obj("Restaurants", children=sites),
                obj("Tasks", children=task_sites),
                obj("CompletedFocus", [0, 0, 6]),
            ]),
        town_cook(),
        canvas("TownCanvas", [
            obj("Title", comps=[rect((0.5, 1), (0, -150), (900, 130)), text("美食小镇", 90, "#FFFFFF")]),
            main_buttons(),
            task_popup(),
            build_popup(),
            settings("TownCanvas", top=-60),
        ]),
    ]}


def write_town():
    write_build_preview_rig()
    write_town_assets()
    write_task_rows()
    write("scenes/TownScene.json", town_scene())
