// Content registration of the UI module: component fields with their defaults, and UI event bindings.
#include "engine/ui/UiTypes.h"

#include "engine/content/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/AssetCodec.h"
#include "engine/view/Camera.h"

namespace engine {

namespace {

using nlohmann::json;

// Connects JSON content to the UI components: RegisterUiTypes gives each component type its
// content name and pairs field names with members, adding a codec where one is needed. One codec
// here keeps a fraction within 0..1, the other turns a JSON list into the persistent calls of a
// UiEvent. The helper templates hold field lists that several component types share. An event
// binding is accepted only if its method is already in the UiMethods table, so methods have to be
// registered before content that names them is loaded.
struct Clamped01Codec {
    std::string Expected() const { return "a number (kept within 0..1)"; }
    bool Load(float& out, const json& j, LoadContext& ctx, std::string& error) const {
        // Loads into a local, so a failed load leaves out as it was. A value outside the range is
        // not an error: 1.5 becomes 1 and -0.2 becomes 0.
        float v = 0;
        if (!FieldCodec<float>{}.Load(v, j, ctx, error)) return false;
        out = Mathf::Clamp01(v);
        return true;
    }
};

template <class... Args>
struct UiEventCodec {
    std::string Expected() const {
        return "a list of {\"target\": object path, \"component\": type, \"method\": name, \"argument\": value}";
    }
    bool Load(UiEvent<Args...>& out, const json& j, LoadContext& ctx, std::string& error) const {
        if (!j.is_array()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        // Calls gather in a local list and replace the event's own only after every entry has
        // passed, so an error in the last entry changes nothing. An empty array clears the calls.
        std::vector<PersistentCall> calls;
        for (size_t i = 0; i < j.size(); ++i) {
            const json& e = j[i];
            PersistentCall pc;
            // The error pointer is built from the inside out: the key goes on first, then the
            // entry's index in front of it, so a bad method in the third entry is located at index
            // 2, then method.
            auto fail = [&](const std::string& key, const std::string& why) {
                error = why;
                ctx.PrefixErrorPointer(key);
                ctx.PrefixErrorPointer(i);
                return false;
            };
            if (!e.is_object()) {
                error = ExpectedGot("an object {\"target\", \"component\", \"method\", \"argument\"}", e);
                // The entry is not an object, so there is no key to point at and the index alone
                // marks the place.
                ctx.PrefixErrorPointer(i);
                return false;
            }
            // Runs before the checks for missing fields, so a misspelt "metod" is reported under
            // its own name and not as a missing "method".
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument")
                    return fail(it.key(), "unknown field \"" + it.key() + "\" (known: target, component, method, argument)");
            if (!e.contains("target")) return fail("target", "expected an object path");
            // Here why refers to error itself; the self-assignment inside fail keeps the message
            // intact.
            if (!FieldCodec<Handle<SceneObject>>{}.Load(pc.target, e["target"], ctx, error)) return fail("target", error);
            if (!e.contains("component") || !e["component"].is_string())
                return fail("component", "expected a component type name");
            if (!e.contains("method") || !e["method"].is_string()) return fail("method", "expected a method name");
            pc.component = e["component"].get<std::string>();
            pc.method = e["method"].get<std::string>();
            if (!UiMethods::Has(pc.component, pc.method))
                return fail("method", "expected a registered UI method, but " + pc.component + "." + pc.method +
                                          " is not registered");
            // The argument's type is not compared with the method's parameter here; a mismatch
            // shows up as a logged error when the event fires. A missing or null argument leaves
            // the variant empty, which suits methods without a parameter.
            if (e.contains("argument")) {
                const json& a = e["argument"];
                if (a.is_boolean())
                    pc.argument = a.get<bool>();
                else if (a.is_number_integer())
                    pc.argument = a.get<int>();
                else if (a.is_number())
                    pc.argument = a.get<float>();
                else if (a.is_string())
                    pc.argument = a.get<std::string>();
                else if (!a.is_null())
                    return fail("argument", ExpectedGot("a bool, number, string or null", a));
            }
            calls.push_back(std::move(pc));
        }
        out.persistentCalls = std::move(calls);
        return true;
    }
    // Only the target handles need remapping: names and arguments hold no references, and copying
    // an event drops its listeners.
    void Remap(UiEvent<Args...>& ev, const RemapTable& t) const {
        for (auto& c : ev.persistentCalls) FieldCodec<Handle<SceneObject>>{}.Remap(c.target, t);
    }
};

// Shared by the text, label and layout group registrations, so an alignment is spelt the same way
// in each. A new anchor needs a row here before content can name it.
const EnumNames<TextAnchor> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// G is the concrete component. A pointer to a Graphic member converts to a pointer to a member of
// a derived class, so one helper serves Image, RawImage and Text.
template <class G>
void GraphicFields(FieldList<G>& f) {
    f.Add("color", &Graphic::color);
    f.Add("raycastTarget", &Graphic::raycastTarget);
}

// Common part of Button, Toggle and Slider. The press and release events carry no value, hence the
// codec without type arguments.
template <class S>
void SelectableFields(FieldList<S>& f) {
    f.Add("interactable", &Selectable::interactable);
    f.Add("targetGraphic", &Selectable::targetGraphic);
    f.Add("onPress", &Selectable::onPress, UiEventCodec<>{});
    f.Add("onRelease", &Selectable::onRelease, UiEventCodec<>{});
}

// Binds the spacing of the row and column groups. GridLayoutGroup has a spacing member of its own,
// so it lists its fields separately and does not use this helper.
template <class L>
void HorizontalOrVerticalFields(FieldList<L>& f) {
    f.Add("padding", &LayoutGroup::padding);
    f.AddEnum("childAlignment", &LayoutGroup::childAlignment, kAnchors);
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    f.Add("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

}  // namespace

void Padding::Fields(FieldList<Padding>& f) {
    f.Add("left", &Padding::left);
    f.Add("right", &Padding::right);
    f.Add("top", &Padding::top);
    f.Add("bottom", &Padding::bottom);
}

// The strings are the names content uses, so renaming one breaks content that already has it.
// Slider and Toggle declare this function a friend, which lets the lambdas inside it bind private
// members such as value_ and isOn_; moved into an ordinary helper function, those bindings would
// no longer compile.
void RegisterUiTypes() {
    RegisterComponent<RectTransform>("RectTransform", [](FieldList<RectTransform>& f) {
        f.Add("anchorMin", &RectTransform::anchorMin);
        f.Add("anchorMax", &RectTransform::anchorMax);
        f.Add("pivot", &RectTransform::pivot);
        f.Add("sizeDelta", &RectTransform::sizeDelta);
        f.Add("anchoredPosition", &RectTransform::anchoredPosition_);
    });
    RegisterComponent<Canvas>("Canvas", [](FieldList<Canvas>& f) {
        f.AddEnum("renderMode", &Canvas::renderMode,
                  {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                   {"WorldSpace", RenderMode::WorldSpace}});
        f.Add("sortingOrder", &Canvas::sortingOrder);
        f.Add("overrideSorting", &Canvas::overrideSorting);
        f.Add("worldCamera", &Canvas::worldCamera);
        f.AddEnum("scaleMode", &Canvas::scaleMode,
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                   {"MatchWidthOrHeight", ScaleMode::MatchWidthOrHeight},
                   {"Expand", ScaleMode::Expand},
                   {"Shrink", ScaleMode::Shrink}});
        f.Add("referenceResolution", &Canvas::referenceResolution);
        // Content values outside 0..1 are pulled to the nearer end when loaded.
        f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Clamped01Codec{});
        f.Add("constantScaleFactor", &Canvas::constantScaleFactor);
    });
    RegisterComponent<CanvasGroup>("CanvasGroup", [](FieldList<CanvasGroup>& f) {
        // Binds the stored member directly, so the codec is what keeps a loaded alpha within 0..1.
        f.Add("alpha", &CanvasGroup::alpha_, Clamped01Codec{});
        f.Add("interactable", &CanvasGroup::interactable);
        f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    RegisterComponent<Image>("Image", [](FieldList<Image>& f) {
        GraphicFields(f);
        // The codec's type argument matches what the field points to, const included; the texture
        // below is bound as non-const.
        f.Add("sprite", &Image::sprite, AssetPtrCodec<const Sprite>{});
        f.AddEnum("type", &Image::type,
                  {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
        f.AddEnum("fillMethod", &Image::fillMethod,
                  {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}});
        f.Add("fillReverse", &Image::fillReverse);
        f.Add("preserveAspect", &Image::preserveAspect);
        f.Add("fillAmount", &Image::fillAmount_, Clamped01Codec{});
    });
    RegisterComponent<RawImage>("RawImage", [](FieldList<RawImage>& f) {
        GraphicFields(f);
        f.Add("texture", &RawImage::texture, AssetPtrCodec<Texture>{});
        f.Add("uvRect", &RawImage::uvRect);
    });
    RegisterComponent<Text>("Text", [](FieldList<Text>& f) {
        GraphicFields(f);
        f.Add("text", &Text::text);
        f.Add("fontSize", &Text::fontSize);
        f.AddEnum("alignment", &Text::alignment, kAnchors);
        f.Add("wrap", &Text::wrap);
        f.Add("font", &Text::font, AssetPtrCodec<const Font>{});
    });
    RegisterComponent<Button>("Button", [](FieldList<Button>& f) {
        SelectableFields(f);
        f.Add("onClick", &Button::onClick, UiEventCodec<>{});
    });
    RegisterComponent<Toggle>("Toggle", [](FieldList<Toggle>& f) {
        SelectableFields(f);
        f.Add("graphic", &Toggle::graphic);
        // Writes the member without SetIsOn, so loading neither fires onValueChanged nor touches
        // the check mark. OnEnable calls ShowGraphic, which then brings the graphic in line with
        // the loaded state.
        f.Add("isOn", &Toggle::isOn_);
        // Calls bound in content receive the argument written there, not the toggle's new state: a
        // binding with argument true passes true even when the toggle goes off. Only listeners
        // added in code get the new value.
        f.Add("onValueChanged", &Toggle::onValueChanged, UiEventCodec<bool>{});
    });
    RegisterComponent<Slider>("Slider", [](FieldList<Slider>& f) {
        SelectableFields(f);
        f.Add("minValue", &Slider::minValue);
        f.Add("maxValue", &Slider::maxValue);
        f.Add("wholeNumbers", &Slider::wholeNumbers);
        f.AddEnum("direction", &Slider::direction,
                  {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
                   {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
        f.Add("fillRect", &Slider::fillRect);
        f.Add("handleRect", &Slider::handleRect);
        // Stored as written, with no check against the range, since the limits are separate
        // fields. With limits 10 and 20, a value of 5 stays 5 until OnEnable passes it through
        // SetValueWithoutNotify, which brings it to 10 without firing the event.
        f.Add("value", &Slider::value_);
        // As with Toggle, a bound call gets its fixed argument and not the slider's value.
        f.Add("onValueChanged", &Slider::onValueChanged, UiEventCodec<float>{});
    });
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                             [](FieldList<HorizontalLayoutGroup>& f) { HorizontalOrVerticalFields(f); });
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup",
                                           [](FieldList<VerticalLayoutGroup>& f) { HorizontalOrVerticalFields(f); });
    RegisterComponent<GridLayoutGroup>("GridLayoutGroup", [](FieldList<GridLayoutGroup>& f) {
        // Padding and alignment come from LayoutGroup, as in the row and column groups, and keep
        // the same content names.
        f.Add("padding", &LayoutGroup::padding);
        f.AddEnum("childAlignment", &LayoutGroup::childAlignment, kAnchors);
        f.Add("cellSize", &GridLayoutGroup::cellSize);
        f.Add("spacing", &GridLayoutGroup::spacing);
        f.AddEnum("startCorner", &GridLayoutGroup::startCorner,
                  {{"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                   {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight}});
        f.AddEnum("startAxis", &GridLayoutGroup::startAxis,
                  {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
        f.AddEnum("constraint", &GridLayoutGroup::constraint,
                  {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount},
                   {"FixedRowCount", GridConstraint::FixedRowCount}});
        f.Add("constraintCount", &GridLayoutGroup::constraintCount);
    });
    RegisterComponent<LayoutElement>("LayoutElement", [](FieldList<LayoutElement>& f) {
        f.Add("ignoreLayout", &LayoutElement::ignoreLayout);
        f.Add("minWidth", &LayoutElement::minWidth);
        f.Add("minHeight", &LayoutElement::minHeight);
        f.Add("preferredWidth", &LayoutElement::preferredWidth);
        f.Add("preferredHeight", &LayoutElement::preferredHeight);
        f.Add("flexibleWidth", &LayoutElement::flexibleWidth);
        f.Add("flexibleHeight", &LayoutElement::flexibleHeight);
    });
    // The label derives from Component and not from Graphic, so its colour is listed here instead
    // of through GraphicFields. It has no raycastTarget, and the UI hit test does not see it.
    RegisterComponent<TextLabel3D>("TextLabel3D", [](FieldList<TextLabel3D>& f) {
        f.Add("text", &TextLabel3D::text);
        f.Add("fontSize", &TextLabel3D::fontSize);
        f.Add("color", &TextLabel3D::color);
        f.AddEnum("alignment", &TextLabel3D::alignment, kAnchors);
        f.Add("faceCamera", &TextLabel3D::faceCamera);
        f.Add("font", &TextLabel3D::font, AssetPtrCodec<const Font>{});
    });
}

}  // namespace engine
