#pragma once
// What the game asks of the device it runs on, beyond a window: the player's language, a way to
// open a link in the browser, and a folder to keep saves in.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    // Two-letter ISO 639-1 code of the player's first preferred language ("en", "ja"); "en" when
    // the device does not say.
    virtual std::string PreferredLanguage() const = 0;
    // Opens the link in the system's browser (a new tab on the web); false when it could not, and
    // always false for anything IsWebLink refuses.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A writable per-app folder, ending in '/'; it exists once this returns.
    virtual std::string DataDirectory() const = 0;
    // Call after writing save files into DataDirectory(). On a desktop the files are already on
    // disk; a browser keeps its folder in memory and copies it to IndexedDB here (asynchronously),
    // so a save is only safe from a closed tab once this has been called.
    virtual void PersistData() {}
    // Where pictures and sounds made by code are kept between starts; empty: nowhere, each start
    // makes them again. The data folder by default.
    virtual std::string AssetCacheDirectory() const { return DataDirectory(); }
};

// For headless runs and tests: a fixed language, links recorded rather than opened, and data kept
// in the given folder, or else in $CC_DATA_DIR, or else in ./cc-data/.
class HeadlessDevice : public DeviceServices {
public:
    explicit HeadlessDevice(std::string language = "en", std::string dataDirectory = "");

    std::string PreferredLanguage() const override { return language_; }
    bool OpenUrl(const std::string& url) override;
    std::string DataDirectory() const override;

    const std::vector<std::string>& OpenedUrls() const { return opened_; }

private:
    std::string language_;
    std::string dataDirectory_;
    std::vector<std::string> opened_;
};

// Only plain http(s) addresses go to the browser: no other scheme (a file, a script, an app's
// handler), nothing that the opener could take for one of its own options, and no spaces or
// control characters that could split or hide part of the address.
bool IsWebLink(const std::string& url);

// The language code from a locale name such as "ja_JP.UTF-8" or "en-US"; "en" for empty or "C".
std::string LanguageFromLocale(const std::string& locale);

}  // namespace eng
