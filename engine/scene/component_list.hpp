#pragma once
// Components of one kind, kept in the order a walk of the scene would meet them: objects in
// creation order, an object's components in the order they were added. Per-frame passes read these
// instead of casting every component of every object; drawing and event order stay as a full walk
// would give them. Entries of destroyed objects stay until the objects are freed, so readers skip
// what is destroyed, inactive or disabled themselves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentList {
public:
    // Adding is cheapest for components of the newest object, which is nearly always the case.
    void Add(Component& c);
    // Ignores components that are not listed.
    void Remove(Component& c);
    void Clear() { items_.clear(); }

    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    Component* At(size_t i) const { return items_[i]; }
    const std::vector<Component*>& Items() const { return items_; }

private:
    static bool Precedes(const Component* a, uint64_t object, uint32_t slot);
    std::vector<Component*>::iterator Find(const Component& c);

    std::vector<Component*> items_;
};

// The same list read as its component type.
template <class T>
class ComponentListOf {
public:
    class Iterator {
    public:
        explicit Iterator(std::vector<Component*>::const_iterator it) : it_(it) {}
        T* operator*() const { return static_cast<T*>(*it_); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return it_ != o.it_; }

    private:
        std::vector<Component*>::const_iterator it_;
    };

    void Add(T& c) { list_.Add(c); }
    void Remove(T& c) { list_.Remove(c); }
    void Clear() { list_.Clear(); }
    size_t Size() const { return list_.Size(); }
    bool Empty() const { return list_.Empty(); }
    T* At(size_t i) const { return static_cast<T*>(list_.At(i)); }
    Iterator begin() const { return Iterator(list_.Items().begin()); }
    Iterator end() const { return Iterator(list_.Items().end()); }

private:
    ComponentList list_;
};

}  // namespace eng
