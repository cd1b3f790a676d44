/*
 * Sets the notice's text, fits the frame, position and scale to it and to the screen, then starts
 * the fade.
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
        // A preferred width of 600 gives 300 + 200 = 500; at aspect 1.5 the screen is 1080 wide
        // and the cap 980.
        engine::RectTransform::Of(*frame).sizeDelta.x =
            std::min(message->PreferredWidth() * 0.5f + 200.0f, screenWidth - 100.0f);
    }
    float y = align == Align::Top ? kTopY : 0.0f, scale = 1;
    float middle = 0, height = 0;
    // Without a usable band the notice stays at kTopY in full size. A band 30 high gives 30 / 50 =
    // 0.6.
    if (align == Align::Top && topBand && topBand(middle, height)) {
        y = middle;
        scale = std::clamp(height / kFrameHeight, kMinBandScale, 1.0f);
    }
    GetNode().SetLocalPosition({0, y, 0});
    GetNode().SetLocalScale({scale, scale, 1});
    FadeShow();
}

}  // namespace koikoi
