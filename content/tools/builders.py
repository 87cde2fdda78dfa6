# Small builders every area of the content uses: files, objects, components, meshes, triggers, labels and
# interface rects.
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


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(pos))


def text(value, size, color="#FFFFFF", font="UiFontBold"):
    return comp("Text", text=value, fontSize=size, color=color, font=font, raycastTarget=False)


def canvas(name, children, order=0):
    return obj(name, comps=[comp("RectTransform"), comp("Canvas", renderMode="ScreenSpaceOverlay",
                                                         sortingOrder=order, scaleMode="MatchWidthOrHeight",
                                                         referenceResolution=[1080, 1920])], children=children)


# A press squashes a button a little; the release overshoots and settles (ButtonUI, on every button).
PRESS_CURVE = {"keys": [{"time": 0, "value": 1.0}, {"time": 1, "value": 0.9}]}
RELEASE_CURVE = {"keys": [{"time": 0, "value": 0.9}, {"time": 0.6, "value": 1.06}, {"time": 1, "value": 1.0}]}


def button_ui():
    return comp("ButtonUI", pressCurve=PRESS_CURVE, releaseCurve=RELEASE_CURVE)


def button(name, pos, size, label, colour, calls, label_size=54):
    return obj(name, comps=[rect((0.5, 0.5), pos, size), comp("Image", sprite="Panel", color=colour),
                            comp("Button", onClick=calls), button_ui()],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), size), text(label, label_size)])])


def call(target, component, method):
    return {"target": target, "component": component, "method": method}
