// Scene objects, transforms and the component base's forwarding operations.
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <new>
#if __has_include(<memory_resource>)
#include <memory_resource>
#else
#include <mutex>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// ---------------- Transform

Vector3 Transform::position() const {
    // The object's own rotation and scale play no part here: its local position is a point in the
    // parent's space, so only the parent's matrix applies. A root's local position already is its
    // world position.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor multiplies from the left, so the result is root * ... * parent * own, and the
    // object's own rotation acts on a vector first. Swapping the operands would apply the chain in
    // the wrong order.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Scales multiply per axis and ignore the rotations between levels, so under a rotated,
    // unevenly scaled parent the result is only an approximation.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale_, s);
    return s;
}
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Recurses up to the root on each call and caches nothing. A moved ancestor therefore needs no
    // invalidation, but the cost grows with depth, so take the matrix once when converting many
    // points.
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}
void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
}
void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // over repeated sets.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world).normalized();
}
void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // The limit is on the squared length, so targets closer than 1e-6 units leave the rotation
    // alone; they give no usable direction.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}
Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: position among the scene's roots.
        if (!owner_->scene()) return 0;
        auto roots = owner_->scene()->GetRootObjects();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& ch = parent_->children_;
    return static_cast<int>(std::find(ch.begin(), ch.end(), this) - ch.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& ch = parent_->children_;
    ch.erase(std::find(ch.begin(), ch.end(), this));
    // Clamped after the erase, when the list is one shorter. With three children, SetAsLastSibling
    // passes 3, two remain, and the insert lands at index 2, the end.
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Each level takes the first child with a matching name and does not come back to try a
        // later namesake. An empty path skips the loop and yields this transform itself.
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}
void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself as well, so this also refuses making an object
    // its own parent. A cycle would make the loops that walk up parent_ run forever.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + owner_->name() + "' cannot become a child of its own descendant");
        return;
    }
    // The world pose must be read before the links change, because all three queries walk the
    // current parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::find(ch.begin(), ch.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        // The new parent's scale is divided out per axis: world scale 2 under a parent of scale 4
        // gives a local scale of 0.5. Where the parent's scale is nearly zero, the world value is
        // kept instead of dividing.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    World& w = owner_->world();
    // An object follows its new parent into that parent's scene; one that becomes a root stays in
    // the scene it had. Both world calls come after the relinking, so they see the new hierarchy.
    if (parent_ && parent_->owner_->scene() != owner_->scene()) w.MoveToScene(*owner_, parent_->owner_->scene());
    w.PropagateActive(*owner_);
}

// ---------------- SceneObject

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::layerName() const { return Layers::LayerToName(layer_); }
void SceneObject::SetLayer(std::string_view name) { layer_ = Layers::NameToLayer(name); }

namespace Layers {
static std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
// A lookup with a side effect: an unknown name is registered on the spot. Default holds index 0,
// which leaves room for 31 more names; after that, unknown names share layer 0 with Default.
int NameToLayer(std::string_view name) {
    auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    if (n.size() >= 32) {
        Log::Error("layers: no room for layer '" + std::string(name) + "' (32 in use); using Default");
        return 0;
    }
    n.emplace_back(name);
    return static_cast<int>(n.size() - 1);
}
std::string LayerToName(int layer) {
    auto& n = Names();
    return layer >= 0 && static_cast<size_t>(layer) < n.size() ? n[static_cast<size_t>(layer)] : std::string();
}
}  // namespace Layers

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->PropagateActive(*this);
}

// Takes ownership of the raw pointer. The owner and the order are filled in before the world is
// told, so that the component can already reach its object at that point.
void SceneObject::AttachComponent(Component* c) {
    c->object_ = this;
    c->order_ = c->ExecutionOrder();
    components_.emplace_back(c);
    world_->OnComponentAttached(c);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->sceneObject() : nullptr;
}

// ---------------- Component

Component::~Component() = default;
static_assert(sizeof(Component) <= 64, "the component's bookkeeping must leave a small component in one cache line");

namespace {
constexpr std::size_t kSlotAlign = 64;
// Rounds up to the next multiple of 64: 1 to 64 bytes give 64, and 65 gives 128. Equal slots let
// components of different types reuse each other's memory.
std::size_t SlotSize(std::size_t size) { return (size + kSlotAlign - 1) / kSlotAlign * kSlotAlign; }
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every component gets its own heap block, so a use after destruction is still caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#if __has_include(<memory_resource>)
class SlotPool {
public:
    void* Allocate(std::size_t slot) { return pool_.allocate(slot, kSlotAlign); }
    void Deallocate(void* p, std::size_t slot) { pool_.deallocate(p, slot, kSlotAlign); }

private:
    // This resource does its own locking, which is why this variant has no mutex.
    std::pmr::synchronized_pool_resource pool_;
};
#else
// The browser toolchain's libc++ has no <memory_resource>: one free list per slot size, filled from chunks that
// are kept for the life of the process, as the pool resource would keep them (the pool is never destroyed).
class SlotPool {
public:
    void* Allocate(std::size_t slot) {
        if (slot > kLargestSlot) return ::operator new(slot, std::align_val_t(kSlotAlign));
        const std::lock_guard lock(mutex_);
        // The slot is a multiple of 64, so the division picks exactly one list: 64 uses entry 1
        // and 4096 uses entry 64.
        Node*& list = free_[slot / kSlotAlign];
        if (!list) Refill(list, slot);
        Node* node = list;
        list = node->next;
        return node;
    }
    void Deallocate(void* p, std::size_t slot) {
        if (slot > kLargestSlot) {
            ::operator delete(p, std::align_val_t(kSlotAlign));
            return;
        }
        const std::lock_guard lock(mutex_);
        Node*& list = free_[slot / kSlotAlign];
        // The freed block itself holds the link to the next free one, so the list needs no extra
        // memory. The block freed last is handed out first.
        list = new (p) Node{list};
    }

private:
    struct Node {
        Node* next;
    };
    static constexpr std::size_t kLargestSlot = 4096;
    static constexpr std::size_t kChunk = 64 * 1024;
    static void Refill(Node*& list, std::size_t slot) {
        auto* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kSlotAlign)));
        // Cuts the chunk into as many whole slots as fit: 1024 of 64 bytes, or 341 of 192 bytes
        // with the last 64 bytes left unused.
        for (std::size_t offset = 0; offset + slot <= kChunk; offset += slot) list = new (chunk + offset) Node{list};
    }
    std::mutex mutex_;
    Node* free_[kLargestSlot / kSlotAlign + 1] = {};
};
#endif

SlotPool& ComponentPool() {
    // Never destroyed: a component freed by a static destructor at exit must still find its pool.
    static auto* pool = new SlotPool();
    return *pool;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    if constexpr (!kPooled) return ::operator new(size);
    return ComponentPool().Allocate(SlotSize(size));
}
// The size must equal the one given to operator new, since it alone decides which slot size the
// block returns to.
void Component::operator delete(void* p, std::size_t size) noexcept {
    if constexpr (!kPooled) {
        ::operator delete(p, size);
        return;
    }
    ComponentPool().Deallocate(p, SlotSize(size));
}


Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // A component has no object until AttachComponent runs, so a call from its constructor only
    // records the flag.
    if (object_) object_->world().RefreshComponent(this);
}
bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && !destroying_; }

void Component::RegisterInvokeFn(const std::string& name, std::function<void(Component*)> fn) {
    // The list is created on first use, so a component without invokes pays for one pointer only,
    // which helps it stay within the 64-byte limit asserted above.
    if (!invokes_) invokes_ = std::make_unique<std::vector<InvokeEntry>>();
    for (auto& e : *invokes_)
        if (e.name == name) {
            e.fn = std::move(fn);
            return;
        }
    invokes_->push_back({name, std::move(fn)});
}
// The result points into the vector; registering another name may reallocate it and leave the
// pointer dangling.
const Component::InvokeEntry* Component::FindInvoke(const std::string& name) const {
    if (!invokes_) return nullptr;
    for (const auto& e : *invokes_)
        if (e.name == name) return &e;
    return nullptr;
}
void Component::Invoke(const std::string& name, float delay) { world().ScheduleInvoke(this, name, delay, -1.0f); }
void Component::InvokeRepeating(const std::string& name, float firstDelay, float period) {
    // A period of -1 is what Invoke passes for a single call, so a negative period is raised to 0
    // here to keep the two apart.
    world().ScheduleInvoke(this, name, firstDelay, period < 0 ? 0.0f : period);
}
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return world().HasInvoke(this, &name); }
bool Component::IsInvoking() const { return world().HasInvoke(this, nullptr); }
RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(this, id); }
void Component::StopAllRoutines() { world().StopRoutines(this); }
bool Component::IsRoutineRunning(RoutineId id) const { return world().IsRoutineRunning(id); }

void Routine::promise_type::unhandled_exception() {
    // Exceptions never cross the frame loop: report and let the routine end.
    try {
        // Rethrowing the exception being handled is how its type is recovered. Once this function
        // returns, the coroutine goes on to its final suspend, so the routine reads as done and
        // its frame stays until the owner destroys it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

// ---------------- handle table

namespace detail {
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used, so a zeroed handle is none
    return slots;
}
static std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
// Hands out a slot together with its generation, which tells successive users of the slot apart.
// Generations are odd while a slot is in use and even while it is free: the first user gets 1,
// Unregister makes it 2, and the next user gets 3.
void ObjectTable::Register(Object* obj, uint32_t& slot, uint32_t& generation) {
    auto& s = Slots();
    auto& f = FreeSlots();
    if (!f.empty()) {
        slot = f.back();
        f.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.size());
        s.push_back({nullptr, 0});
    }
    s[slot].ptr = obj;
    generation = ++s[slot].generation;
}
void ObjectTable::Unregister(uint32_t slot, uint32_t generation) {
    auto& s = Slots();
    // A stale or repeated call does nothing, so a slot that already belongs to another object is
    // not cleared and no slot enters the free list twice.
    if (slot == 0 || slot >= s.size() || !s[slot].ptr || s[slot].generation != generation) return;
    s[slot].ptr = nullptr;
    ++s[slot].generation;  // any outstanding handle now mismatches
    if (s[slot].generation < 0xFFFFFFF0u) FreeSlots().push_back(slot);  // retire a slot before it could wrap
}
size_t ObjectTable::LiveCount() {
    size_t n = 0;
    for (auto& e : Slots())
        if (e.ptr) ++n;
    return n;
}
}  // namespace detail

}  // namespace engine
