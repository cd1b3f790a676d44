// The frame every menu screen shares: the indigo backdrop, the heading, the round back button at the
// top left (which the back key presses), and the safe-area shift of that button.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"

namespace koikoi {

namespace engine {
class AutoFadeScrollbar;
class Button;
class RectTransform;
class Canvas;
class Input;
class ScrollView;
class Scene;
class Text;
struct ScreenInfo;
}  // namespace engine

// A vertical list: a clipped viewport, the content that scrolls in it (anchored to the top, its
// height set by the caller) and a self-hiding scrollbar at its right edge.
struct ScrollList {
    engine::Node* root = nullptr;  // the viewport
    engine::ScrollView* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::AutoFadeScrollbar* scrollbar = nullptr;
};

struct ScreenChrome {
    static constexpr float kHeadingSize = 40;
    static constexpr float kIconButtonSize = 88;
    // The back button's place from the canvas's top-left corner.
    static constexpr engine::Vec2 kBackButtonPosition{76, -62};

    engine::Node* canvas = nullptr;
    engine::Button* backButton = nullptr;
    engine::Text* heading = nullptr;

    // The screen's canvas with the backdrop, the heading of `headingKey` and the back button; the
    // back key presses the button (a BackKeyObserver on `controllerNode` with the button's observer).
    static ScreenChrome Build(engine::Scene& scene, engine::Node& controllerNode,
                              std::string_view headingKey);

    // Puts the back button in front of everything the screen added after the chrome.
    void RaiseBackButton() const;

    // A round icon button ("back", "arrow_left", ...) with its pressed and disabled looks.
    static engine::Button& AddIconButton(engine::Node& parent, std::string name, std::string_view icon,
                                         float size = kIconButtonSize);
    // A text child with the usual settings of the menus (no pointer hits, no wrapping unless asked).
    static engine::Text& AddLabel(engine::Node& parent, std::string name, std::string text, float size,
                                  engine::Color color, bool wrap = false);

    // Lowers a wrapping text's size a step at a time (down to `minSize`) until it fits the height of
    // its rectangle. Returns the size it ends at.
    static float ShrinkToFit(engine::Text& text, float minSize);

    // Moves the top-left back button clear of the safe-area insets: right by the left inset, down by
    // the top one (local units; z stays 0). Without insets it stays where it is.
    static void ShiftBySafeArea(engine::Node& button, const engine::Canvas& canvas,
                                const engine::ScreenInfo& screen);
    static engine::Vec2 SafeAreaShift(float safeLeft, float safeTop, float canvasScale);
    // Moves a node placed at a corner of the screen (`corner`: 0 or 1 per axis, y up) clear of the
    // insets on that corner's sides.
    static void ShiftIntoSafeCorner(engine::Node& node, engine::Vec2 corner, const engine::Canvas& canvas,
                                    const engine::ScreenInfo& screen);

    static ScrollList AddScrollList(engine::Node& parent, std::string name);

    // Up and down arrow keys scroll a list a step, page up and page down by most of its height,
    // home and end to its ends (unless input is off).
    static void ScrollByKeys(const engine::Input& input, engine::ScrollView& list);
};

}  // namespace koikoi
