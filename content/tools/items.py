# Foods, items, coins, characters, one-shot effects, booster pads and drive-through cars.
from builders import *
from bodies import apron, cap, cook_body, humanoid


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


def body(path, shirt, skin="Skin", hat=None, apron_colour=None):
    """A plain rigged figure at `path` (bodies.py), for the workers and the figures that stand about."""
    head = cap(hat) if hat else []
    return humanoid(path, shirt, skin=skin, head_wear=head, chest_wear=apron(apron_colour) if apron_colour else [])


def cook_model():
    """The cook's body under "MainPlayer/Model": the model is what the skates lift, the body what a skin replaces
    (MainPlayer puts on the chosen skin when it is created)."""
    return obj("Model", children=[cook_body("MainPlayer/Model/Body")])


def carrier(name, role_comp, skin, hat, extra_comps=(), capacity=4, apron_colour=None):
    """An unloader or waiter: a walking carrier with its own stack, held in its arms (the stack is the carrier's,
    not the body's)."""
    return obj(name, comps=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("NavMeshAgent", speed=3.5, radius=0.35, stoppingDistance=0.2),
        comp("Player", stack=f"{name}/Stack", isMainPlayer=False, humanoidAnimationControl=name),
        comp("HumanoidAnimationControl", skin=f"{name}/Body"),
        role_comp, *extra_comps,
    ], children=[obj("Stack", [0, 1.0, 0.55], [comp("Stack", maxNumItems=capacity, numHigh=capacity)]),
                 body(f"{name}/Body", skin, hat=hat, apron_colour=apron_colour)])


def cook_components(player_fields=None, main_player_fields=None):
    """What makes the steered cook in every scene that has one: the body, the walker, the joystick and the carrying.
    The restaurant adds its HUD and marker references to the `Player` and `MainPlayer` fields."""
    return [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("WalkerController", movementSpeed=6.0),
        comp("WalkerMover", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("TurnTowardVelocity", turnSpeed=720),
        comp("MobileInput", joystickCanvas="Joystick", joystickBackground="Joystick/Ring",
             joystick="Joystick/Ring/Knob", showVirtualJoystick=True),
        comp("Player", stack="MainPlayer/Stack", isMainPlayer=True, humanoidAnimationControl="MainPlayer",
             **(player_fields or {})),
        comp("MainPlayer", player="MainPlayer", rigidbody="MainPlayer", startMovementSpeed=6.0,
             **cook_body_fields(), **(main_player_fields or {})),
        *cook_body_components(),
    ]


def cook_body_fields():
    """The `MainPlayer` fields that reach the cook's body (cook_model)."""
    return {"skinLoader": "MainPlayer", "humanoidAnimationControl": "MainPlayer", "model": "MainPlayer/Model"}


def cook_body_components():
    return [comp("HumanoidAnimationControl", skin="MainPlayer/Model/Body"),
            comp("SkinLoader", skin="MainPlayer/Model/Body")]


def joystick_canvas():
    """The floating joystick's ring and knob; `MobileInput` places them under the finger."""
    return canvas("Joystick", [
        obj("Ring", comps=[rect((0, 0), (0, 0), (300, 300)), comp("Image", sprite="Ring", color="#FFFFFF55",
                                                                   raycastTarget=False)],
            children=[obj("Knob", comps=[rect((0, 0), (0, 0), (140, 140)),
                                         comp("Image", sprite="Knob", color="#FFFFFFAA", raycastTarget=False)])]),
    ], order=5)


def cook_stack():
    return obj("Stack", [0, 1.0, 0.55], [comp("Stack", maxNumItems=5, numHigh=5)])


def write_characters():
    # Guests, ordinary and VIP, are built by variety.py.
    write("Characters/Unloader.json", {"root": carrier(
        "Unloader", comp("Unloader", stackUpgradeSizes=[3, 4, 6], upgradeSpeeds=[3.0, 3.6, 4.2]), "ShirtOrange",
        "Cap", capacity=6, apron_colour="Trousers")})
    write("Characters/Waiter.json", {"root": carrier(
        "Waiter", comp("Waiter", stackUpgradeSizes=[2, 3, 4], upgradeSpeeds=[3.0, 3.6, 4.2]), "ShirtBlack",
        None, capacity=4, apron_colour="White")})


# ---------------------------------------------------------------- one-shot effects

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
    # The emoji faces (Effects/Emoji*) are built by variety.py.
    for name, (colour, count, speed, gravity) in BURSTS.items():
        write(f"Effects/{name}.json", {"root": obj(name, comps=[
            comp("ParticleSystem", startColor=colour, startLifetime=1.0, startSpeed=speed, startSize=0.18,
                 gravityModifier=gravity, duration=1.0, loop=False, playOnAwake=True, emissionRate=0,
                 burstCount=count, shapeRadius=0.2, simulationSpace="World"),
            comp("DestroyAfter", seconds=2.0)])})


# ---------------------------------------------------------------- booster countdown rows

def write_boosters():
    """The booster pads themselves are built by variety.py; this is one countdown row of a running booster."""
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
