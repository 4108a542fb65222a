// Every caption of the game's scenes follows the language the player chose, whatever the device's
// is: a caption that asked the device instead reads English to a player who chose Japanese on an
// English desktop, and Japanese to the reverse.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/device.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/scene_names.hpp"

namespace game {
namespace {

using Captions = std::map<std::string, std::string>;  // object name -> its text

// The texts `scene` shows after its first frames, for a player who chose `chosen` on a device set
// to `deviceLanguage`.
Captions CaptionsOf(const std::string& scene, const char* chosen, const char* deviceLanguage) {
    eng::HeadlessDevice device(deviceLanguage, ::testing::TempDir() + "cc_caption_language");
    GameSession session;
    session.settings.language = chosen;
    eng::EngineConfig config;
    config.seed = 3;
    config.makeWorld = [] { return eng::phys::CreateBulletWorld(); };
    config.device = &device;
    auto engine = std::make_unique<eng::Engine>(std::move(config));
    RegisterScenes(*engine, session);
    engine->LoadScene(scene);
    for (int frame = 0; frame < 3; ++frame) engine->Frame(1.0f / 60.0f);
    Captions captions;
    engine->CurrentScene()->ForEachObject([&](eng::GameObject& o) {
        if (const auto* text = o.GetComponent<eng::ui::UiText>()) captions[o.Name()] += text->text;
    });
    return captions;
}

// Kana, the common kanji and the full-width forms: what only a Japanese caption holds.
bool HoldsJapanese(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t code = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if ((code >= 0x3040 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        i += length;
    }
    return false;
}

TEST(CaptionLanguage, EveryCaptionFollowsThePlayersChoiceNotTheDevice) {
    for (const std::string& scene : {std::string(TITLE_SCENE), std::string(MAIN_GAME_SCENE), SmartBallSceneName(1)}) {
        const Captions english = CaptionsOf(scene, "en", "ja");
        const Captions japanese = CaptionsOf(scene, "ja", "en");
        EXPECT_EQ(english, CaptionsOf(scene, "en", "en")) << scene << ": a caption follows the device";
        EXPECT_EQ(japanese, CaptionsOf(scene, "ja", "ja")) << scene << ": a caption follows the device";
        for (const auto& [name, text] : english)
            EXPECT_FALSE(HoldsJapanese(text)) << scene << " " << name << " reads \"" << text << "\" in English";
    }
    // The console under the pusher, named here because it once asked the device.
    const Captions japanese = CaptionsOf(MAIN_GAME_SCENE, "ja", "en");
    const Captions english = CaptionsOf(MAIN_GAME_SCENE, "en", "ja");
    for (const char* caption : {"CoinConsoleCaption", "WinConsoleCaption"}) {
        ASSERT_EQ(japanese.count(caption), 1u) << caption;
        EXPECT_TRUE(HoldsJapanese(japanese.at(caption))) << caption << " reads \"" << japanese.at(caption) << "\"";
        EXPECT_FALSE(HoldsJapanese(english.at(caption))) << caption << " reads \"" << english.at(caption) << "\"";
    }
}

}  // namespace
}  // namespace game
