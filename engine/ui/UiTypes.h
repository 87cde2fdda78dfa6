// Registers the UI module's component types with the content loader.
#pragma once

namespace engine {

// RectTransform, Canvas, CanvasGroup, Image, RawImage, Text, Button, Toggle, Slider, HorizontalLayoutGroup,
// VerticalLayoutGroup, GridLayoutGroup, LayoutElement, TextLabel3D. UI events in content are lists of
// {"target": object path, "component": type, "method": name, "argument": value}; the method must already be
// registered with UiMethods. Safe to call more than once.
void RegisterUiTypes();

}  // namespace engine
