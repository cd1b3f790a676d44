/*
 * Builds, sizes, places and fades one text label on a background. SetText composes the string and
 * measures it into _width, then Narrow applies that width times the current squeeze to the
 * background and the same factor to the text's x scale. Awake has to run before these, because it
 * captures the text's own scale, the frame's width and the CanvasGroup that the fades drive.
 * FadeIn and FadeOut share one tween handle, so starting either one stops the other.
 */
#include "game/HintYaku.h"

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/BoardServices.h"

namespace koikoi {

using namespace engine;

void HintYaku::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    _textScaleX = yakuText->GetNode().LocalScale().x;
    _width = RectTransform::Of(frame->GetNode()).sizeDelta.x;
}

// The numbers in the keys do not follow the enum's values (Kasu is 1 but maps to yaku_8), so a key
// cannot be computed from the enum.
const char* HintYaku::YakuKey(Yaku yaku) {
    switch (yaku) {
        case Yaku::None:
            return "";
        case Yaku::Kasu:
            return "yaku_8";
        case Yaku::Tan:
            return "yaku_6";
        case Yaku::Tane:
            return "yaku_7";
        case Yaku::Akatan:
            return "yaku_1";
        case Yaku::Aotan:
            return "yaku_2";
        case Yaku::Inoshika:
            return "yaku_3";
        case Yaku::Tsukimi:
            return "yaku_5";
        case Yaku::Hanami:
            return "yaku_4";
        case Yaku::Sanko:
            return "hikari_0";
        case Yaku::Shiko:
            return "hikari_2";
        case Yaku::Ameshiko:
            return "hikari_1";
        case Yaku::Goko:
            return "hikari_3";
        case Yaku::AkatanAotan:
            return "yaku_0";
    }
    return "";
}

std::string HintYaku::GetYakuName(Yaku yaku) const {
    const char* key = YakuKey(yaku);
    return *key ? _services.Text(key) : std::string();
}

void HintYaku::SetPosition(Vec3 position, int stack, float scale) {
    Camera* camera = Camera::Main(GetRuntime());
    // Without a parent, a canvas above it or a main camera the label stays where it is, and
    // _wanted keeps its previous value.
    Canvas* canvas = GetNode().Parent() ? GetNode().Parent()->GetComponentInParent<Canvas>() : nullptr;
    if (!camera || !canvas) return;
    const Vec3 screen = camera->WorldToScreenPoint(position);
    const ScreenInfo& info = GetRuntime().Screen();
    const float factor = canvas->PixelsPerUnit();
    // Pixels are measured from the screen's centre and divided into canvas units: on a 1280 wide
    // screen with factor 2, x = 960 gives (960 - 640) / 2 = 160. Each stack step adds 30 units
    // times `scale`.
    _wanted = {(screen.x - static_cast<float>(info.width) * 0.5f) / factor,
               static_cast<float>(stack) * 30.0f * scale +
                   (screen.y - static_cast<float>(info.height) * 0.5f) / factor,
               screen.z};
    GetNode().SetLocalPosition(_wanted);
}

void HintYaku::SetText(Yaku yaku, int number, bool agari) {
    std::string text = GetYakuName(yaku);
    // A count of 0 or less is left out; 3 is appended as "3" in Japanese and as "(3)" otherwise.
    if (number > 0) {
        if (_services.IsJapanese()) {
            text += std::to_string(number);
        } else {
            text += "(" + std::to_string(number) + ")";
        }
    }
    yakuText->SetText(text);
    yakuText->color = agari ? HighlightColor : DimColor;
    // Measured after the new text is set. Up to 148 the background stays at 100; beyond that it
    // grows by half the excess, so 248 gives 50 + 100 = 150.
    const float preferred = yakuText->PreferredWidth();
    _width = preferred > 148 ? (preferred - 148) * 0.5f + 100 : 100;
    // Applies the last squeeze again, so a changed text keeps the narrowing already asked for.
    Narrow(_squeeze);
}

void HintYaku::Narrow(float squeeze) {
    _squeeze = squeeze;
    RectTransform& rect = RectTransform::Of(frame->GetNode());
    if (const float width = _width * squeeze; rect.sizeDelta.x != width) rect.sizeDelta.x = width;
    Node& text = yakuText->GetNode();
    // Scaled from the stored original, not from the current scale, so that repeated calls do not
    // multiply up: 0.5 twice is still half the width.
    if (const Vec3 scale = text.LocalScale(); scale.x != _textScaleX * squeeze)
        text.SetLocalScale({_textScaleX * squeeze, scale.y, scale.z});
}

float HintYaku::Alpha() const {
    return _canvasGroup ? _canvasGroup->alpha : 1.0f;
}

// A finished FadeOut leaves the node inactive, and nothing here switches it back on.
void HintYaku::FadeIn() {
    if (!_canvasGroup) return;
    _fade.Kill();
    _canvasGroup->alpha = 0;
    CanvasGroup* group = _canvasGroup;
    _fade = GetRuntime()
                .Tweens()
                .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.2f)
                .SetDelay(0.3f)
                .SetLink(group);
}

void HintYaku::FadeOut() {
    if (!_canvasGroup) return;
    _fade.Kill();
    CanvasGroup* group = _canvasGroup;
    // The completion runs about half a second later, when the node may be gone, so it holds a Ref
    // and checks it.
    Ref<Node> node(&GetNode());
    _fade = GetRuntime()
                .Tweens()
                .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.2f)
                .SetDelay(0.3f)
                .SetLink(group)
                .OnComplete([node] {
                    if (Node* n = node.Get()) n->SetActive(false);
                });
}

}  // namespace koikoi
