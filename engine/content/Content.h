// Loading scenes and templates from JSON files under content/ (format: content/README.md).
//
// Start-up: register every component type and asset kind, then Content::Install(world, root). From then on
// world.LoadSceneNow("SampleScene") reads <root>/scenes/SampleScene.json and world.LoadTemplate("Levels/Level1")
// reads <root>/Levels/Level1.json. A file that fails loads nothing; the error names the file, the JSON pointer of
// the offending value and what was expected.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/LoadContext.h"
#include "engine/core/World.h"

namespace engine {

namespace Content {

// Sets the world's scene and template fallbacks to the files under `contentRoot` and declares the assets of
// <contentRoot>/assets/. The result reports the first asset file that failed (scenes and templates are read later).
LoadResult Install(World& world, std::string contentRoot);

// Files held in memory, by path relative to the content root ("Levels/Test.json", "scenes/Main.json",
// "assets/Sprites.json"); they take precedence over files on disk. Installs the fallbacks if needed. Asset files
// among them are declared at once.
LoadResult AddFiles(World& world, const std::map<std::string, std::string>& files);

// Adds the text as scenes/<sceneName>.json and loads it now.
LoadResult LoadSceneFromJson(World& world, const std::string& sceneName, const std::string& json);
// Adds the text as <path>.json and loads it; the root is then world.LoadTemplate(path). A path builds once per world.
LoadResult LoadTemplateFromJson(World& world, const std::string& path, const std::string& json);

// world.LoadTemplate(path), with the loader's message when it fails.
SceneObject* LoadTemplate(World& world, const std::string& path, LoadResult* result = nullptr);

// Loads every JSON file of the installed content (disk and memory), each by its kind: scenes/<Name>.json as the
// scene "Name" (replacing the world's scenes), assets/** as asset declarations, anything else as a template.
struct CheckReport {
    int scenes = 0;
    int templates = 0;
    int assetFiles = 0;
    std::vector<std::string> errors;
};
CheckReport LoadEveryFile(World& world);

}  // namespace Content

}  // namespace engine
