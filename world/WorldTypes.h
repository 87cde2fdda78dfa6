// Registers the town's and the map's components, their fields and their button methods, for scenes to author.
#pragma once

// Safe to call more than once.
void RegisterWorldTypes();
