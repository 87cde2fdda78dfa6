// What a field codec sees while one content file is read: the file, its objects by path, templates and assets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class World;
class SceneObject;
class ContentLoader;

class LoadContext {
public:
    LoadContext(World& world, ContentLoader* loader, std::string file);

    World& world() const { return *world_; }
    // The file as errors name it ("content/Levels/Level1.json").
    const std::string& file() const { return file_; }

    // Top-level objects that reference paths start from. `alias` stands in for the object's live name: a template's
    // root is addressed by its file's name even while an instance gives it another.
    void AddRoot(SceneObject* obj, std::string alias = {});
    // "Root/Kitchen/Grill": a top-level object, then children by name. Null with `error` set when a step names
    // nothing or more than one object (a reference must not depend on child order).
    SceneObject* FindObject(std::string_view path, std::string& error) const;
    // A file under content/ or a template registered in code.
    bool HasTemplate(const std::string& path) const;

    // Assets declared earlier in the asset file being read; they join the asset table only if the whole file loads.
    void DeclareAsset(std::type_index type, std::string name, std::shared_ptr<void> asset);
    std::shared_ptr<void> FindDeclaredAsset(std::type_index type, const std::string& name) const;

    // A codec that fails inside a field (an array element, a struct member) puts the inner JSON pointer here,
    // innermost segment first; the loader appends it to the field's pointer.
    void PrefixErrorPointer(std::string_view segment);
    void PrefixErrorPointer(size_t index) { PrefixErrorPointer(std::to_string(index)); }
    std::string TakeErrorPointer() { return std::exchange(errorPointer_, std::string()); }

private:
    World* world_;
    ContentLoader* loader_;
    std::string file_;
    std::vector<std::pair<SceneObject*, std::string>> roots_;
    struct Declared {
        std::type_index type;
        std::string name;
        std::shared_ptr<void> asset;
    };
    std::vector<Declared> declared_;
    std::string errorPointer_;
};

// The descendant of `from` at a relative path of names ("Kitchen/Grill"), each step naming exactly one child.
SceneObject* FindUniquePath(SceneObject& from, std::string_view path, std::string& error);

// Escapes a key for a JSON pointer segment ("~" -> "~0", "/" -> "~1").
std::string PointerSegment(std::string_view key);

}  // namespace engine
