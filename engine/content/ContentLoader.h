// The per-world content loader behind Content.h: where files come from, the parsed-file cache and the builders.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/World.h"

namespace engine {

class ContentLoader : public WorldSystem {
public:
    explicit ContentLoader(World& world);

    // Sets the world's scene fallback to this loader and registers a builder for every template file (once; files
    // added later are registered as they come).
    void Install();
    void SetRoot(std::string root);
    const std::string& root() const { return root_; }
    void AddFile(const std::string& relPath, std::string text);

    // relPath is relative to the content root ("Levels/Level1.json").
    bool HasFile(const std::string& relPath) const;
    // How errors name a file: the disk path, or the relative path for a file held in memory.
    std::string FileLabel(const std::string& relPath) const;
    // Every .json file, relative, sorted.
    std::vector<std::string> ListFiles() const;

    // A content file or a template the world knows from code.
    bool HasTemplate(const std::string& path);
    // Registered with World::RegisterTemplate (or already built), and no file of that path.
    bool IsCodeTemplate(const std::string& path);
    bool IsBuilding(const std::string& path) const;
    // "Levels/A -> Levels/B -> Levels/A"
    std::string CycleText(const std::string& path) const;

    LoadResult BuildScene(const std::string& name);
    // Builds the template file at `path` into `root` (the root's name is the caller's business).
    LoadResult BuildTemplate(const std::string& path, SceneObject& root);
    LoadResult LoadAssetFile(const std::string& relPath);
    LoadResult LoadAssetFiles();

    // The message of the last failed build of a template path through the world's fallback.
    std::string TakeTemplateError(const std::string& path);

    // The parsed file, or null with `error` (a full message naming the file).
    std::shared_ptr<const nlohmann::json> Parsed(const std::string& relPath, std::string& error);

private:
    World* world_;
    bool installed_ = false;
    std::string root_;
    std::map<std::string, std::string> memory_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> parsed_;
    std::vector<std::string> building_;  // template paths being built, outermost first
    std::map<std::string, std::string> templateErrors_;
    std::set<std::string> registered_;  // template paths given a builder

    void RegisterTemplateFiles();
    void RegisterTemplateFile(const std::string& relPath);
};

}  // namespace engine
