# The islands map ("MapScene 1"): island templates with one restaurant per level, the map's panels, its camera and
# the cook who walks to the next restaurant, the map's button back to the town; and the restaurant's button back to
# the town.
from builders import *
from interface import persistent_managers
from items import body, cook_components, cook_model, cook_stack, joystick_canvas
from town import LOOKS, PALETTES, m

# Restaurants per island; island i starts at level i * ISLAND_LEVELS.
ISLAND_LEVELS = 8
ISLANDS = 2
# Restaurant spots on an island: (x, z, yaw), in level order from the south (the camera's side) northward along
# the lane, alternating sides; the west side faces east, the east side west, so every door opens onto the lane.
SPOTS = [(-8.0 if i % 2 == 0 else 8.0, -21.0 + 6.0 * i, -90 if i % 2 == 0 else 90) for i in range(8)]
GROUND = ["TownGrass", "TownMint"]


def sign(name, value, pos, size, colour):
    """A 3D label the map rewrites (level and world numbers)."""
    o = label3d(name, value, pos, size, colour)
    o["components"].append(comp("TextLabel"))
    return o


def island_restaurant(root, i, level):
    x, z, yaw = SPOTS[i]
    spot = f"{root}/Restaurants/Spot{i}"
    p = f"{spot}/Restaurant"
    name, build = LOOKS[level % len(LOOKS)]
    palette = PALETTES[(level // len(LOOKS)) % len(PALETTES)][level % len(LOOKS)]
    return obj(f"Spot{i}", [x, 0, z], rotation=[0, yaw, 0], children=[
        # The empty lot shows where a later level's restaurant will stand.
        obj("Lot", children=[m("Foundation", "Box", [0, 0.06, 0], [6.4, 0.12, 5.4], "TownStone"),
                             label3d("Number", str(level + 1), [0, 1.2, 0], 1.0, "#5A6A78")]),
        # Shown once its level is reached: grown in with streamers for the current one, at once for those done.
        obj("Restaurant", active=False, comps=[
            comp("IslandRestaurant", doorsDestination=f"{p}/Doors", levelEntry=f"{p}/Entry", playerSpawn=f"{p}/Spawn")],
            children=[
            # Only the building grows in: the spawn keeps its place, so the cook starts at the door at once.
            obj("Building", comps=[comp("ScaleIn", duration=0.8, hideOnAwake=True)], children=[
                *build(palette), sign("Sign", str(level + 1), [0, 5.2 if name != "Tower" else 8.3, 0], 1.0, "#FFFFFF")]),
            obj("Entry", [0, 0, -3.4], [comp("LevelEntry", islandRestaurant=p, completed=f"{p}/Entry/Done",
                                             levelText=f"{p}/Building/Sign"), trigger((2.4, 2, 1.6))],
                children=[obj("Done", [0, 0, 0], active=False, children=[
                    m("Flag", "Cylinder", [1.6, 1.2, 0.6], [0.1, 1.2, 0.1], "Steel"),
                    m("Banner", "Box", [2.0, 2.1, 0.6], [0.8, 0.5, 0.05], "TownLeaf"),
                    label3d("Tick", "✔ 完成", [0, 2.8, 0], 0.7, "#3FB55A")])]),
            obj("Doors", [0, 0, -1.0]),
            obj("Spawn", [0, 0, -6.0]),
        ]),
    ])


def write_islands():
    for n in range(ISLANDS):
        root = f"Island{n}"
        restaurants = [island_restaurant(root, i, n * ISLAND_LEVELS + i) for i in range(ISLAND_LEVELS)]
        write(f"Map/{root}.json", {"root": obj(root, comps=[
            comp("Island", islandRestaurants=[f"{root}/Restaurants/Spot{i}/Restaurant" for i in range(ISLAND_LEVELS)],
                 startingLevel=n * ISLAND_LEVELS, boat=f"{root}/Boat")], children=[
            obj("Ground", [0, 0, 0], [comp("NavMeshSurface", center=[0, 0, 0], size=[30, 60])], children=[
                m("Beach", "Cylinder", [0, -0.15, 0], [36, 0.15, 68], "TownSand"),
                m("Grass", "Box", [0, -0.04, 0], [28, 0.1, 58], GROUND[n % len(GROUND)]),
                m("Lane", "Box", [0, 0.02, 0], [4, 0.04, 56], "TownPath")]),
            obj("Restaurants", children=restaurants),
            *[obj(f"Palm{i}", [px, 0, pz], children=[
                m("Trunk", "Cylinder", [0, 1.2, 0], [0.35, 1.2, 0.35], "TownTrunk"),
                m("Leaves", "Sphere", [0, 2.6, 0], [2.2, 0.6, 2.2], "TownLeaf")])
              for i, (px, pz) in enumerate([(-12, 26), (12, 24), (-12, -26), (12, -27), (3, 27)])],
            obj("Boat", [6, 0, 33], rotation=[0, 90, 0], children=[
                m("Hull", "Box", [0, 0.3, 0], [2.2, 0.6, 5], "Wood"),
                m("Mast", "Cylinder", [0, 2.0, 0], [0.15, 1.8, 0.15], "TownTrunk"),
                m("Sail", "Box", [0, 2.3, 0.3], [0.05, 2.2, 2.0], "White"),
                # The sailor aboard: a figure that never walks.
                obj("Sailor", [0, 0.6, -1.5], [comp("Rigidbody", isKinematic=False, useGravity=False),
                                               comp("WalkerController", movementSpeed=0), comp("MapPlayer")],
                    children=[body(f"{root}/Boat/Sailor/Body", "ShirtBlue", hat="White")], scale=[0.6, 0.6, 0.6])]),
        ])})


# ---------------------------------------------------------------- the scene's panels

PANEL = "#FFF6E0"
INK = "#5A3300"


def map_panel(root, name, title, children, height=640):
    """A panel the map slides up from below (to 125 above its anchor) while the cook stands in a zone."""
    return obj(name, active=False, comps=[rect((0.5, 0), (0, -750), (940, height), (0.5, 0)), comp("CanvasGroup"),
                                          comp("Image", sprite="Panel", color=PANEL)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -70), (860, 100)), text(title, 64, "#E2562A"), comp("TextLabel")]),
        *children])


def map_canvas():
    c = "MapCanvas"
    level_ui = obj("LevelUI", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
                                     comp("MapUIPopup", popup=f"{c}/LevelUI/Panel"),
                                     comp("LevelEntryUI", levelText=f"{c}/LevelUI/Panel/Title")], children=[
        map_panel(f"{c}/LevelUI", "Panel", "第1关", [
            obj("Hint", comps=[rect((0.5, 0.5), (0, 60), (820, 90)), text("新餐厅开张啦！", 48, INK, "UiFont")]),
            button("PlayButton", (0, -140), (480, 160), "开始", "#3FB55A",
                   [call(f"{c}/LevelUI", "LevelEntryUI", "PlayLevel")], 72)], 520)])
    next_world = obj("NextWorld", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
                                         comp("MapUIPopup", popup=f"{c}/NextWorld/Panel"),
                                         comp("NextWorldUI", titleText=f"{c}/NextWorld/Panel/Title",
                                              descText=f"{c}/NextWorld/Panel/Desc",
                                              mainButton=f"{c}/NextWorld/Panel/SailButton")], children=[
        map_panel(f"{c}/NextWorld", "Panel", "Travel To World 2", [
            obj("Desc", comps=[rect((0.5, 0.5), (0, 50), (820, 90)), text("", 46, INK, "UiFont"), comp("TextLabel")]),
            button("SailButton", (0, -140), (520, 160), "出发 ⛵", "#3D7BE0",
                   [call("IslandManager", "IslandManager", "NextIsland")], 64)], 560)])
    booth = obj("BoothUI", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1]),
                                  comp("MapUIPopup", popup=f"{c}/BoothUI/Panel")], children=[
        map_panel(f"{c}/BoothUI", "Panel", "路边小摊", [
            obj("Desc", comps=[rect((0.5, 0.5), (0, -20), (820, 200)),
                               text("每家餐厅都有一个小摊，\n离开时也会帮你赚金币。", 46, INK, "UiFont")])], 460)])
    return canvas(c, [
        obj("Title", comps=[rect((0.5, 1), (0, -150), (900, 130)), text("世界地图", 90, "#FFFFFF")]),
        obj("Zoom", comps=[rect((1, 1), (-150, -300), (220, 110))], children=[
            button("Wide", (0, 0), (220, 110), "全岛", "#3D7BE0", [dict(call("CameraRig/Main Camera", "MapCam",
                                                                           "SetIsland"), argument=True)], 44),
            button("Close", (0, -130), (220, 110), "近看", "#3D7BE0", [dict(call("CameraRig/Main Camera", "MapCam",
                                                                            "SetBoat"), argument=True)], 44)]),
        # Back to the town without playing: the same corner as the town's map button, so the two swap places.
        obj("TownButton", comps=[rect((1, 0), (-170, 270), (240, 160)), comp("Image", sprite="Panel", color="#3D7BE0"),
                                 comp("Button", onClick=[call("IslandManager", "IslandManager", "BackToTown")])],
            children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (240, 160)), text("小镇", 60)])]),
        level_ui, next_world, booth,
    ])


def map_cook():
    return obj("MainPlayer", [0, 0, 0], [
        *cook_components(),
    ], children=[cook_stack(),
                 # Points to the goal when it is off screen.
                 obj("CamArrow", [0, 0.1, 0], active=False, children=[
                     m("Shaft", "Box", [0, 0, 1.4], [0.3, 0.05, 1.0], "TownYellow"),
                     m("Tip", "Cone", [0, 0, 2.1], [0.7, 0.6, 0.05], "TownYellow", rot=[90, 0, 0])]),
                 cook_model()], tag="Player")


def map_scene():
    return {"objects": [
        *persistent_managers(),
        obj("EffectsManager", comps=[comp("EffectsManager", confettiPrefab="Effects/Confetti",
                                          streamersPrefab="Effects/Streamers",
                                          floatingTextPrefab="Effects/FloatingText")]),
        obj("Water", [0, -0.3, 0], children=[m("Sea", "Box", [0, 0, 0], [400, 0.1, 200], "TownWater")]),
        obj("CameraRig", rotation=[0, 30, 0], comps=[comp("SmoothFollow", target="MainPlayer", smoothDampTime=0.3)],
            children=[obj("Main Camera", [0, 40, -40], [comp("Camera", orthographic=True, orthographicSize=16,
                                                             nearClipPlane=0.3, farClipPlane=200,
                                                             backgroundColor="#4FB3E8"),
                                                        comp("MapCam", cam="CameraRig/Main Camera")],
                          rotation=[45, 0, 0], tag="MainCamera")]),
        # The way to the next island, at the end of the pier.
        obj("Pier", [0, 0, 31], children=[m("Planks", "Box", [0, 0.05, 0], [3, 0.1, 8], "Wood")]),
        obj("WorldEntry", [0, 0, 32], [comp("WorldEntry", worldText="WorldEntry/Sign", worldCompleteCanvas="WorldEntry/Done",
                                            uiPopup="MapCanvas/NextWorld"), trigger((3, 2, 3))], children=[
            sign("Sign", "2", [0, 3.0, 0], 1.4, "#FFFFFF"),
            label3d("Caption", "下一座岛", [0, 2.0, 0], 0.7, "#FFFFFF"),
            obj("Done", active=False, children=[label3d("Text", "全部完成！", [0, 4.2, 0], 0.9, "#FFE14D")])]),
        obj("NextWorldSpawn", [0, 0, 27]),
        obj("MapBooth", [4, 0, -27], [comp("MapBooth", uiPopup="MapCanvas/BoothUI"), trigger((3, 2, 3))], children=[
            m("Counter", "Box", [0, 0.5, 1.5], [2.4, 1.0, 1.0], "Wood"),
            m("Canopy", "Box", [0, 2.2, 1.5], [2.8, 0.12, 1.6], "Red"),
            label3d("Sign", "小摊", [0, 3.0, 1.5], 0.8, "#FFFFFF")]),
        obj("IslandManager", comps=[comp("IslandManager", islandPrefabs=[f"Map/Island{n}" for n in range(ISLANDS)],
                                         worldEntry="WorldEntry", nextWorldUI="MapCanvas/NextWorld",
                                         nextWorldPlayerSpawn="NextWorldSpawn", water="Water",
                                         cameraRoot="CameraRig")]),
        obj("MapHelper", comps=[comp("MapHelper", islandManager="IslandManager", camArrow="MainPlayer/CamArrow",
                                     markerArrow="Marker", nextWorldPlayerSpawn="NextWorldSpawn")]),
        obj("Marker", [0, 3, 0], active=False, children=[
            m("Arrow", "Cone", [0, 0, 0], [0.9, 1.2, 0.9], "TownYellow", rot=[180, 0, 0])]),
        map_cook(),
        map_canvas(),
        joystick_canvas(),
    ]}


def map_scene_button():
    """The restaurant's way back to the town (it hides itself in any other scene)."""
    return obj("MapButton", comps=[rect((1, 1), (-110, -940), (200, 100)), comp("Image", sprite="Panel", color="#3D7BE0"),
                                   comp("Button", onClick=[call("HUD/MapButton", "MapSceneButton", "GoToMapScene")]),
                                   comp("MapSceneButton")],
               children=[obj("Label", comps=[rect((0.5, 0.5), (0, 0), (200, 100)), text("小镇", 48)])])


def write_map():
    write_islands()
    write("scenes/MapScene 1.json", map_scene())
