# Character bodies: one rigged humanoid built from primitives, worn by the cook, the guests, the workers and the
# skins, with the animator controller they share and the skin templates under "Skins/".
#
# The rig is what `Skin` and `HumanoidAnimationControl` expect: bones named after their roles (Hips, Chest, Neck,
# Head, Left/Right Upper/Lower Arm and Leg) that the animation turns, each carrying its own meshes. Nothing below a
# skin is on "PlayerBones": the bones have no bodies, and the carried stack belongs to the character, not the skin.
from builders import *


# ---------------------------------------------------------------- assets

MATERIALS = {
    "Shoe": "#2A2320", "Eye": "#1B1B22", "SkateBoot": "#F4F4F4", "SkateRed": "#E0312B", "SkateBlue": "#2F80ED",
    "SkateGold": "#FFC61A", "SkateGoldTrim": "#FFE58A", "MagnetRed": "#D93A2F", "MagnetTip": "#D8DDE2",
    "ApronBlue": "#3D7BE0", "ApronGreen": "#3FB55A", "ShirtPurple": "#8E5BD6", "HatBlack": "#23232A",
    "ShirtRed": "#D93A2F", "HatPink": "#F08DB8", "JeansBlue": "#35558F", "Bandana": "#E8552F",
}

# Each state's length is its loop at animator speed 1: the controller's speed (a walker's speed times 0.55, a
# runner's speed itself) plays it faster, so a stride keeps pace with the ground.
STATE_LENGTHS = [("Idle", 3.0), ("Walk", 1.0), ("Run", 3.0), ("Skate", 4.0), ("Celebrate", 0.8), ("Defeat", 2.0)]


def humanoid_controller():
    def equals(v):
        return {"parameter": "State", "mode": "Equals", "threshold": v}

    base = [{"from": "", "to": n, "conditions": [equals(i)]} for i, n in enumerate(["Idle", "Walk", "Run", "Skate"])]
    base += [{"from": "", "to": "Celebrate", "conditions": [{"parameter": "State", "mode": "Greater", "threshold": 9},
                                                            {"parameter": "State", "mode": "Less", "threshold": 20}]},
             {"from": "", "to": "Defeat", "conditions": [{"parameter": "State", "mode": "Greater", "threshold": 19},
                                                         {"parameter": "State", "mode": "Less", "threshold": 30}]}]
    # A trigger fired again while its pose shows starts it afresh, instead of waiting to pull the pose back later.
    action = [{"from": "", "to": t, "conditions": [{"parameter": t, "mode": "If"}], "canTransitionToSelf": True}
              for t in ("Hold", "Eat")]
    return {"kind": "AnimatorController", "name": "Humanoid", "fields": {
        "parameters": [{"name": "State", "type": "Int"}, {"name": "Hold", "type": "Trigger"},
                       {"name": "Eat", "type": "Trigger"}],
        "layers": [
            {"name": "Base", "states": [{"name": n, "length": length} for n, length in STATE_LENGTHS],
             "transitions": base},
            {"name": "UpperBody", "states": [{"name": "Arms"}]},
            {"name": "Action", "defaultWeight": 0, "defaultState": "None",
             "states": [{"name": "None"}, {"name": "Hold", "length": 2.0}, {"name": "Eat", "length": 1.2}],
             "transitions": action},
        ]}}


def write_body_assets():
    write("assets/Bodies.json", {"assets": [
        *[{"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in sorted(MATERIALS.items())],
        humanoid_controller()]})


# ---------------------------------------------------------------- the body

def skate(path, side):
    """A roller skate under a foot, hidden until a boost or the cook's upgrade puts it on; the wheels take the
    skate level's colour."""
    name = f"{side}Skate"
    p = f"{path}/{name}"
    return dict(obj(name, [0, -0.5, 0.03], [comp("RollerSkate",
                                                 levelMaterials=["SkateRed", "SkateGold"],
                                                 levelMaterials2=["SkateBlue", "SkateGoldTrim"],
                                                 colorMr=f"{p}/Boot", colorMr2=f"{p}/FrontWheel",
                                                 colorMr3=f"{p}/BackWheel")], children=[
        obj("Boot", [0, 0, 0.02], [comp("MeshRenderer", mesh="Box",
                                        materials=["SkateBoot", "SkateRed", "SkateBlue"])], scale=[0.22, 0.1, 0.38]),
        mesh("FrontWheel", "Cylinder", [0, -0.11, 0.14], [0.12, 0.05, 0.12], "SkateRed", rot=[0, 0, 90]),
        mesh("BackWheel", "Cylinder", [0, -0.11, -0.1], [0.12, 0.05, 0.12], "SkateRed", rot=[0, 0, 90])]),
        active=False)


def magnet():
    """The coin magnet, held up over the head while its boost runs."""
    return dict(obj("Magnet", [0, 2.35, 0.1], children=[
        mesh("LeftPole", "Box", [-0.16, 0, 0], [0.12, 0.34, 0.12], "MagnetRed"),
        mesh("RightPole", "Box", [0.16, 0, 0], [0.12, 0.34, 0.12], "MagnetRed"),
        mesh("Bridge", "Box", [0, 0.2, 0], [0.44, 0.12, 0.12], "MagnetRed"),
        mesh("LeftTip", "Box", [-0.16, -0.21, 0], [0.12, 0.09, 0.12], "MagnetTip"),
        mesh("RightTip", "Box", [0.16, -0.21, 0], [0.12, 0.09, 0.12], "MagnetTip")]), active=False)


def humanoid(path, shirt, skin="Skin", trousers="Trousers", shoes="Shoe", sleeves=None, head_wear=(),
             chest_wear=(), width=1.0, height=1.0, gear=False, fat=False, position=None):
    """A rigged body named after the last part of `path` (its full path in the file, for the references).
    `head_wear` and `chest_wear` are extra meshes on the head and chest bones; `width` broadens the build and
    `height` scales the whole figure. `gear` adds the skates and the magnet; `fat` the blend shape "Fat" that
    widens the torso as a guest eats (blend shape 0, which the customer drives)."""
    name = path.rsplit("/", 1)[-1]
    w = width
    sleeve = sleeves or shirt
    hips_p = f"{path}/Hips"

    def leg(side, x):
        upper = f"{side}UpperLeg"
        lower = f"{side}LowerLeg"
        lower_children = [mesh("Shin", "Capsule", [0, -0.2, 0], [0.17, 0.22, 0.17], trousers),
                          mesh("Shoe", "Box", [0, -0.41, 0.05], [0.18, 0.1, 0.3], shoes)]
        if gear:
            lower_children.append(skate(f"{hips_p}/{upper}/{lower}", side))
        return obj(upper, [x * w, -0.02, 0], children=[
            mesh("Thigh", "Capsule", [0, -0.22, 0], [0.2 * w, 0.24, 0.2 * w], trousers),
            obj(lower, [0, -0.44, 0], children=lower_children)])

    def arm(side, x):
        return obj(f"{side}UpperArm", [x * w, 0.5, 0], children=[
            mesh("Sleeve", "Capsule", [0, -0.15, 0], [0.14, 0.16, 0.14], sleeve),
            obj(f"{side}LowerArm", [0, -0.3, 0], children=[
                mesh("Forearm", "Capsule", [0, -0.12, 0], [0.11, 0.14, 0.11], skin),
                mesh("Hand", "Sphere", [0, -0.27, 0], [0.14, 0.14, 0.14], skin)])])

    head = obj("Head", [0, 0.08, 0], children=[
        mesh("Face", "Sphere", [0, 0, 0], [0.42, 0.42, 0.42], skin),
        mesh("Nose", "Sphere", [0, -0.01, 0.21], [0.09, 0.09, 0.09], skin),
        mesh("LeftEye", "Sphere", [-0.08, 0.05, 0.18], [0.06, 0.07, 0.04], "Eye"),
        mesh("RightEye", "Sphere", [0.08, 0.05, 0.18], [0.06, 0.07, 0.04], "Eye"),
        *head_wear])
    chest = obj("Chest", [0, 0.08, 0], children=[
        mesh("Torso", "Capsule", [0, 0.27, 0], [0.5 * w, 0.34, 0.38 * w], shirt, True),
        *chest_wear,
        obj("Neck", [0, 0.58, 0], children=[head]),
        arm("Left", -0.31), arm("Right", 0.31)])
    hips = obj("Hips", [0, 0.92, 0], children=[
        mesh("Pelvis", "Capsule", [0, 0.02, 0], [0.44 * w, 0.14, 0.32 * w], trousers),
        leg("Left", -0.12), leg("Right", 0.12), chest])

    skin_fields = {"animator": path, "skinnedMeshRenderer": path}
    if gear:
        skin_fields.update(leftRollerSkate=f"{hips_p}/LeftUpperLeg/LeftLowerLeg/LeftSkate",
                           rightRollerSkate=f"{hips_p}/RightUpperLeg/RightLowerLeg/RightSkate",
                           magnet=f"{path}/Magnet")
    shapes = [{"name": "Fat", "weight": 0, "part": "Torso", "scale": [1.75, 1.06, 2.0]}] if fat else []
    children = [hips] + ([magnet()] if gear else [])
    o = obj(name, position, [comp("Skin", **skin_fields), comp("Animator", controller="Humanoid"),
                             comp("SkinnedBody", blendShapes=shapes)], children=children)
    if height != 1.0:
        o["scale"] = [height, height, height]
    return o


# ---------------------------------------------------------------- head and chest wear

def chef_hat(colour="ChefWhite"):
    return [mesh("HatBand", "Cylinder", [0, 0.2, 0], [0.4, 0.06, 0.4], colour),
            mesh("HatPuff", "Sphere", [0, 0.36, 0], [0.48, 0.34, 0.48], colour)]


def cap(colour, peak=True):
    wear = [mesh("Cap", "Sphere", [0, 0.1, 0], [0.44, 0.28, 0.44], colour)]
    if peak:
        wear.append(mesh("Peak", "Box", [0, 0.08, 0.22], [0.3, 0.03, 0.18], colour))
    return wear


def hair(colour, long=False):
    wear = [mesh("Hair", "Sphere", [0, 0.08, -0.04], [0.46, 0.32, 0.46], colour)]
    if long:
        wear.append(mesh("HairBack", "Capsule", [0, -0.12, -0.14], [0.36, 0.2, 0.16], colour))
    return wear


def top_hat(colour, band=None):
    wear = [mesh("HatBrim", "Cylinder", [0, 0.17, 0], [0.52, 0.02, 0.52], colour),
            mesh("HatCrown", "Cylinder", [0, 0.32, 0], [0.32, 0.15, 0.32], colour)]
    if band:
        wear.append(mesh("HatBand", "Cylinder", [0, 0.22, 0], [0.33, 0.03, 0.33], band))
    return wear


def crown(colour):
    return [mesh("Crown", "Cylinder", [0, 0.24, 0], [0.3, 0.09, 0.3], colour),
            *[mesh(f"CrownPoint{i}", "Cone", [x, 0.35, z], [0.08, 0.14, 0.08], colour)
              for i, (x, z) in enumerate([(0, 0.13), (0.12, -0.06), (-0.12, -0.06)])]]


def glasses(colour="Sunglasses"):
    return [mesh("Glasses", "Box", [0, 0.05, 0.19], [0.34, 0.07, 0.04], colour)]


def apron(colour, w=1.0):
    return [mesh("Apron", "Box", [0, 0.16, 0.19 * w], [0.38 * w, 0.5, 0.03], colour)]


def neckerchief(colour):
    return [mesh("Neckerchief", "Cone", [0, 0.5, 0.16], [0.2, 0.16, 0.06], colour, rot=[180, 0, 0])]


def tie(colour):
    return [mesh("Tie", "Box", [0, 0.3, 0.2], [0.08, 0.32, 0.03], colour)]


# ---------------------------------------------------------------- skins

# The cook's skins, in the skin manager's order; skin 0 is worn on a fresh install. Each is
# (template name, builder keywords), and each template is "Skins/" + name. The shop sells skins by number (shop.py:
# 1 the blue chef's whites, 2 the pink ones), so an index, once shipped, keeps its look; new skins go at the end.
SKINS = [
    ("ChefClassic", dict(shirt="ChefWhite", trousers="Trousers", head_wear=chef_hat(),
                         chest_wear=apron("Red") + neckerchief("Red"))),
    ("ChefBlue", dict(shirt="ShirtBlue", sleeves="ChefWhite", trousers="JeansBlue", head_wear=chef_hat(),
                      chest_wear=apron("ApronBlue"))),
    ("PinkBaker", dict(shirt="HatPink", trousers="White", head_wear=chef_hat("HatPink") + hair("HairBlond", True),
                       chest_wear=apron("White"))),
    ("GrillMaster", dict(shirt="ShirtRed", trousers="ShirtBlack", skin="SkinTan",
                         head_wear=cap("ShirtBlack") + hair("HairBlack"), chest_wear=apron("ShirtBlack"))),
    ("GreenGrocer", dict(shirt="ShirtGreen", trousers="Trousers", skin="SkinDark",
                         head_wear=cap("ApronGreen", peak=False), chest_wear=apron("White") + neckerchief("Gold"))),
    ("Bartender", dict(shirt="White", sleeves="White", trousers="ShirtBlack",
                       head_wear=top_hat("HatBlack", "ShirtRed") + hair("HairBrown"),
                       chest_wear=tie("ShirtRed") + apron("HatBlack"))),
    ("RoyalChef", dict(shirt="ShirtPurple", trousers="VipSuit", skin="SkinTan", head_wear=crown("Gold"),
                       chest_wear=apron("Gold") + tie("Gold"))),
]


def skin_prefabs():
    return [n for n, _ in SKINS]


def cook_body(path, skin_number=0):
    """A cook wearing skin `skin_number`, with skates and magnet, at `path`."""
    return humanoid(path, gear=True, **SKINS[skin_number][1])


def write_skins():
    for name, looks in SKINS:
        write(f"Skins/{name}.json", {"root": humanoid(name, gear=True, **looks)})
