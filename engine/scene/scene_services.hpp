#pragma once
// What a scene's owner hands to the scene's components: the game's state, its players, its
// factories. The engine knows nothing of these types; it keeps one object per type, found by type.
//
//   scene.Services().Provide(session.state);             // lent: the lender outlives the scene
//   scene.Services().Own(std::make_unique<Context>(...));  // owned: freed after the scene's objects
//   GetScene().Services().Get<Context>()                   // from a component
//
// Asking for a type nobody provided is a wiring fault of the scene's description, so Get throws
// (naming the type) instead of handing back a null pointer to be checked at every use.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {

class SceneServices {
public:
    SceneServices() = default;
    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;
    // Owned services go in reverse order of provision, as members of a class would.
    ~SceneServices() {
        while (!entries_.empty()) entries_.pop_back();
    }

    // Lends `service`; it must outlive the scene. Replaces an earlier one of the same type.
    template <class T>
    T& Provide(T& service) {
        Slot(Key<T>()) = Entry{Key<T>(), &service, Holder(nullptr, &Keep)};
        return service;
    }

    template <class T>
    T& Own(std::unique_ptr<T> service) {
        T* raw = service.get();
        Slot(Key<T>()) = Entry{Key<T>(), raw, Holder(service.release(), &Delete<T>)};
        return *raw;
    }

    template <class T>
    T* Find() const {
        for (const Entry& e : entries_)
            if (e.key == Key<T>()) return static_cast<T*>(e.object);
        return nullptr;
    }

    template <class T>
    T& Get() const {
        if (T* found = Find<T>()) return *found;
        throw std::logic_error(std::string("scene service not provided: ") + typeid(T).name());
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        const void* key = nullptr;
        void* object = nullptr;
        Holder owned{nullptr, &Keep};
    };

    static void Keep(void*) {}
    template <class T>
    static void Delete(void* p) {
        delete static_cast<T*>(p);
    }

    // One address per type: the identity of a type without RTTI lookups on every Find.
    template <class T>
    static const void* Key() {
        static const char tag = 0;
        return &tag;
    }

    // A replaced service leaves its place, so the order of entries stays the order of provision.
    Entry& Slot(const void* key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->key == key) {
                entries_.erase(it);
                break;
            }
        return entries_.emplace_back();
    }

    std::vector<Entry> entries_;
};

}  // namespace eng
