/*
 * Each component does its work in Awake: it reads the message manager and writes the result to its
 * own object. Only LocalizedValues keeps what it read, so a later SetNumber can render the same
 * format without another lookup.
 */
#include "frame/Localization.h"

#include "core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"

namespace koikoi {

namespace {
bool IsJapanese() {
    return MessageManager::Instance().GetLanguage() == SystemLanguage::Japanese;
}
}  // namespace

void LocalizedString::Awake() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(MessageManager::Instance().Get(key));
}

void LocalizedValues::Awake() {
    _text = GetComponent<engine::Text>();
    _format = MessageManager::Instance().Get(key);
    Render();
}

void LocalizedValues::SetNumber(int number) {
    _number = number;
    Render();
}

void LocalizedValues::Render() {
    // _text is null before Awake and on an object without a text element; a number set early is
    // just stored, and Awake renders it.
    if (_text) _text->SetText(koikoi::Format(_format, _number));
}

void LocalizedImage::Awake() {
    if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(IsJapanese() ? japaneseImage : englishImage);
}

void LocalizedScale::Awake() {
    const bool japanese = IsJapanese();
    const float factor = japanese ? japaneseScale : englishScale;
    const float offset = japanese ? japaneseOffset : englishOffset;
    engine::Node& node = GetNode();
    engine::Vec3 scale = node.LocalScale();
    // With OnlyX and a factor of 0.5, a scale of (2, 2, 3) becomes (1, 2, 1).
    scale.x *= factor;
    if (type == Type::Both) scale.y *= factor;
    scale.z = 1;
    node.SetLocalScale(scale);
    if (offset != 0) {
        engine::Vec3 position = node.LocalPosition();
        position.x += offset;
        node.SetLocalPosition(position);
    }
}

}  // namespace koikoi
