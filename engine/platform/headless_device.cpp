/*
 * Stands in for a real device by keeping opened links in a list and saves in a plain folder. The
 * folder's path is settled once, in the constructor, and the folder is created only when the path
 * is asked for. The link check and the locale reduction are free functions, which the SDL device
 * uses as well.
 */
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/device.hpp"

namespace eng {

HeadlessDevice::HeadlessDevice(std::string language, std::string dataDirectory)
    : language_(LanguageFromLocale(language)), dataDirectory_(std::move(dataDirectory)) {
    if (dataDirectory_.empty()) {
        const char* env = std::getenv("CC_DATA_DIR");
        dataDirectory_ = env && *env ? env : "cc-data";
    }
    // back() needs a non-empty string, which the fallback above ensures; "cc-data" becomes
    // "cc-data/".
    if (dataDirectory_.back() != '/') dataDirectory_ += '/';
}

bool HeadlessDevice::OpenUrl(const std::string& url) {
    if (!IsWebLink(url)) return false;
    opened_.push_back(url);
    return true;
}

std::string HeadlessDevice::DataDirectory() const {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed save instead
    std::filesystem::create_directories(dataDirectory_, ignored);
    return dataDirectory_;
}

bool IsWebLink(const std::string& url) {
    const auto startsWith = [&url](const char* prefix) {
        const std::string p = prefix;
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (char c : url) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "de_AT.UTF-8" stops at the underscore and gives "de"; "C", "POSIX" and an empty locale give
    // "en".
    if (code.size() < 2 || code.size() > 3 || code == "c") return "en";
    return code;
}

}  // namespace eng
