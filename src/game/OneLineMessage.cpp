/*
 * Sets the text, fits the frame to it, places the notice and starts the fade-in.
 */
#include "game/OneLineMessage.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace koikoi {

void OneLineMessage::Show(const std::string& text, Align align) {
    if (message) message->SetText(text);
    if (frame && message) {
        const float screenWidth = GetRuntime().Screen().Aspect() * 720.0f;
        // A preferred width of 800 gives 400 + 200 = 600; at 16:9 the cap is 1280 - 100 = 1180.
        engine::RectTransform::Of(*frame).sizeDelta.x =
            std::min(message->PreferredWidth() * 0.5f + 200.0f, screenWidth - 100.0f);
    }
    GetNode().SetLocalPosition({0, align == Align::Top ? kTopY : 0.0f, 0});
    FadeShow();
}

}  // namespace koikoi
