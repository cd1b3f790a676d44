/*
 * Writes a signed number into the bubble's text, or does nothing without a text.
 */
#include "game/Bubble.h"

#include "core/Format.h"
#include "engine/ui/Text.h"

namespace koikoi {

void Bubble::SetNumber(int number) {
    if (!text) return;
    text->SetText(Format("{0:+#;-#;0}", number));
    if (number > 0) text->color = kPlus;
    if (number < 0) text->color = kMinus;
}

}  // namespace koikoi
