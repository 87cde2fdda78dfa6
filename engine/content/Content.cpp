// The content entry points: installing a content folder or in-memory files, and loading or checking them.
#include "engine/content/Content.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {

namespace Content {

namespace {

// Installs and loads content through the world's ContentLoader system. The entry points fetch that
// loader through one helper, which also calls its Install; repeated calls to that return at once,
// so any entry point can come first. File text goes into the loader, then scenes and templates are
// requested from the world, which calls back into the loader to build them. Asset files go to the
// loader directly.
ContentLoader& Loader(World& world) {
    ContentLoader& loader = world.GetSystem<ContentLoader>();
    loader.Install();
    return loader;
}

}  // namespace

LoadResult Install(World& world, std::string contentRoot) {
    ContentLoader& loader = Loader(world);
    loader.SetRoot(std::move(contentRoot));
    return loader.LoadAssetFiles();
}

LoadResult AddFiles(World& world, const std::map<std::string, std::string>& files) {
    ContentLoader& loader = Loader(world);
    for (const auto& [rel, text] : files) loader.AddFile(rel, text);
    // A second pass, so every text is already stored when an asset file fails and ends the call
    // early.
    for (const auto& [rel, text] : files)
        if (rel.rfind("assets/", 0) == 0) {
            LoadResult r = loader.LoadAssetFile(rel);
            if (!r.ok) {
                Log::Error("content: " + r.error);
                return r;
            }
        }
    return {};
}

LoadResult LoadSceneFromJson(World& world, const std::string& sceneName, const std::string& json) {
    ContentLoader& loader = Loader(world);
    std::string why;
    // A scene is one file directly in scenes/: "Main" becomes scenes/Main.json, while "a/Main" is
    // refused before anything is stored.
    if (sceneName.find('/') != std::string::npos || !IsValidResourcePath(sceneName, why))
        return {false, "the scene name \"" + sceneName + "\" cannot name a file under scenes/"};
    loader.AddFile("scenes/" + sceneName + ".json", json);
    return world.LoadSceneNow(sceneName);
}

LoadResult LoadTemplateFromJson(World& world, const std::string& path, const std::string& json) {
    ContentLoader& loader = Loader(world);
    std::string why;
    if (!IsValidResourcePath(path, why)) return {false, "\"" + path + "\" is not a template resource path: " + why};
    loader.AddFile(path + ".json", json);
    LoadResult r;
    LoadTemplate(world, path, &r);
    return r;
}

SceneObject* LoadTemplate(World& world, const std::string& path, LoadResult* result) {
    ContentLoader& loader = Loader(world);
    // Drops a message left by an earlier attempt, so the one taken after the load belongs to this
    // call.
    loader.TakeTemplateError(path);
    SceneObject* root = world.LoadTemplate(path);
    if (result) {
        if (root) {
            *result = {};
        } else {
            // The world hands back only a pointer, so the reason is fetched from the loader, where
            // the file's builder stored it under this path.
            std::string e = loader.TakeTemplateError(path);
            *result = {false, e.empty() ? "no template \"" + path + "\": there is no file " +
                                              loader.FileLabel(path + ".json") + " and none is registered in code"
                                        : e};
        }
    }
    return root;
}

CheckReport LoadEveryFile(World& world) {
    ContentLoader& loader = Loader(world);
    // Failures are collected rather than returned, so one bad file does not hide the errors of
    // later ones.
    CheckReport report;
    for (const auto& rel : loader.ListFiles()) {
        // ListFiles returns only names ending in ".json", so five characters can be cut:
        // "Levels/Level1.json" gives "Levels/Level1".
        std::string stem = rel.substr(0, rel.size() - 5);
        if (rel.rfind("scenes/", 0) == 0) {
            std::string name = stem.substr(7);
            if (name.find('/') != std::string::npos) {
                report.errors.push_back(loader.FileLabel(rel) + ": scene files live directly in scenes/");
                continue;
            }
            ++report.scenes;
            LoadResult r = world.LoadSceneNow(name);
            if (!r.ok) report.errors.push_back(r.error);
        } else if (rel.rfind("assets/", 0) == 0) {
            ++report.assetFiles;
            LoadResult r = loader.LoadAssetFile(rel);
            if (!r.ok) report.errors.push_back(r.error);
        } else {
            ++report.templates;
            LoadResult r;
            LoadTemplate(world, stem, &r);
            if (!r.ok) report.errors.push_back(r.error);
        }
    }
    return report;
}

}  // namespace Content

}  // namespace engine
