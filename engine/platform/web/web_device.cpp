#include "engine/platform/web/web_device.hpp"

#include <emscripten.h>

#include "engine/platform/web/web_page.hpp"

namespace eng::web {
namespace {

class WebDevice final : public DeviceServices {
public:
    std::string PreferredLanguage() const override { return LanguageFromLocale(PageLanguage()); }

    bool OpenUrl(const std::string& url) override { return OpenInNewTab(url); }

    std::string DataDirectory() const override { return SAVE_FOLDER; }

    void PersistData() override { FlushSaveFolder(); }

    // No disk cache of painted pictures and made sounds: in a browser it would go to IndexedDB with
    // the saves (megabytes), and reading it back and decoding it took longer than painting anew.
    std::string AssetCacheDirectory() const override { return ""; }
};

}  // namespace

std::unique_ptr<DeviceServices> CreateWebDevice() { return std::make_unique<WebDevice>(); }

}  // namespace eng::web
