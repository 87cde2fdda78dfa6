// Path lookups and bookkeeping for the file being loaded.
#include "engine/content/LoadContext.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The one child of `from` named `name`; null with `error` when there is none or more than one.
SceneObject* UniqueChild(const SceneObject& from, std::string_view name, std::string_view path, std::string& error) {
    // Counting goes on past the first match, because one hit alone can't show that the name is
    // unique and the ambiguity message quotes the total. Names are compared exactly, case
    // included, and only direct children are looked at.
    SceneObject* found = nullptr;
    int count = 0;
    for (Transform* child : from.transform().children()) {
        SceneObject& c = child->sceneObject();
        if (c.name() == name) {
            if (!found) found = &c;
            ++count;
        }
    }
    if (count == 0) {
        error = "expected an object at \"" + std::string(path) + "\", but \"" + from.name() + "\" has no child \"" +
                std::string(name) + "\"";
        return nullptr;
    }
    if (count > 1) {
        error = "the path \"" + std::string(path) + "\" is ambiguous: \"" + from.name() + "\" has " +
                std::to_string(count) + " children named \"" + std::string(name) + "\"";
        return nullptr;
    }
    return found;
}

// `rest` is what is left of `path`; messages quote the whole path.
SceneObject* Descend(SceneObject& from, std::string_view rest, std::string_view path, std::string& error) {
    // Each round takes one name off the front of `rest` and steps down to that child:
    // "Kitchen/Grill" finds Kitchen under `from`, leaves "Grill", then finds Grill under Kitchen.
    // An empty `rest` skips the loop and yields `from` itself.
    SceneObject* cur = &from;
    while (!rest.empty()) {
        // On the last name there is no slash, and substr with npos takes everything that remains.
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        // An empty part comes from a leading or doubled slash, as in "A//B" after A has been
        // taken.
        if (part.empty()) {
            error = "expected a path of names separated by single \"/\", got \"" + std::string(path) + "\"";
            return nullptr;
        }
        cur = UniqueChild(*cur, part, path, error);
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
        // Catches a trailing slash. "A/" would otherwise end the loop here and pass as "A".
        if (rest.empty()) {
            error = "expected a path of names separated by single \"/\", got \"" + std::string(path) + "\"";
            return nullptr;
        }
    }
    return cur;
}

}  // namespace

LoadContext::LoadContext(World& world, ContentLoader* loader, std::string file)
    : world_(&world), loader_(loader), file_(std::move(file)) {}

// The pointer is stored raw, so the object must stay alive for as long as paths are looked up. It
// must not be null either, since FindObject reads its name when no alias is given.
void LoadContext::AddRoot(SceneObject* obj, std::string alias) { roots_.emplace_back(obj, std::move(alias)); }

SceneObject* LoadContext::FindObject(std::string_view path, std::string& error) const {
    if (roots_.empty()) {
        error = "this file holds no objects to reference";
        return nullptr;
    }
    // The whole shape of the path is checked before any name is matched, so a malformed path is
    // reported as such even when its first name is also unknown.
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos) {
        error = "expected an object path such as \"Root/Child\", got \"" + std::string(path) + "\"";
        return nullptr;
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    SceneObject* cur = nullptr;
    int count = 0;
    for (const auto& [obj, alias] : roots_) {
        // The name is read at lookup time, so a root added without an alias is found under its
        // current name, while one with an alias answers to the alias alone.
        const std::string& name = alias.empty() ? obj->name() : alias;
        if (name == first) {
            if (!cur) cur = obj;
            ++count;
        }
    }
    if (count == 0) {
        error = "expected an object at \"" + std::string(path) + "\", but no top-level object is named \"" +
                std::string(first) + "\"";
        return nullptr;
    }
    // Two roots that answer to the same name make every path through that name fail, even if only
    // one of them has the child asked for.
    if (count > 1) {
        error = "the path \"" + std::string(path) + "\" is ambiguous: " + std::to_string(count) +
                " top-level objects are named \"" + std::string(first) + "\"";
        return nullptr;
    }
    if (slash == std::string_view::npos) return cur;
    return Descend(*cur, path.substr(slash + 1), path, error);
}

// The path goes in twice, once to be consumed and once to be quoted whole in messages. Slashes are
// checked only as the walk reaches them, so a missing child early in the path is reported before a
// bad slash later on. An empty path returns `from`.
SceneObject* FindUniquePath(SceneObject& from, std::string_view path, std::string& error) {
    return Descend(from, path, path, error);
}

// A context without a loader knows no templates and answers false.
bool LoadContext::HasTemplate(const std::string& path) const { return loader_ && loader_->HasTemplate(path); }

void LoadContext::DeclareAsset(std::type_index type, std::string name, std::shared_ptr<void> asset) {
    declared_.push_back({type, std::move(name), std::move(asset)});
}

// Type and name must both match, so assets of different types can share a name. The earliest
// declaration wins when both are equal. The pointer comes back untyped, and `type` is the only
// record of what it may be cast to.
std::shared_ptr<void> LoadContext::FindDeclaredAsset(std::type_index type, const std::string& name) const {
    for (const auto& d : declared_)
        if (d.type == type && d.name == name) return d.asset;
    return nullptr;
}

// Prepending lets each level add its own segment as the failure travels outwards: "x" and then
// index 2 give "/2/x". The segment goes in as it is, so a key holding "/" or "~" has to pass
// through PointerSegment first.
void LoadContext::PrefixErrorPointer(std::string_view segment) {
    errorPointer_ = "/" + std::string(segment) + errorPointer_;
}

// Works in a single pass, so the "~" of an escape just written is never escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string PointerSegment(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
