#include "engine/platform/sdl/sdl_device.hpp"

#include <SDL.h>

namespace eng {
namespace {

class SdlDevice final : public DeviceServices {
public:
    SdlDevice(std::string organisation, std::string application)
        : organisation_(std::move(organisation)), application_(std::move(application)) {}

    std::string PreferredLanguage() const override {
        std::string language = "en";
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            if (locales[0].language) language = LanguageFromLocale(locales[0].language);
            SDL_free(locales);
        }
        return language;
    }

    // SDL hands the address to the system's opener as one argument, never through a shell.
    bool OpenUrl(const std::string& url) override { return IsWebLink(url) && SDL_OpenURL(url.c_str()) == 0; }

    std::string DataDirectory() const override {
        if (char* path = SDL_GetPrefPath(organisation_.c_str(), application_.c_str())) {
            std::string dir = path;
            SDL_free(path);
            return dir;
        }
        // No home folder (a bare container): keep saves next to the game rather than lose them.
        return HeadlessDevice("en").DataDirectory();
    }

private:
    std::string organisation_, application_;
};

}  // namespace

std::unique_ptr<DeviceServices> CreateSdlDevice(const std::string& organisation, const std::string& application) {
    return std::make_unique<SdlDevice>(organisation, application);
}

}  // namespace eng
