/*
 * Assembles the common parts of menu screens and offers helpers for their buttons, labels,
 * safe-area placement and scrolling lists. Build makes the canvas and its fixed elements first; a
 * screen adds its own nodes afterwards and can then call RaiseBackButton, since later siblings are
 * drawn in front. The structures returned hold plain pointers to nodes and components that belong
 * to the scene, so they must not be used after those are destroyed. The safe-area helpers add to a
 * node's present position, so each should run once per placement.
 */
#include "frame/help/ScreenChrome.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "frame/BackKeyManager.h"
#include "frame/ButtonAnimation.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/UiKit.h"

namespace koikoi {

// The controller node is passed in because the back key's observer lives there, not on the canvas.
// The caller must supply a node that stays alive with the screen.
ScreenChrome ScreenChrome::Build(engine::Scene& scene, engine::Node& controllerNode,
                                 std::string_view headingKey) {
    ScreenChrome chrome;
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    chrome.canvas = &canvasNode;

    engine::Node& backdrop = canvasNode.CreateChild("Backdrop");
    engine::RectTransform::Of(backdrop).Fill();
    UiKit::AddBackdrop(backdrop, "Sprites/Title/title_backdrop");

    engine::Node& headingNode = canvasNode.CreateChild("Heading");
    engine::RectTransform::Of(headingNode).Anchor({0.5f, 1}).Size({800, 60}).Position({0, -56});
    engine::Text& heading =
        headingNode.AddComponent<engine::Text>(MessageManager::Instance().Get(headingKey), kHeadingSize);
    heading.color = UiKit::kLight;
    heading.bold = true;
    heading.shadow = true;
    heading.wrap = false;
    heading.raycastTarget = false;
    chrome.heading = &heading;

    engine::Node& rule = canvasNode.CreateChild("HeadingRule");
    engine::RectTransform::Of(rule).Anchor({0.5f, 1}).Size({520, 6}).Position({0, -94});
    UiKit::AddImage(rule, "Sprites/UI/Panels/result_line").raycastTarget = false;

    engine::Button& back = AddIconButton(canvasNode, "BackButton", "back");
    engine::RectTransform::Of(back.GetNode()).Anchor({0, 1}).Position(kBackButtonPosition);
    chrome.backButton = &back;

    // The two halves of the back key: one component sits on the button, the other on the
    // controller and lists the buttons it serves. Without the push_back the observer would have no
    // button to press.
    auto& buttonObserver = back.GetNode().AddComponent<BackKeyButtonObserver>();
    auto& observer = controllerNode.AddComponent<BackKeyObserver>();
    observer.buttons.push_back(&buttonObserver);
    return chrome;
}

void ScreenChrome::RaiseBackButton() const {
    if (backButton) backButton->GetNode().SetAsLastSibling();
}

engine::Button& ScreenChrome::AddIconButton(engine::Node& parent, std::string name, std::string_view icon,
                                            float size) {
    // The icon "back" gives the base "Sprites/UI/Buttons/round_back_", to which "normal",
    // "pressed" and "disabled" are added. A new icon needs sprites named this way.
    const std::string base = "Sprites/UI/Buttons/round_" + std::string(icon) + "_";
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Size({size, size});
    UiKit::AddImage(node, base + "normal");
    engine::Button& button = node.AddComponent<engine::Button>();
    // The pressed and disabled looks are optional: when a sprite does not load, the button keeps
    // its default for that state.
    if (auto pressed = ResourceManager::LoadSprite(base + "pressed")) button.pressedSprite = *pressed;
    if (auto disabled = ResourceManager::LoadSprite(base + "disabled")) button.disabledSprite = *disabled;
    // White leaves the pressed sprite's own colours unchanged, as the sprite already shows the
    // pressed state.
    button.pressedColor = engine::Color::White();
    node.AddComponent<ButtonAnimator>();
    node.AddComponent<ButtonAnimation>();
    return button;
}

engine::Text& ScreenChrome::AddLabel(engine::Node& parent, std::string name, std::string text, float size,
                                     engine::Color color, bool wrap) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::Text& label = node.AddComponent<engine::Text>(std::move(text), size);
    label.color = color;
    label.wrap = wrap;
    label.raycastTarget = false;
    return label;
}

// The height is measured for the rectangle's current width, so the node must have its final size
// before the call. A text at or below minSize is left alone, and one that reaches the minimum may
// still be taller than its rectangle. From 26 down to 16 takes at most 20 steps. The size is never
// raised, so a caller that changes the text must restore the size first.
float ScreenChrome::ShrinkToFit(engine::Text& text, float minSize) {
    const engine::Vec2 size = engine::RectTransform::Of(text.GetNode()).RectSize();
    // Half a point a step, and never more steps than a 200-point range takes, whatever the sizes.
    for (int step = 0; step < 400 && text.fontSize > minSize && text.PreferredHeightFor(size.x) > size.y; ++step)
        text.fontSize -= 0.5f;
    return text.fontSize;
}

// Insets are in pixels and the result is in canvas units: a left inset of 66 and a top inset of 30
// at scale 1.5 give (44, -20). The top is negated because y points up. A scale of zero or less
// gives no shift instead of a division by zero.
engine::Vec2 ScreenChrome::SafeAreaShift(float safeLeft, float safeTop, float canvasScale) {
    if (canvasScale <= 0) return {};
    return {safeLeft / canvasScale, -safeTop / canvasScale};
}

void ScreenChrome::ShiftBySafeArea(engine::Node& button, const engine::Canvas& canvas,
                                   const engine::ScreenInfo& screen) {
    const engine::Vec2 shift = SafeAreaShift(static_cast<float>(screen.safeArea.left),
                                             static_cast<float>(screen.safeArea.top), canvas.PixelsPerUnit());
    engine::RectTransform& rect = engine::RectTransform::Of(button);
    // With the shift (44, -20), a button at (76, -62) goes to (120, -82). A second call would move
    // it again.
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
    // Read after the move, so that writing the position back changes z alone and does not undo the
    // shift.
    engine::Vec3 local = button.LocalPosition();
    local.z = 0;
    button.SetLocalPosition(local);
}

void ScreenChrome::ShiftIntoSafeCorner(engine::Node& node, engine::Vec2 corner, const engine::Canvas& canvas,
                                       const engine::ScreenInfo& screen) {
    const float ppu = canvas.PixelsPerUnit();
    if (ppu <= 0) return;
    const engine::SafeAreaInsets& s = screen.safeArea;
    // Each axis moves inward from its own side. For the bottom-right corner (1, 0) at 2 pixels per
    // unit, a right inset of 40 and a bottom inset of 20 give (-20, 10). A value of exactly 0.5
    // counts as right or top.
    const engine::Vec2 shift{(corner.x < 0.5f ? s.left : -s.right) / ppu,
                             (corner.y < 0.5f ? s.bottom : -s.top) / ppu};
    engine::RectTransform& rect = engine::RectTransform::Of(node);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}

ScrollList ScreenChrome::AddScrollList(engine::Node& parent, std::string name) {
    ScrollList list;
    engine::Node& root = parent.CreateChild(std::move(name));
    // An invisible graphic over the whole viewport, so that drags between the rows scroll too.
    root.AddComponent<engine::Image>().color = engine::Color::Clear();
    root.AddComponent<engine::RectMask>();
    engine::ScrollView& view = root.AddComponent<engine::ScrollView>();
    engine::Node& content = root.CreateChild("Content");
    // Stretched across the viewport with its pivot on the top edge, so the height the caller sets
    // later grows downwards and the first row stays at the top.
    engine::RectTransform& contentRect =
        engine::RectTransform::Of(content).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    view.SetViewport(&engine::RectTransform::Of(root));
    view.SetContent(&contentRect);

    // A child of the viewport and not of the content, so the bar stays in place while the rows
    // move.
    engine::Node& barNode = root.CreateChild("Scrollbar");
    // Anchored along the full right edge, where the size's y is relative to the parent: a viewport
    // 400 high gets a bar 392 high, set 2 units in from the edge.
    engine::RectTransform::Of(barNode)
        .Anchor({1, 0}, {1, 1})
        .Pivot({1, 0.5f})
        .Size({12, -8})
        .Position({-2, 0});
    engine::Scrollbar& bar = barNode.AddComponent<engine::Scrollbar>();
    // Puts the value 1 at the top, in line with ScrollByKeys, which sends the list to 1 for home
    // and 0 for end.
    bar.direction = engine::Scrollbar::Direction::BottomToTop;
    engine::Node& handle = barNode.CreateChild("Handle");
    engine::RectTransform& handleRect = engine::RectTransform::Of(handle).Size({0, 0});
    engine::Image& handleImage = UiKit::AddImage(handle, "Sprites/UI/Panels/scrollbar_handle");
    bar.SetHandleRect(&handleRect);
    view.SetScrollbar(&bar);
    engine::AutoFadeScrollbar& fade = barNode.AddComponent<engine::AutoFadeScrollbar>();
    fade.SetScrollbar(&bar);
    fade.SetHandle(&handleImage);

    list.root = &root;
    list.view = &view;
    list.content = &contentRect;
    list.scrollbar = &fade;
    return list;
}

// Keys are summed into wheel steps, positive for up, and sent as one scroll event, so keys take
// the same path as the mouse wheel. Up and down together cancel out and send nothing.
void ScreenChrome::ScrollByKeys(const engine::Input& input, engine::ScrollView& list) {
    if (!input.IsInputEnabled()) return;
    float steps = 0;
    // The d-pad too, when the focus had nowhere to go with it.
    if (input.KeyPressedOrRepeated(SDLK_UP) || input.PadPressedOrRepeated(SDL_CONTROLLER_BUTTON_DPAD_UP)) steps += 1;
    if (input.KeyPressedOrRepeated(SDLK_DOWN) || input.PadPressedOrRepeated(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        steps -= 1;
    if (input.KeyPressedOrRepeated(SDLK_PAGEUP) || input.KeyPressedOrRepeated(SDLK_PAGEDOWN)) {
        const engine::RectTransform* view = list.Viewport();
        // Converts 85% of the visible height into wheel steps, so some rows stay in view as a
        // guide. A viewport 600 high with sensitivity 30 gives 510 / 30 = 17 steps. Without a
        // viewport or a positive sensitivity, 5 steps are used, which also avoids dividing by
        // zero.
        const float page =
            view && list.scrollSensitivity > 0 ? view->RectSize().y * 0.85f / list.scrollSensitivity : 5;
        if (input.KeyPressedOrRepeated(SDLK_PAGEUP)) steps += page;
        if (input.KeyPressedOrRepeated(SDLK_PAGEDOWN)) steps -= page;
    }
    if (steps != 0) {
        engine::PointerEvent wheel;
        wheel.scroll = {0, steps};
        list.OnScroll(wheel);
    }
    // Handled after the wheel event, so an end position overrides a step from the same frame; if
    // both keys go down together, end is applied last.
    if (input.KeyDown(SDLK_HOME)) list.SetVerticalNormalizedPosition(1);
    if (input.KeyDown(SDLK_END)) list.SetVerticalNormalizedPosition(0);
}

}  // namespace koikoi
