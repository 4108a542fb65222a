/*
 * Appends pictures, buttons, sliders and number displays to a machine description. Each function
 * adds ScreenPart entries for the layout, then Attach entries whose callbacks set up a component
 * on the named part. Link entries follow where a component needs other objects, which their
 * callbacks look up through the resolver. The part name ties these entries together, so it must be
 * the same in all of them. The callbacks are stored in the description, so they capture their
 * values by copy.
 */
#include "game/frontend/front_parts.hpp"

#include "engine/engine.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/assets/scene_art.hpp"
#include "game/machine/machine_parts.hpp"
#include "game/media/digit_system.hpp"

namespace game::scenes {

using eng::vec2;
using machine::MachineDesc;
using machine::PartDesc;

namespace {

// Scales both sides alike: a 200 by 100 picture at scale 0.5 gives 100 by 50.
vec2 PictureSize(assets::ImageKey picture, float scale) {
    const assets::ImageSize size = assets::SizeOf(picture);
    return vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * scale;
}

// Shared by AddPicture, which passes no margin, and AddButton, which passes a fingertip's. The
// returned reference points into d.parts, so adding another part can leave it dangling; finish
// adjusting the part first.
PartDesc& AddPictureTakingTouches(MachineDesc& d, const std::string& name, const std::string& parent, vec2 position,
                                  assets::ImageKey picture, float scale, bool takesTouches, vec2 hitMargin) {
    d.parts.push_back(ScreenPart(name, PictureSize(picture, scale), position, parent));
    d.attachments.push_back(Attach<eng::ui::UiImage>(name, [picture, takesTouches, hitMargin](eng::ui::UiImage& image, eng::GameObject& o) {
        image.SetSprite(SharedImage(o.GetScene().GetEngine(), picture));
        image.raycastTarget = takesTouches;
        image.hitMargin = hitMargin;
    }));
    return d.parts.back();
}

}  // namespace

PartDesc& AddPicture(MachineDesc& d, const std::string& name, const std::string& parent, vec2 position, assets::ImageKey picture,
                     float scale, bool takesTouches) {
    return AddPictureTakingTouches(d, name, parent, position, picture, scale, takesTouches, vec2(0.0f));
}

PartDesc& AddButton(MachineDesc& d, const std::string& name, const std::string& parent, vec2 position, assets::ImageKey picture,
                    float scale, PressWiring press) {
    // A picture smaller than a fingertip is pressed over a fingertip's square round its middle.
    AddPictureTakingTouches(d, name, parent, position, picture, scale, true, eng::ui::MarginForFinger(PictureSize(picture, scale)));
    d.attachments.push_back(Attach<eng::ui::UiButton>(name));
    // A click may act on any object in the scene, so the handler is made in a Link callback, where
    // the resolver can supply those objects.
    d.attachments.push_back(Link<eng::ui::UiButton>(name, [press](eng::ui::UiButton& button, const machine::Resolver& names) {
        button.onClick = press(names);
    }));
    // Found again by name: the part list may grow after this returns.
    for (PartDesc& p : d.parts)
        if (p.name == name) return p;
    return d.parts.back();
}

// Builds a control with three children: groove, fill and knob. Their part names start with the
// slider's name, so two sliders in one description don't clash, while objectName keeps the short
// word.
void AddVolumeSlider(MachineDesc& d, const std::string& name, const std::string& parent, vec2 position, SliderWiring changed) {
    // Narrower than the panel by a knob, so the knob stays on the panel at either end.
    const vec2 size(380.0f, 72.0f);
    d.parts.push_back(ScreenPart(name, size, position, parent));
    d.parts.push_back(ScreenPart(name + "Groove", vec2(0.0f), vec2(0.0f), name));
    d.parts.back().objectName = "Groove";
    d.parts.back().stretch = true;
    d.parts.push_back(ScreenPart(name + "Fill", vec2(0.0f), vec2(0.0f), name));
    d.parts.back().objectName = "Fill";
    d.parts.push_back(ScreenPart(name + "Knob", vec2(76.0f), vec2(0.0f), name));
    d.parts.back().objectName = "Knob";

    // The slider's own picture is an invisible hit area the size of the whole control, and a
    // fingertip tall: a finger a little above or below the groove still takes the knob.
    d.attachments.push_back(Attach<eng::ui::UiImage>(name, [size](eng::ui::UiImage& hit, eng::GameObject&) {
        hit.color = eng::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        hit.hitMargin = eng::ui::MarginForFinger(size);
    }));
    d.attachments.push_back(Attach<eng::ui::UiImage>(name + "Groove", [](eng::ui::UiImage& groove, eng::GameObject& o) {
        groove.SetSprite(SharedImage(o.GetScene().GetEngine(), assets::Key(assets::ButtonImage::SliderTrack)));
        // Groove, fill and knob all refuse touches, so the hit area on the slider's own part
        // receives them.
        groove.raycastTarget = false;
        // On a stretched rectangle the size is added to the parent's: 380 by 72 with -12 and -24
        // gives a groove of 368 by 48.
        o.GetComponent<eng::ui::UiRect>()->size = vec2(-12.0f, -24.0f);
    }));
    d.attachments.push_back(Attach<eng::ui::UiImage>(name + "Fill", [](eng::ui::UiImage& fill, eng::GameObject& o) {
        fill.color = eng::vec4(1.0f, 0.81f, 0.2f, 1.0f);
        fill.raycastTarget = false;
        auto* rect = o.GetComponent<eng::ui::UiRect>();
        // Both horizontal anchors start at the left edge, and the vertical ones span the parent,
        // so the height is 72 - 44 = 28, inside the groove's 48. With the right anchor at 1 the
        // width would be 380 - 20 = 360, which with the offset of 10 leaves 10 free at each end.
        rect->anchorMin = vec2(0.0f, 0.0f);
        rect->anchorMax = vec2(0.0f, 1.0f);
        rect->pivot = vec2(0.0f, 0.5f);
        rect->size = vec2(-20.0f, -44.0f);
        rect->anchoredPosition = vec2(10.0f, 0.0f);
    }));
    d.attachments.push_back(Attach<eng::ui::UiImage>(name + "Knob", [](eng::ui::UiImage& knob, eng::GameObject& o) {
        knob.SetSprite(SharedImage(o.GetScene().GetEngine(), assets::Key(assets::ButtonImage::SliderKnob)));
        knob.raycastTarget = false;
    }));
    d.attachments.push_back(Attach<eng::ui::UiSlider>(name, [](eng::ui::UiSlider& slider, eng::GameObject&) {
        slider.SetRange(0.0f, 1.0f);
        // Sets the starting value without calling the change handler.
        slider.SetValueWithoutNotify(1.0f);
    }));
    const std::string self = name;
    d.attachments.push_back(Link<eng::ui::UiSlider>(name, [changed, self](eng::ui::UiSlider& slider, const machine::Resolver& names) {
        // The children are separate objects, so their rectangles are fetched by the same prefixed
        // names the parts were given above.
        slider.fill = &names.Get<eng::ui::UiRect>(self + "Fill");
        slider.handle = &names.Get<eng::ui::UiRect>(self + "Knob");
        slider.onValueChanged = changed(names);
    }));
}

// The part is one digit's box, 96 by 128, times the scale. At scale 0.5 that is 48 by 64, and
// length becomes 82 * 0.5 - 96 = -55, a negative gap that draws the digits together.
void AddDigits(MachineDesc& d, const std::string& name, const std::string& parent, vec2 position, float scale, int32_t value) {
    d.parts.push_back(ScreenPart(name, vec2(96.0f, 128.0f) * scale, position, parent));
    d.attachments.push_back(Attach<DigitSystem>(name, [scale, value](DigitSystem& digits, eng::GameObject& o) {
        digits.numSprite = DigitSprites(o.GetScene().GetEngine());
        digits.defaultSize = scale;
        digits.maxSize = scale * 1.3f;
        digits.centerMode = DigitSystem::CENTERING::CENTER;
        // The painted digits have wide margins: close the gap to match the scale.
        digits.length = (96.0f - 14.0f) * scale - 96.0f;
        digits.value = value;
    }));
}

}  // namespace game::scenes
