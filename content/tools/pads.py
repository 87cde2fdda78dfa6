# Pay-in pads: the price label, the pad, unlock pads and the upgrade pads of stations.
from builders import *


# ---------------------------------------------------------------- pads

def cost_canvas(path, name="Cost", pos=(0, 0.07, 0), title=""):
    """A price label lying on the pad (nothing on it takes touches: a finger on a label steers the cook), its lines across the screen (turned like the camera). Every text sits on the
    label's plane just above the pad's top, so none is drawn under the floor; a dark backing keeps white and
    yellow readable on green, blue and gold pads alike. Both docks write the same texts. The level text sits in a
    holder of its own, which the label moves below the price while a price shows (the label's own offsets);
    messages ("满级", "下一关解锁等级") take the price's place."""
    p = f"{path}/{name}"
    return obj(name, list(pos), [
        comp("RectTransform", sizeDelta=[220, 160]),
        comp("Canvas", renderMode="WorldSpace"),
        comp("CostCanvas", costText=f"{p}/Price", newCostText=f"{p}/Price", levelText=f"{p}/LevelHolder/Level",
             newLevelText=f"{p}/LevelHolder/Level", messageText=f"{p}/Message", newMessageText=f"{p}/Message",
             coin=f"{p}/Coin", newCoin=f"{p}/Coin"),
    ], children=[
        obj("Back", comps=[comp("RectTransform", sizeDelta=[210, 130], anchoredPosition=[0, 0]),
                           comp("Image", sprite="Panel", color="#00000066", raycastTarget=False)]),
        obj("Coin", comps=[comp("RectTransform", sizeDelta=[44, 44], anchoredPosition=[-72, -30]),
                           comp("Image", sprite="CoinIcon", raycastTarget=False)]),
        obj("Price", comps=[comp("RectTransform", sizeDelta=[200, 64], anchoredPosition=[12, -30]),
                            comp("Text", text="", fontSize=56, color="#FFFFFF", font="UiFontBold", raycastTarget=False)]),
        obj("LevelHolder", comps=[comp("RectTransform", sizeDelta=[200, 50])], children=[
            obj("Level", comps=[comp("RectTransform", sizeDelta=[200, 44], anchoredPosition=[0, 35]),
                                comp("Text", text=title, fontSize=34, color="#FFE14D", font="UiFontBold",
                                     raycastTarget=False)])]),
        obj("Message", comps=[comp("RectTransform", sizeDelta=[220, 50], anchoredPosition=[0, -30]),
                              comp("Text", text="", fontSize=30, color="#FFFFFF", font="UiFontBold",
                                   raycastTarget=False)]),
    ], rotation=[90, 30, 0], scale=[0.01, 0.01, 0.01])


def pad_zone(radius=1.0, center=(0, 1, 0)):
    """A pad's trigger: a sphere, since the coins the cook pays fly to its centre."""
    return comp("SphereCollider", isTrigger=True, radius=radius, center=list(center))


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
    return obj(name, list(pos), [comp("UnlockArea", **fields), pad_zone(1.0, (ox, 1, oz))], children=[
        obj("Pad", [ox, 0, oz], children=[pad_visual("Square", [0, 0.02, 0]),
                                          cost_canvas(f"{path}/Pad", title=title)]),
        content, *extra])


def upgrade_station(path_of_station, name, variants, pad_offset, title):
    """An upgrade pad object holding the level variants of a station."""
    p = f"{path_of_station}/{name}"
    ox, _, oz = pad_offset
    return obj(name, comps=[
        comp("Upgradable", upgradeLevels=[f"{p}/{v['name']}" for v in variants], costCanvas=f"{p}/Pad/Cost",
             maxUpgradeLevel=len(variants) - 1, displayName=title),
        pad_zone(0.9, (ox, 1, oz)),
    ], children=[obj("Pad", [ox, 0, oz], children=[pad_visual("Square", [0, 0.02, 0], "PadBlue", 1.6),
                                                    cost_canvas(f"{p}/Pad", title=title)])]
       + variants)
