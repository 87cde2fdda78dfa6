# Pay-in pads: the price label, the pad, unlock pads and the upgrade pads of stations.
from builders import *


# ---------------------------------------------------------------- pads

def cost_canvas(path, name="Cost", pos=(0, 0.05, 0), title=""):
    """A flat price label on the floor; both docks write the same texts. Nothing on it takes touches: a label under
    the finger would swallow the joystick. The level text sits in a holder of its
    own, which the label moves below the price while a price shows; messages have their own text."""
    p = f"{path}/{name}"
    return obj(name, list(pos), [
        comp("RectTransform", sizeDelta=[200, 120]),
        comp("Canvas", renderMode="WorldSpace"),
        comp("CostCanvas", costText=f"{p}/Price", newCostText=f"{p}/Price", levelText=f"{p}/LevelHolder/Level",
             newLevelText=f"{p}/LevelHolder/Level", messageText=f"{p}/Message", newMessageText=f"{p}/Message"),
    ], children=[
        obj("Price", comps=[comp("RectTransform", sizeDelta=[200, 60], anchoredPosition=[0, -20]),
                            comp("Text", text="", fontSize=48, color="#FFE14D", raycastTarget=False)]),
        obj("LevelHolder", comps=[comp("RectTransform", sizeDelta=[200, 50])], children=[
            obj("Level", comps=[comp("RectTransform", sizeDelta=[200, 50], anchoredPosition=[0, 35]),
                                comp("Text", text=title, fontSize=34, color="#FFFFFF", raycastTarget=False)])]),
        obj("Message", comps=[comp("RectTransform", sizeDelta=[240, 50], anchoredPosition=[0, -20]),
                              comp("Text", text="", fontSize=30, color="#FFFFFF", raycastTarget=False)]),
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
