// The table's feedback on a win, wired into the table's description: the glints of the win pocket
// (told by the pocket's wall of every coin it credits), the halo of the checker pocket and the
// jackpot's flash and camera shake. See game/pusher/table_feedback.hpp.
#include <string>

#include "engine/scene/renderers.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/assets/table_finish_textures.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/pusher/delete_wall.hpp"
#include "game/pusher/pusher_table_desc.hpp"
#include "game/pusher/table_feedback.hpp"
#include "game/pusher/table_layout.hpp"

namespace game {

namespace {

using eng::vec3;
using eng::vec4;
using machine::MachineDesc;
using machine::PartDesc;
using machine::Resolver;
using scenes::Attach;
using scenes::Link;

// Built from the same pitch and yaw as the Main Camera part, so a flat sprite turned this way
// faces the camera's starting pose. It is a fixed value and does not follow the camera if that
// moves.
eng::quat FacingHome() { return eng::QuatFromEuler(vec3(table::CAMERA_PITCH, table::CAMERA_YAW, 0.0f)); }

// The key for glint i, such as WinGlint0. The part, its sprite attachment and the link below all
// build it here, so they must keep agreeing on it.
std::string GlintName(int i) { return "WinGlint" + std::to_string(i); }

void AddWinSparkle(MachineDesc& d) {
    d.parts.push_back(scenes::AnchorPart("WinSparkle"));
    for (int i = 0; i < WinSparkle::POOL; ++i) {
        PartDesc glint = scenes::AnchorPart(GlintName(i), vec3(0.0f), "WinSparkle");
        // The objects share one name, while the numbered part name stays unique so that the
        // resolver can tell them apart.
        glint.objectName = "WinGlint";
        glint.orientation = FacingHome();
        glint.active = false;
        d.parts.push_back(glint);
        d.attachments.push_back(Attach<eng::SpriteRenderer>(GlintName(i), [](eng::SpriteRenderer& sprite, eng::GameObject& o) {
            sprite.sprite = scenes::GlintSprite(o.GetScene().GetEngine(), 1.0f);
            sprite.sortingOrder = 4;
        }));
    }
    d.attachments.push_back(Attach<WinSparkle>("WinSparkle"));
    d.attachments.push_back(Link<WinSparkle>("WinSparkle", [](WinSparkle& sparkle, const Resolver& names) {
        // Fills each slot of the pool from the part with the same number, so this loop and the one
        // that makes the parts must both run to POOL.
        for (int i = 0; i < WinSparkle::POOL; ++i)
            sparkle.glints[static_cast<size_t>(i)] = &names.Get<eng::SpriteRenderer>(GlintName(i));
    }));
    // WinPocket is made by AddTableGeometry, and the link finds it by that name. The callback
    // keeps a plain pointer to the sparkle, which must live as long as the wall can still credit
    // coins.
    d.attachments.push_back(Link<DeleteWall>("WinPocket", [](DeleteWall& wall, const Resolver& names) {
        WinSparkle* sparkle = &names.Get<WinSparkle>("WinSparkle");
        // The glints rise from the front edge where the coin went over, not from deep in the pocket.
        wall.onCredited = [sparkle](const eng::GameObject& coin) {
            // Only x comes from the coin: one credited at x = 0.4 bursts at x = 0.4, at field
            // height and 0.15 in front of the edge.
            const vec3 at = coin.Position();
            sparkle->Burst(vec3(at.x, table::FIELD_TOP, table::FRONT_EDGE_Z + 0.15f));
        };
    }));
}

void AddCheckerGlow(MachineDesc& d) {
    d.parts.push_back(scenes::AnchorPart("CheckerGlow"));
    d.attachments.push_back(Attach<CheckerGlow>("CheckerGlow", [](CheckerGlow& glow, eng::GameObject& o) {
        glow.haloSprite = scenes::HaloSprite(o.GetScene().GetEngine(), 2.2f);
        glow.facing = FacingHome();
    }));
}

void AddJackpotFlash(MachineDesc& d) {
    // Stretched like the drop area, hence the zero size. Added after the counters and panels, it
    // draws over them.
    PartDesc sheet = scenes::ScreenPart("JackpotFlashSheet", eng::vec2(0.0f));
    sheet.stretch = true;
    d.parts.push_back(sheet);
    d.attachments.push_back(Attach<eng::ui::UiImage>("JackpotFlashSheet", [](eng::ui::UiImage& image, eng::GameObject&) {
        // The sheet lies over the drop area too, so it must let touches through or coins could not
        // be dropped.
        image.raycastTarget = false;
        // Hidden in two ways, by this flag and by zero alpha below; both have to change before the
        // flash shows.
        image.visible = false;
        image.color = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }));
    d.parts.push_back(scenes::AnchorPart("JackpotFlash"));
    d.attachments.push_back(Attach<JackpotFlash>("JackpotFlash"));
    d.attachments.push_back(Link<JackpotFlash>("JackpotFlash", [](JackpotFlash& flash, const Resolver& names) {
        flash.flash = &names.Get<eng::ui::UiImage>("JackpotFlashSheet");
        flash.camera = &names.Object("Main Camera");
    }));
}

}  // namespace

// PusherTableDesc calls this last, once the pocket and the camera that the links look up by name
// are in the description.
void AddTableFeedback(MachineDesc& desc) {
    AddWinSparkle(desc);
    AddCheckerGlow(desc);
    AddJackpotFlash(desc);
}

}  // namespace game
