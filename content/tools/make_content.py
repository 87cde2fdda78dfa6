#!/usr/bin/env python3
# Writes the restaurant's templates and levels as JSON; rerun it after changing a layout or a price table.
#
# The files it writes are ordinary content (content/README.md); this script only saves typing the repeated
# station, pad and table trees. Run from anywhere: python3 content/tools/make_content.py
# Each area lives in its own module (builders, items, pads, levels, generator, assets, interface, scenes,
# variety, town, map, shop, skin_browser, sounds, bodies).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assets import write_assets  # noqa: E402
from bodies import write_body_assets, write_skins  # noqa: E402
from builders import write  # noqa: E402
from generator import write_generator  # noqa: E402
from items import write_boosters, write_cars, write_characters, write_effects, write_items  # noqa: E402
from levels import LEVELS, build_level, write_table  # noqa: E402
from map import write_map  # noqa: E402
from scenes import write_scenes  # noqa: E402
from variety import write_variety  # noqa: E402
from town import write_town  # noqa: E402
from shop import write_shop  # noqa: E402
from skin_browser import write_skin_browser  # noqa: E402
from sounds import write_sounds  # noqa: E402


def main():
    write_assets()
    write_body_assets()
    write_skins()
    write_shop()
    write_skin_browser()
    write_sounds()
    write_scenes()
    write_town()
    write_map()
    write_items()
    write_characters()
    write_table()
    write_cars()
    write_effects()
    write_boosters()
    write_variety()
    for layout in LEVELS:
        write(f"Levels/{layout.name}.json", build_level(layout))
    write_generator()


if __name__ == "__main__":
    main()
