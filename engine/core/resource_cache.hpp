#pragma once
// Ids of things made once in a device (meshes, textures, clips) under a name, for as long as the
// engine lives. Scenes come and go; what they share is made on first use and reused after, and a
// new engine (with new devices) starts empty, so an id is never taken to a device that did not
// make it.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace eng {

class ResourceCache {
public:
    // The id stored under `key`, made by `make` the first time (0 from `make` is stored too: a
    // device that cannot make it will not be asked again).
    uint32_t Get(const std::string& key, const std::function<uint32_t()>& make) {
        auto it = ids_.find(key);
        if (it != ids_.end()) return it->second;
        const uint32_t id = make();
        ids_.emplace(key, id);
        return id;
    }
    bool Contains(const std::string& key) const { return ids_.count(key) != 0; }
    size_t Size() const { return ids_.size(); }

private:
    std::unordered_map<std::string, uint32_t> ids_;
};

}  // namespace eng
