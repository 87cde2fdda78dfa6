// Builds scenes, templates and asset declarations from JSON: objects first, then fields, so references may look ahead.
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/TextCheck.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// The shipped files nest about 20 deep. The builders recurse per level, so a file far deeper than any layout would
// need is refused before it is parsed rather than allowed to exhaust the stack.
constexpr int MaxNesting = 128;

// The prefix test lets a content file carry notes as keys, which CheckKeys and FillFields skip.
// ParseStrict still counts them as keys, so two notes in one object need different text after the
// slashes.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// "Levels/Level1" gives "Level1"; a path without a slash comes back whole.
std::string Leaf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(std::initializer_list<const char*> keys) {
    std::string s;
    for (const char* k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
    return s;
}

// Loading one file: phase one builds objects and components and notes each "fields" object; phase two fills the
// fields, when every object a reference may name exists.
class FileBuild {
public:
    // `file` is the label that starts each error message, so callers pass FileLabel's result
    // rather than the bare relative path.
    FileBuild(ContentLoader& loader, World& world, std::string file)
        : loader_(loader), world_(world), ctx_(world, &loader, std::move(file)) {}

    LoadContext& ctx() { return ctx_; }
    const std::string& error() const { return error_; }

    bool Fail(const std::string& pointer, const std::string& message) {
        error_ = ctx_.file() + ": " + (pointer.empty() ? std::string() : pointer + ": ") + message;
        return false;
    }

    // `j` must already be known to be an object, because the iterator's key() throws on an array.
    // The callers test is_object() first.
    bool CheckKeys(const json& j, const std::string& ptr, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (IsComment(key)) continue;
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok)
                return Fail(ptr + "/" + PointerSegment(key),
                            "unknown key \"" + key + "\" (expected one of: " + Join(allowed) + ")");
        }
        return true;
    }

    // `target`: build into this object (a template's root) instead of creating one; `alias` is then the only name
    // the description may give it.
    bool BuildObject(const json& j, const std::string& ptr, SceneObject* target, Transform* parent,
                     const std::string& alias, SceneObject*& out) {
        // Builds one object and, through AddChildren, everything below it, parents before
        // children. Component fields are only queued here, so the caller still has to run
        // FillFields once the whole tree stands. The "template" test comes before the key check
        // because an instance accepts keys a plain object does not, such as "overrides".
        if (!j.is_object()) return Fail(ptr, ExpectedGot("an object description", j));
        if (j.contains("template")) return BuildInstance(j, ptr, target, parent, alias, out);
        if (!CheckKeys(j, ptr, {"name", "active", "tag", "layer", "position", "rotation", "scale", "components",
                                "children"}))
            return false;
        std::string name;
        // With a `target` the name is only compared with `alias` and never applied: the object may
        // already carry the name its instance gave it.
        if (!ReadName(j, ptr, target, alias, name)) return false;
        SceneObject* obj = target ? target : world_.CreateObject(name, parent);
        // Set before the steps that can fail, so BuildScene can register even a half-built root
        // with its context.
        out = obj;
        if (!ApplyCommon(*obj, j, ptr)) return false;
        if (j.contains("components") && !AddComponents(*obj, j["components"], ptr + "/components")) return false;
        if (j.contains("children") && !AddChildren(*obj, j["children"], ptr + "/children")) return false;
        return true;
    }

    // Phase two. Must run after the last BuildObject of the file, while the parsed document is
    // still held. Entries load in the order they were queued, so when two of them set the same
    // field of one component, the later one wins.
    bool FillFields() {
        for (const auto& p : pending_) {
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const std::string& key = it.key();
                if (IsComment(key)) continue;
                std::string ptr = p.pointer + "/" + PointerSegment(key);
                const FieldInfo* f = p.info->FindField(key);
                if (!f) {
                    std::string known;
                    for (const auto& fi : p.info->fields) known += (known.empty() ? "" : ", ") + fi.name;
                    return Fail(ptr, "unknown field \"" + key + "\" of " + p.info->name + " (known: " +
                                         (known.empty() ? "none" : known) + ")");
                }
                std::string err;
                // Drops any pointer left by an earlier load, so that on failure the part appended
                // to `ptr` belongs to this field alone.
                ctx_.TakeErrorPointer();
                if (!f->load(*p.component, it.value(), ctx_, err)) return Fail(ptr + ctx_.TakeErrorPointer(), err);
            }
        }
        return true;
    }

private:
    // Holds plain pointers: `fields` points into the parsed document and `component` into the
    // object under construction. Both have to outlive FillFields; the build functions keep the
    // document's shared_ptr for that reason.
    struct Pending {
        Component* component;
        const ComponentTypeInfo* info;
        const json* fields;
        std::string pointer;  // of the "fields" object
    };

    bool ReadName(const json& j, const std::string& ptr, SceneObject* target, const std::string& alias,
                  std::string& name) {
        // A template's root and an instance may leave the name out. `name` then stays empty, which
        // BuildInstance takes as "use the template's own name".
        if (!j.contains("name")) {
            if (target || j.contains("template")) return true;
            return Fail(ptr, "missing \"name\" (expected a string)");
        }
        // The slash is refused because override paths such as "Kitchen/Grill" use it as the
        // separator between names.
        const json& n = j["name"];
        if (!n.is_string() || n.get_ref<const std::string&>().empty() ||
            n.get_ref<const std::string&>().find('/') != std::string::npos)
            return Fail(ptr + "/name", ExpectedGot("a non-empty name without \"/\"", n));
        name = n.get<std::string>();
        if (target && name != alias)
            return Fail(ptr + "/name", ExpectedGot("\"" + alias + "\" (a template's root is named after its file)", n));
        return true;
    }

    // Keys that are absent leave the object as it is. Instances and overrides depend on this,
    // since they run it over values the template has already set and change just what they
    // mention.
    bool ApplyCommon(SceneObject& obj, const json& j, const std::string& ptr) {
        std::string err;
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(ptr + "/active", ExpectedGot("true or false", j["active"]));
            obj.SetActive(j["active"].get<bool>());
        }
        if (j.contains("tag")) {
            const json& t = j["tag"];
            if (!t.is_string() || t.get_ref<const std::string&>().empty())
                return Fail(ptr + "/tag", ExpectedGot("a non-empty tag name", t));
            obj.SetTag(t.get<std::string>());
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            if (!l.is_string() || l.get_ref<const std::string&>().empty())
                return Fail(ptr + "/layer", ExpectedGot("a layer name such as \"Default\"", l));
            const std::string& name = l.get_ref<const std::string&>();
            int layer = Layers::NameToLayer(name);
            // NameToLayer falls back to Default when all 32 are taken; content must not land on the wrong layer.
            if (layer == 0 && name != "Default")
                return Fail(ptr + "/layer", "no room for the layer \"" + name + "\": all 32 layers are in use");
            obj.SetLayer(layer);
        }
        if (j.contains("position")) {
            Vector3 v;
            if (!FieldCodec<Vector3>{}.Load(v, j["position"], ctx_, err)) return Fail(ptr + "/position", err);
            obj.transform().SetLocalPosition(v);
        }
        if (j.contains("rotation")) {
            Quaternion q;
            if (!FieldCodec<Quaternion>{}.Load(q, j["rotation"], ctx_, err)) return Fail(ptr + "/rotation", err);
            obj.transform().SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            Vector3 v;
            if (!FieldCodec<Vector3>{}.Load(v, j["scale"], ctx_, err)) return Fail(ptr + "/scale", err);
            obj.transform().SetLocalScale(v);
        }
        return true;
    }

    // Returns null with the error already recorded, so callers only need to return false. A "type"
    // that is not a string takes the same path as an unknown name and gets the same message.
    const ComponentTypeInfo* ReadType(const json& entry, const std::string& ptr) {
        if (!entry.contains("type")) {
            Fail(ptr, "missing \"type\" (expected a registered component type)");
            return nullptr;
        }
        const json& t = entry["type"];
        const ComponentTypeInfo* info = t.is_string() ? TypeRegistry::Get().Find(t.get<std::string>()) : nullptr;
        if (!info) Fail(ptr + "/type", ExpectedGot("a registered component type", t));
        return info;
    }

    // Shared by added and overridden components. "enabled" takes effect at once, while the fields
    // wait for FillFields because they may name objects that come later in the file.
    bool ReadEnabledAndFields(Component& c, const ComponentTypeInfo& info, const json& entry, const std::string& ptr) {
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean())
                return Fail(ptr + "/enabled", ExpectedGot("true or false", entry["enabled"]));
            c.SetEnabled(entry["enabled"].get<bool>());
        }
        if (entry.contains("fields")) {
            const json& f = entry["fields"];
            if (!f.is_object()) return Fail(ptr + "/fields", ExpectedGot("an object of field values", f));
            // Stores the address of the JSON inside the document, not a copy; `f` must therefore
            // stay a reference.
            pending_.push_back({&c, &info, &f, ptr + "/fields"});
        }
        return true;
    }

    bool AddComponents(SceneObject& obj, const json& list, const std::string& ptr) {
        if (!list.is_array()) return Fail(ptr, ExpectedGot("an array of components", list));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            const json& entry = list[i];
            if (!entry.is_object())
                return Fail(p, ExpectedGot("a component {\"type\": ..., \"fields\": {...}}", entry));
            if (!CheckKeys(entry, p, {"type", "enabled", "fields"})) return false;
            const ComponentTypeInfo* info = ReadType(entry, p);
            if (!info) return false;
            // The component starts with its type's defaults; a field the file does not mention
            // keeps them.
            Component* c = info->add(obj);
            if (!c) return Fail(p + "/type", "the type " + info->name + " could not be added");
            if (!ReadEnabledAndFields(*c, *info, entry, p)) return false;
        }
        return true;
    }

    bool AddChildren(SceneObject& obj, const json& list, const std::string& ptr) {
        if (!list.is_array()) return Fail(ptr, ExpectedGot("an array of objects", list));
        for (size_t i = 0; i < list.size(); ++i) {
            SceneObject* child = nullptr;
            if (!BuildObject(list[i], ptr + "/" + std::to_string(i), nullptr, &obj.transform(), {}, child))
                return false;
        }
        return true;
    }

    // Builds an instance in layers: the template's content, then the instance's own common values,
    // then overrides, then extra components and children. Each layer sees the result of the one
    // before, so changing the order changes which value wins.
    bool BuildInstance(const json& j, const std::string& ptr, SceneObject* target, Transform* parent,
                       const std::string& alias, SceneObject*& out) {
        if (!CheckKeys(j, ptr, {"template", "name", "active", "tag", "layer", "position", "rotation", "scale",
                                "overrides", "components", "children"}))
            return false;
        const json& t = j["template"];
        std::string why;
        if (!t.is_string()) return Fail(ptr + "/template", ExpectedGot("a template resource path", t));
        std::string path = t.get<std::string>();
        if (!IsValidResourcePath(path, why))
            return Fail(ptr + "/template", ExpectedGot("a template resource path", t) + " (" + why + ")");
        std::string name;
        if (!ReadName(j, ptr, target, alias, name)) return false;
        // Tested before anything is created, since a template that reaches itself would otherwise
        // recurse without end. If A instances B and B instances A, the message ends in "A -> B ->
        // A".
        if (loader_.IsBuilding(path))
            return Fail(ptr + "/template", "template instance cycle: " + loader_.CycleText(path));

        SceneObject* obj = nullptr;
        // A file wins over a template registered in code under the same path.
        if (loader_.HasFile(path + ".json")) {
            obj = target ? target : world_.CreateObject(name.empty() ? Leaf(path) : name, parent);
            out = obj;
            // Builds the file straight into the new object instead of copying a prototype. The
            // nested build has its own FileBuild and fills its fields before returning, so values
            // this file overrides are loaded later and replace the template's. Its error already
            // names the inner file, and the outer file and pointer are put in front.
            LoadResult r = loader_.BuildTemplate(path, *obj);
            if (!r.ok) return Fail(ptr + "/template", "in template \"" + path + "\": " + r.error);
        } else if (loader_.IsCodeTemplate(path)) {
            // A code template is obtained by spawning a copy, which creates a new object and so
            // cannot be built into the root that already exists.
            if (target)
                return Fail(ptr + "/template", "a template's root can only instance a template file; \"" + path +
                                                   "\" is registered in code");
            // The world hands out the template's original, which has to stay untouched. The
            // instance is a spawned copy, and everything below is applied to that copy.
            SceneObject* original = world_.LoadTemplate(path);
            if (!original)
                return Fail(ptr + "/template", "the template \"" + path + "\" failed to build (see the log)");
            obj = world_.Spawn(*original, parent);
            if (!obj) return Fail(ptr + "/template", "the template \"" + path + "\" could not be copied");
            out = obj;
            obj->SetName(name.empty() ? original->name() : name);
        } else {
            return Fail(ptr + "/template", "expected an existing template, but there is no file " +
                                               loader_.FileLabel(path + ".json") + " and none is registered in code");
        }
        if (!ApplyCommon(*obj, j, ptr)) return false;
        // Runs before the instance's own components and children are added, so paths and component
        // indexes refer to the template's content alone. Adding a component to an instance does
        // not shift the index an override uses.
        if (j.contains("overrides") && !ApplyOverrides(*obj, j["overrides"], ptr + "/overrides")) return false;
        if (j.contains("components") && !AddComponents(*obj, j["components"], ptr + "/components")) return false;
        if (j.contains("children") && !AddChildren(*obj, j["children"], ptr + "/children")) return false;
        return true;
    }

    // Entries run in list order, and a later one sees the names, values and active states that
    // earlier ones set. A failure stops at that entry without undoing the ones before it.
    bool ApplyOverrides(SceneObject& instance, const json& list, const std::string& ptr) {
        if (!list.is_array()) return Fail(ptr, ExpectedGot("an array of overrides", list));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            const json& o = list[i];
            if (!o.is_object()) return Fail(p, ExpectedGot("an override {\"path\": ..., ...}", o));
            if (!CheckKeys(o, p, {"path", "name", "active", "tag", "layer", "position", "rotation", "scale",
                                  "components"}))
                return false;
            // A missing or empty "path" means the root of the instance itself.
            SceneObject* target = &instance;
            if (o.contains("path")) {
                const json& path = o["path"];
                if (!path.is_string())
                    return Fail(p + "/path", ExpectedGot("a path inside the instance such as \"Kitchen/Grill\"", path));
                std::string err;
                if (!path.get_ref<const std::string&>().empty()) {
                    target = FindUniquePath(instance, path.get_ref<const std::string&>(), err);
                    if (!target) return Fail(p + "/path", err);
                }
            }
            if (o.contains("name")) {
                const json& n = o["name"];
                if (!n.is_string() || n.get_ref<const std::string&>().empty() ||
                    n.get_ref<const std::string&>().find('/') != std::string::npos)
                    return Fail(p + "/name", ExpectedGot("a non-empty name without \"/\"", n));
                target->SetName(n.get<std::string>());
            }
            if (!ApplyCommon(*target, o, p)) return false;
            if (o.contains("components") && !OverrideComponents(*target, o["components"], p + "/components"))
                return false;
        }
        return true;
    }

    // Changes components that already exist and never adds one. "index" picks among several of the
    // same type on one object, counted from 0 in component order, and defaults to the first.
    bool OverrideComponents(SceneObject& obj, const json& list, const std::string& ptr) {
        if (!list.is_array()) return Fail(ptr, ExpectedGot("an array of component overrides", list));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string p = ptr + "/" + std::to_string(i);
            const json& entry = list[i];
            if (!entry.is_object())
                return Fail(p, ExpectedGot("a component override {\"type\": ..., \"fields\": {...}}", entry));
            if (!CheckKeys(entry, p, {"type", "index", "enabled", "fields"})) return false;
            const ComponentTypeInfo* info = ReadType(entry, p);
            if (!info) return false;
            long long index = 0;
            std::string err;
            if (entry.contains("index") && !LoadInteger(entry["index"], 0, 1 << 20, index, err, "an index from 0"))
                return Fail(p + "/index", err);
            Component* found = nullptr;
            long long seen = 0;
            for (const auto& c : obj.components()) {
                const Component& component = *c;
                // Compares the exact runtime type, so a component of a derived type does not
                // match. `seen` advances only on a match: for types A, B, A and index 1, the first
                // A raises it from 0 to 1, B is passed over, and the second A is taken. If nothing
                // is found it holds the total for the message.
                if (std::type_index(typeid(component)) == info->type && seen++ == index) {
                    found = c.get();
                    break;
                }
            }
            if (!found)
                return Fail(p, "expected a " + info->name + (index ? " number " + std::to_string(index) : "") +
                                   " on \"" + obj.name() + "\" to override, but it has " + std::to_string(seen));
            // The override's fields join this file's queue. The template's fields are already in
            // place by then, so fields the override leaves out keep the template's values.
            if (!ReadEnabledAndFields(*found, *info, entry, p)) return false;
        }
        return true;
    }

    ContentLoader& loader_;
    World& world_;
    LoadContext ctx_;
    std::vector<Pending> pending_;
    std::string error_;
};

// Parses with duplicate keys refused: the parser would keep the last one silently.
json ParseStrict(const std::string& text) {
    // One set of keys for each object still open, innermost last. {"a": {"a": 1}} passes because
    // each "a" goes into its own set; {"a": 1, "a": 2} fails when the second insert into the same
    // set reports a duplicate.
    std::vector<std::set<std::string>> keys;
    json::parser_callback_t cb = [&keys](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: keys.emplace_back(); break;
            case json::parse_event_t::object_end:
                if (!keys.empty()) keys.pop_back();
                break;
            case json::parse_event_t::key:
                // Throwing ends the parse at once; Parsed catches it together with the parser's
                // own exceptions and turns it into an error message.
                if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second)
                    throw std::runtime_error("the key \"" + parsed.get<std::string>() +
                                             "\" appears twice in one object");
                break;
            default: break;
        }
        return true;
    };
    return json::parse(text, cb);
}

}  // namespace

ContentLoader::ContentLoader(World& world) : world_(&world) {}

void ContentLoader::Install() {
    if (installed_) return;
    // Set before the files are registered, because RegisterTemplateFile does nothing while this is
    // false. It also makes a second Install harmless.
    installed_ = true;
    World* w = world_;
    world_->SetSceneFallback(
        [w](World&, Scene& scene) { return w->GetSystem<ContentLoader>().BuildScene(scene.name()); });
    RegisterTemplateFiles();
}

// The world's template fallback would not learn the path it is asked for, so every template file gets a builder of
// its own; paths without a file stay unknown to the world, which then says so.
void ContentLoader::RegisterTemplateFiles() {
    for (const auto& rel : ListFiles()) RegisterTemplateFile(rel);
}

// Called for each listed file and for each file added in memory. Scenes and asset files are left
// out because they are loaded by other routes. "Levels/Level1.json" is registered as
// "Levels/Level1".
void ContentLoader::RegisterTemplateFile(const std::string& rel) {
    if (!installed_ || !rel.ends_with(".json")) return;
    if (rel.rfind("scenes/", 0) == 0 || rel.rfind("assets/", 0) == 0) return;
    std::string path = rel.substr(0, rel.size() - 5);
    // A path is registered with the world once, even if its file is added again. The builder
    // captures just the path and looks the text up when it runs, so replaced text needs no new
    // registration.
    if (!registered_.insert(path).second) return;
    World* w = world_;
    world_->RegisterTemplate(path, [w, path](World&, SceneObject& root) {
        ContentLoader& loader = w->GetSystem<ContentLoader>();
        LoadResult r = loader.BuildTemplate(path, root);
        // Kept by path so that the message can be fetched afterwards with TakeTemplateError.
        if (!r.ok) loader.templateErrors_[path] = r.error;
        return r;
    });
}

void ContentLoader::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = std::move(root);
    // The same relative path may name a different file under the new root, so no parsed document
    // is kept. Files held in memory stay and are parsed again when next needed.
    parsed_.clear();
    RegisterTemplateFiles();
}

void ContentLoader::AddFile(const std::string& relPath, std::string text) {
    memory_[relPath] = std::move(text);
    // Without this, Parsed would go on returning the document made from the old text. A build
    // already under way holds its own shared_ptr and is not disturbed.
    parsed_.erase(relPath);
    RegisterTemplateFile(relPath);
}

// Memory is asked first, matching the order in Parsed. The error_code overload turns a file system
// error into "no such file" instead of an exception.
bool ContentLoader::HasFile(const std::string& relPath) const {
    if (memory_.count(relPath)) return true;
    if (root_.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ + "/" + relPath, ec);
}

// Files in memory are shown by relative path and others by where they are looked for on disk,
// which also makes "there is no file ..." messages point at the expected place.
std::string ContentLoader::FileLabel(const std::string& relPath) const {
    if (memory_.count(relPath) || root_.empty()) return relPath;
    return root_ + "/" + relPath;
}

std::vector<std::string> ContentLoader::ListFiles() const {
    // The set lists a file once when it exists both in memory and on disk, and gives a sorted
    // order that does not depend on how the directory is walked.
    std::set<std::string> out;
    for (const auto& [rel, text] : memory_)
        if (rel.size() > 5 && rel.ends_with(".json")) out.insert(rel);
    std::error_code ec;
    if (!root_.empty() && std::filesystem::is_directory(root_, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // Relative to the root and with forward slashes on every platform, so the result
            // matches the keys of `memory_` and the "scenes/" and "assets/" prefix tests.
            out.insert(std::filesystem::relative(it->path(), root_, ec).generic_string());
        }
    }
    return {out.begin(), out.end()};
}

bool ContentLoader::IsCodeTemplate(const std::string& path) {
    // The world's answer alone is not enough: template files are registered there too, by
    // RegisterTemplateFile. The absence of a file is what tells a code template apart.
    return !HasFile(path + ".json") && world_->HasTemplate(path);
}

bool ContentLoader::HasTemplate(const std::string& path) { return HasFile(path + ".json") || IsCodeTemplate(path); }

bool ContentLoader::IsBuilding(const std::string& path) const {
    return std::find(building_.begin(), building_.end(), path) != building_.end();
}

// Starts at the first occurrence of `path`, leaving out templates that merely led to the cycle.
// With A, B and C being built and B requested again, the text is "B -> C -> B".
std::string ContentLoader::CycleText(const std::string& path) const {
    std::string s;
    bool in = false;
    for (const auto& p : building_) {
        in = in || p == path;
        if (in) s += p + " -> ";
    }
    return s + path;
}

// Returns the document of a file, parsed at most once until AddFile or SetRoot drops it; a change
// on disk goes unnoticed until then. Failures are not stored, so a later call tries again. On
// null, `error` holds the complete message with the file's label.
std::shared_ptr<const json> ContentLoader::Parsed(const std::string& relPath, std::string& error) {
    if (auto it = parsed_.find(relPath); it != parsed_.end()) return it->second;
    std::string text;
    if (auto it = memory_.find(relPath); it != memory_.end()) {
        text = it->second;
    } else {
        std::ifstream in(root_ + "/" + relPath, std::ios::binary);
        if (!in) {
            error = FileLabel(relPath) + ": cannot be read";
            return nullptr;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    if (std::string why; !CheckJsonText(text, MaxNesting, why)) {
        error = FileLabel(relPath) + ": " + why;
        return nullptr;
    }
    try {
        auto doc = std::make_shared<const json>(ParseStrict(text));
        parsed_[relPath] = doc;
        return doc;
    } catch (const std::exception& e) {
        // Errors thrown for duplicate keys lack the parser's prefix and pass through unchanged.
        std::string what = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what was expected.
        if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
            what = what.substr(what.find("] ") + 2);
        error = FileLabel(relPath) + ": malformed JSON: " + what;
        return nullptr;
    }
}

// Builds all top-level objects first and fills fields once at the end, so the first object may
// refer to the last. On failure the result carries the message, and objects created up to that
// point are not removed here.
LoadResult ContentLoader::BuildScene(const std::string& name) {
    std::string why;
    if (name.empty() || name.find('/') != std::string::npos || !IsValidResourcePath(name, why))
        return {false, "the scene name \"" + name + "\" cannot name a file under scenes/"};
    std::string rel = "scenes/" + name + ".json";
    if (!HasFile(rel)) return {false, "no scene \"" + name + "\": there is no file " + FileLabel(rel)};
    std::string error;
    auto doc = Parsed(rel, error);
    if (!doc) return {false, error};
    FileBuild b(*this, *world_, FileLabel(rel));
    if (!doc->is_object()) {
        b.Fail("", ExpectedGot("an object {\"objects\": [...]}", *doc));
        return {false, b.error()};
    }
    if (!b.CheckKeys(*doc, "", {"objects"})) return {false, b.error()};
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        b.Fail("/objects", ExpectedGot("an array of objects", doc->contains("objects") ? (*doc)["objects"] : json()));
        return {false, b.error()};
    }
    const json& objects = (*doc)["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* obj = nullptr;
        bool ok = b.BuildObject(objects[i], "/objects/" + std::to_string(i), nullptr, nullptr, {}, obj);
        // Comes before the test of `ok` so that a root whose build failed halfway is registered
        // too. `obj` is still null when the description was refused before an object was created.
        if (obj) b.ctx().AddRoot(obj);
        if (!ok) return {false, b.error()};
    }
    if (!b.FillFields()) return {false, b.error()};
    return {};
}

// Builds into a root supplied by the caller, either the world's registered builder or
// BuildInstance. The root may already have a name and a parent, and neither is changed here.
LoadResult ContentLoader::BuildTemplate(const std::string& path, SceneObject& root) {
    std::string why;
    if (!IsValidResourcePath(path, why)) return {false, "\"" + path + "\" is not a template resource path: " + why};
    if (path.rfind("scenes/", 0) == 0 || path.rfind("assets/", 0) == 0)
        return {false, "\"" + path + "\" is not a template: scenes/ and assets/ hold scenes and asset declarations"};
    // BuildInstance makes the same test, but a call that arrives through the world's builder does
    // not pass through there.
    if (IsBuilding(path)) return {false, "template instance cycle: " + CycleText(path)};
    std::string rel = path + ".json";
    if (!HasFile(rel)) return {false, "no template \"" + path + "\": there is no file " + FileLabel(rel)};
    std::string error;
    auto doc = Parsed(rel, error);
    if (!doc) return {false, error};

    building_.push_back(path);
    // Takes the path off the stack on each way out, including the early error returns. A path left
    // behind would make the next attempt to build that template fail as a cycle.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{building_};

    FileBuild b(*this, *world_, FileLabel(rel));
    if (!doc->is_object()) {
        b.Fail("", ExpectedGot("an object {\"root\": {...}}", *doc));
        return {false, b.error()};
    }
    if (!b.CheckKeys(*doc, "", {"root"})) return {false, b.error()};
    if (!doc->contains("root")) {
        b.Fail("/root", "missing \"root\" (expected the template's root object)");
        return {false, b.error()};
    }
    std::string leaf = Leaf(path);
    // Registered under the file's leaf name because the object itself may carry an instance's
    // name. This has to happen before FillFields, which resolves references through the context.
    b.ctx().AddRoot(&root, leaf);
    SceneObject* built = nullptr;
    if (!b.BuildObject((*doc)["root"], "/root", &root, nullptr, leaf, built)) return {false, b.error()};
    if (!b.FillFields()) return {false, b.error()};
    return {};
}

// Declares a file's assets all together or not at all: they are collected first and handed to
// Assets after the last one has been built. A failure in the fifth entry leaves the first four
// unregistered.
LoadResult ContentLoader::LoadAssetFile(const std::string& relPath) {
    std::string error;
    auto doc = Parsed(relPath, error);
    if (!doc) return {false, error};
    FileBuild b(*this, *world_, FileLabel(relPath));
    LoadContext& ctx = b.ctx();
    if (!doc->is_object()) {
        b.Fail("", ExpectedGot("an object {\"assets\": [...]}", *doc));
        return {false, b.error()};
    }
    if (!b.CheckKeys(*doc, "", {"assets"})) return {false, b.error()};
    const json& list = doc->contains("assets") ? (*doc)["assets"] : json();
    if (!list.is_array()) {
        b.Fail("/assets", ExpectedGot("an array of asset declarations", list));
        return {false, b.error()};
    }
    struct Declared {
        std::type_index type;
        std::string name;
        std::shared_ptr<void> asset;
    };
    std::vector<Declared> declared;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string p = "/assets/" + std::to_string(i);
        const json& a = list[i];
        if (!a.is_object()) {
            b.Fail(p, ExpectedGot("{\"kind\": ..., \"name\": ..., \"fields\": {...}}", a));
            return {false, b.error()};
        }
        if (!b.CheckKeys(a, p, {"kind", "name", "fields"})) return {false, b.error()};
        const json kind = a.contains("kind") ? a["kind"] : json();
        const Assets::Kind* k = kind.is_string() ? Assets::FindKind(kind.get<std::string>()) : nullptr;
        if (!k) {
            b.Fail(p + "/kind", ExpectedGot("a registered asset kind", kind));
            return {false, b.error()};
        }
        const json name = a.contains("name") ? a["name"] : json();
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            b.Fail(p + "/name", ExpectedGot("a non-empty asset name", name));
            return {false, b.error()};
        }
        // The check covers kind and name together, so two kinds may share a name. Across files
        // there is no such refusal: Assets::Put replaces the earlier entry.
        if (ctx.FindDeclaredAsset(k->type, name.get<std::string>())) {
            b.Fail(p + "/name", "a " + k->name + " named " + name.dump() + " is already declared in this file");
            return {false, b.error()};
        }
        const json fields = a.contains("fields") ? a["fields"] : json::object();
        if (!fields.is_object()) {
            b.Fail(p + "/fields", ExpectedGot("an object of field values", fields));
            return {false, b.error()};
        }
        std::string err;
        ctx.TakeErrorPointer();
        std::shared_ptr<void> asset = k->build(fields, ctx, err);
        if (!asset) {
            b.Fail(p + "/fields" + ctx.TakeErrorPointer(), err);
            return {false, b.error()};
        }
        // Makes the asset visible to the entries after it, since an AssetRef asks the context
        // before the global table. An entry can therefore name one declared above it in the same
        // file, but not a new one declared below.
        ctx.DeclareAsset(k->type, name.get<std::string>(), asset);
        declared.push_back({k->type, name.get<std::string>(), asset});
    }
    for (auto& d : declared) Assets::Put(d.type, d.name, d.asset);
    return {};
}

LoadResult ContentLoader::LoadAssetFiles() {
    // Files load in ListFiles' sorted order, so "assets/B.json" can use assets from
    // "assets/A.json" but not the other way round on a first load. The first failure ends the
    // loop; assets from earlier files stay registered.
    for (const auto& rel : ListFiles())
        if (rel.rfind("assets/", 0) == 0) {
            LoadResult r = LoadAssetFile(rel);
            if (!r.ok) {
                Log::Error("content: " + r.error);
                return r;
            }
        }
    return {};
}

// Hands the message over and forgets it, so a second call for the same path returns an empty
// string, as does a path with no recorded failure.
std::string ContentLoader::TakeTemplateError(const std::string& path) {
    auto it = templateErrors_.find(path);
    if (it == templateErrors_.end()) return {};
    std::string e = std::move(it->second);
    templateErrors_.erase(it);
    return e;
}

}  // namespace engine
