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
};

}  // namespace

std::unique_ptr<DeviceServices> CreateWebDevice() { return std::make_unique<WebDevice>(); }

}  // namespace eng::web
