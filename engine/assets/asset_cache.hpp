#pragma once
// A disk cache for generated assets, so work done on one start-up is not repeated on the next.
// Entries live in <directory>/asset-cache/<kind>/<version>/; a new version (art changed, fonts
// changed) simply starts a new folder, and Tidy() clears out the old ones of the same kind,
// leaving other kinds alone. Images are stored as PNG (viewable while debugging), sound clips as
// zlib-compressed 16-bit samples. Writes go to a temporary file first and are renamed into place,
// so a crash never leaves a half-written entry.
//
// It is only a cache: whatever is wrong with an entry (not a regular file, unreadable, cut short,
// a header that does not add up, the wrong size) makes it read as missing, with one log line, so
// the caller makes the asset afresh and stores it over the bad entry. No read blocks, no size in a
// file is believed before it is checked against the file, and nothing throws. When the folder
// cannot be written (a full disk, no permission) the cache says so once and stops storing: the
// game then runs without it. Loads and stores may come from several threads at once.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/render/render_frame.hpp"

namespace eng::assets {

class AssetCache {
public:
    AssetCache(const std::string& directory, const std::string& kind, const std::string& version);
    // Moved before any thread uses it (into its catalogue).
    AssetCache(AssetCache&& other) noexcept
        : root_(std::move(other.root_)), folder_(std::move(other.folder_)), storing_(other.storing_.load()) {}

    // `width` and `height`, when not 0, are what the entry must measure.
    std::optional<render::ImageData> LoadImage(std::string_view name, int width = 0, int height = 0) const;
    bool StoreImage(std::string_view name, const render::ImageData& image) const;
    std::optional<audio::ClipData> LoadClip(std::string_view name) const;
    bool StoreClip(std::string_view name, const audio::ClipData& clip) const;

    // Removes the other versions of this kind, and the temporary files that writers killed
    // mid-write left in this one.
    void Tidy() const;
    const std::string& Folder() const { return folder_; }
    // False once a store found the folder unwritable: nothing more is stored.
    bool Storing() const { return storing_.load(); }

    // The largest entry file read at all, and the longest clip believed.
    static constexpr size_t MOST_ENTRY_BYTES = size_t{64} << 20;
    static constexpr uint32_t MOST_CLIP_SAMPLES = 48000u * 60u * 15u;

private:
    std::string PathOf(std::string_view name, const char* extension) const;
    bool Store(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void Reject(const std::string& path, const std::string& problem) const;

    std::string root_;
    std::string folder_;
    mutable std::atomic<bool> storing_{true};
};

}  // namespace eng::assets
