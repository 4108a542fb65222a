#pragma once
// A disk cache for generated assets, so work done on one start-up is not repeated on the next.
// Entries live in <directory>/asset-cache/<kind>/<version>/; a new version (art changed, fonts
// changed) simply starts a new folder, and RemoveOtherVersions() clears out the old ones of the
// same kind, leaving other kinds alone. Images are stored
// as PNG (viewable while debugging), sound clips as zlib-compressed 16-bit samples. Writes go to a
// temporary file first and are renamed into place, so a crash never leaves a half-written entry.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/render/render_frame.hpp"

namespace eng::assets {

class AssetCache {
public:
    AssetCache(const std::string& directory, const std::string& kind, const std::string& version);

    std::optional<render::ImageData> LoadImage(std::string_view name) const;
    bool StoreImage(std::string_view name, const render::ImageData& image) const;
    std::optional<audio::ClipData> LoadClip(std::string_view name) const;
    bool StoreClip(std::string_view name, const audio::ClipData& clip) const;

    void RemoveOtherVersions() const;
    const std::string& Folder() const { return folder_; }

private:
    std::string PathOf(std::string_view name, const char* extension) const;
    std::string root_;
    std::string folder_;
};

}  // namespace eng::assets
