/*
 * Sets one result line's two texts and keeps the name fitted to its width. Awake finds or adds the
 * resizer; before that, SetYaku sets the text unfitted and SetMaxTextSize does nothing.
 */
#include "game/YakuPoint.h"

#include "engine/ui/Text.h"
#include "frame/TextResize.h"

namespace koikoi {

void YakuPoint::Awake() {
    if (!yaku) return;
    _textResize = yaku->GetComponent<TextResize>();
    if (!_textResize) _textResize = &yaku->GetNode().AddComponent<TextResize>();
    _textResize->minSqueeze = kMinSqueeze;
}

void YakuPoint::SetYaku(const std::string& text) {
    if (!yaku) return;
    yaku->SetText(text);
    if (_textResize) _textResize->Check();
}

void YakuPoint::SetPoint(const std::string& text) {
    if (point) point->SetText(text);
}

void YakuPoint::SetMaxTextSize(float size) {
    if (!_textResize) return;
    _textResize->maxWidth = size;
    _textResize->Check();
}

}  // namespace koikoi
