// Weak handles: a slot index plus a generation, so a handle to a destroyed object reads as none forever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Process-wide slot table. A slot is reused only with a higher generation, so a (slot, generation) pair never
// names two objects. Main thread only, like everything in the engine.
class ObjectTable {
public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 0;
    };
    static void Register(Object* obj, uint32_t& slot, uint32_t& generation);
    static void Unregister(uint32_t slot, uint32_t generation);
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        auto& s = Slots();
        if (slot >= s.size()) return nullptr;
        const Slot& e = s[slot];
        return e.generation == generation ? e.ptr : nullptr;
    }
    static size_t LiveCount();

private:
    static std::vector<Slot>& Slots();
};
}  // namespace detail

// Base of everything a handle can point at (scene objects and components). Copying an Object gives the copy a new
// identity; it never shares the original's slot.
class Object {
public:
    Object() { detail::ObjectTable::Register(this, slot_, generation_); }
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { detail::ObjectTable::Unregister(slot_, generation_); }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // Unique for the life of the process; never reused.
    uint64_t GetInstanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak reference to T (a class derived from Object, or an interface implemented by one).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) {
        Reset(o.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        slot_ = 0;
        generation_ = 0;
        if (!p) return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>)
            obj = p;
        else
            obj = dynamic_cast<const Object*>(p);
        if (!obj) {
            ptr_ = nullptr;
            return;
        }
        slot_ = obj->slot();
        generation_ = obj->generation();
    }

    T* Get() const {
        if (!ptr_) return nullptr;
        return detail::ObjectTable::Lookup(slot_, generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
