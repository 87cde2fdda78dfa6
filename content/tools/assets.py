# Materials and sprites, by name.
from builders import *


# ---------------------------------------------------------------- assets

MATERIALS = {
    "Belt": "#3A3A40", "Bun": "#E8A84A", "Cap": "#D93A2F", "Chair": "#8B5A2B", "Coffee": "#5A3520",
    "Crust": "#F2C46B", "DishTray": "#D8DCE0", "Door": "#7A4A22", "Dough": "#F5E6C4", "DrinkBody": "#3A8FD9",
    "FloorCream": "#EADBC0", "FloorMint": "#CFE8D6", "FloorRose": "#EBD0D3", "Fries": "#FFD23F",
    "FriesBox": "#E0312B", "Fryer": "#C9C9C9", "Gold": "#FFC61A", "Grill": "#B5462E", "KitchenFloor": "#B9C2C8",
    "Oven": "#A0522D", "PadBlue": "#3D7BE0", "PadGold": "#F2B817", "PadGreen": "#3FB55A", "Patty": "#6B3A1E",
    "Potato": "#C8A165", "RawMeat": "#E46A6A", "RawTray": "#9AA3A8", "Red": "#E02A2A", "Sausage": "#B8432A",
    "ShirtBlack": "#2B2B33", "ShirtBlue": "#3A6FD8", "ShirtGreen": "#3AAE5C", "ShirtOrange": "#F08A24",
    "ShirtPink": "#E76FA8", "Skin": "#F1C8A0", "Slushie": "#4FC3F7", "Steamer": "#E8E0C8", "Steel": "#A8B0B8",
    "TableTop": "#F3E3C3", "Walkway": "#C9B79C", "Tomato": "#D7301F", "Trousers": "#2E3A59", "TruckCab": "#2F80ED",
    "TruckCargo": "#F2F2F2", "Tyre": "#1E1E1E", "Wall": "#F4EBDD", "White": "#FFFFFF", "Wood": "#9C6B3C",
    "ChefWhite": "#FAFAFA",
    # Floors the level generator paints generated restaurants with.
    "FloorSky": "#D3E4F2", "FloorSand": "#EFE2B8", "KitchenSlate": "#8E98A3", "KitchenTerracotta": "#C98E6E",
}

SPRITES = [
    # name, shape, colour, glyph
    ("BurgerIcon", "Circle", "#FFF3D6", "🍔"), ("FriesIcon", "Circle", "#FFE3E0", "🍟"),
    ("PizzaIcon", "Circle", "#FFE9C7", "🍕"), ("HotdogIcon", "Circle", "#FFE6D0", "🌭"),
    ("SlushieIcon", "Circle", "#DDF3FF", "🥤"), ("CoffeeCupIcon", "Circle", "#EFE3D8", "☕"),
    ("RawIcon", "Circle", "#F3E0C8", "📦"), ("CoinIcon", "Circle", "#FFC61A", "🪙"), ("GemIcon", "Circle", "#9AD0FF", "💎"),
    ("Panel", "RoundedRectangle", "#FFFFFF", ""), ("Ring", "Ring", "#FFFFFF", ""),
    ("Knob", "Circle", "#FFFFFF", ""),
]


def write_assets():
    write("assets/Materials.json", {"assets": [
        {"kind": "Material", "name": n, "fields": {"name": n, "color": c}} for n, c in sorted(MATERIALS.items())]})
    write("assets/Sprites.json", {"assets": [
        {"kind": "Sprite", "name": n, "fields": {"shape": sh, "color": c, "glyph": g, "size": [128, 128]}}
        for n, sh, c, g in SPRITES]})
    write("assets/Fonts.json", {"assets": [
        {"kind": "Font", "name": "UiFont", "fields": {"family": "Noto Sans CJK SC", "bold": False}},
        {"kind": "Font", "name": "UiFontBold", "fields": {"family": "Noto Sans CJK SC", "bold": True}}]})
