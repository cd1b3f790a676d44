/*
 * Writes the game's numbers and captions into the side panels and fits the panels to the screen.
 * Update compares the screen's size with the one last laid out and calls Relayout when it differs;
 * Relayout gets offsets and a scale from Adapt and applies them to the positions captured at the
 * first complete layout. The scene references may be null, and each method skips what is not set.
 * Texts that can outgrow their space are fitted again, or their frame is widened, whenever they
 * change.
 */
#include "game/KoikoiUi.h"

#include <algorithm>
#include <utility>

#include "core/CountKey.h"
#include "core/Format.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TextResize.h"
#include "game/BoardLayout.h"
#include "game/Bubble.h"
#include "game/GameSceneServices.h"

namespace koikoi {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr engine::Color kLifeNormal = engine::Color::White();
constexpr engine::Color kLifeEmpty{1, 0, 0, 1};

// A panel's number or caption: fitted to its box again (three digits and a unit must keep clear of the
// icon, a long caption of the corner marks).
void SetNumber(engine::Text& text, std::string value) {
    text.SetText(std::move(value));
    if (auto* fit = text.GetComponent<TextResize>()) fit->Check();
}
}  // namespace

void KoikoiUi::UpdateLife(int lifeNum) {
    if (!life) return;
    SetNumber(*life, std::to_string(lifeNum));
    // Set on every update, so the red of zero lives goes away once the count is above zero again.
    life->color = lifeNum == 0 ? kLifeEmpty : kLifeNormal;
}

void KoikoiUi::UpdateScore(int scoreNum) {
    // The number is used twice: CountKey gets it along with the message's base key, and Format
    // puts it into the text.
    if (score) SetNumber(*score, Format(_services.Text(CountKey("game_score_format", scoreNum)), scoreNum));
}

void KoikoiUi::UpdateRounds(int roundNum) {
    SetRoundsText(Format(_services.Text("game_rounds_format"), roundNum));
}

void KoikoiUi::SetRoundsText(const std::string& text) {
    if (!rounds) return;
    rounds->SetText(text);
    if (!roundFrame) return;
    const float width = rounds->PreferredWidth();
    auto& frame = engine::RectTransform::Of(*roundFrame);
    // Texts up to 157.5 wide keep the frame at 170; a wider one adds half its excess, so 177.5
    // gives 10 + 170 = 180.
    const float frameWidth =
        width > kRoundTextWidth ? (width - kRoundTextWidth) * 0.5f + kRoundFrameWidth : kRoundFrameWidth;
    frame.sizeDelta.x = frameWidth;
}

void KoikoiUi::ShowTotals(const std::string& upperCaption, int upper, const std::string& lowerCaption,
                          int lower) {
    // The two arrays are read with the same index: the upper total takes over the life panel, the
    // lower one the score panel.
    const std::pair<engine::Node*, engine::Text*> panels[] = {{lifeParent, life}, {scoreParent, score}};
    const std::pair<const std::string*, int> values[] = {{&upperCaption, upper}, {&lowerCaption, lower}};
    for (int i = 0; i < 2; ++i) {
        auto [parent, number] = panels[i];
        if (parent)
            if (engine::Node* caption = parent->Find("Caption"))
                if (auto* text = caption->GetComponent<engine::Text>()) SetNumber(*text, *values[i].first);
        if (number) {
            // UpdateLife may have left this number red, which would be wrong for a total of 0.
            number->color = kLifeNormal;
            SetNumber(*number, Format(_services.Text(CountKey("game_score_format", values[i].second)), values[i].second));
        }
    }
}

void KoikoiUi::UpdateBubble(Bubble* bubble, int number, int fade) {
    if (!bubble) return;
    // Set before the fade starts, so that a bubble fading in already carries the new number.
    bubble->SetNumber(number);
    if (fade == 1) bubble->FadeIn();
    if (fade == 2) bubble->FadeOut(0.5f);
}

void KoikoiUi::UpdateBubbleLife(int lifeNumber, int fade) {
    UpdateBubble(lifeBubble, lifeNumber, fade);
}

void KoikoiUi::UpdateBubbleScore(int scoreNumber, int fade) {
    UpdateBubble(scoreBubble, scoreNumber, fade);
}

void KoikoiUi::ShowLifeMinusOne() {
    if (!lifeMinus) return;
    engine::Node& node = lifeMinus->GetNode();
    // Both tweens of an earlier flash are stopped before the label is reset. Left running, the old
    // move would complete and hide the node in the middle of the new flash.
    _minusMove.Kill();
    _minusFade.Kill();
    node.SetActive(true);
    lifeMinus->SetAlpha(1);
    node.SetLocalPosition({1, 1, 1});
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Ref<engine::Node> ref = &node;
    // The move takes 1 s and the fade runs from 0.7 s for 0.3 s, so both end together and the node
    // is switched off when it is already transparent.
    _minusMove = tweens.LocalMove(node, {0, 30, 0}, 1.0f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
    engine::Ref<engine::Text> text = lifeMinus;
    _minusFade = tweens
                     .To([text] { return text ? text->Alpha() : 0.0f; },
                         [text](float a) {
                             if (text) text->SetAlpha(a);
                         },
                         0.0f, 0.3f)
                     .SetDelay(0.7f)
                     .SetLink(lifeMinus);
}

void KoikoiUi::SetMenuActive(bool active) {
    if (menu) menu->SetInteractable(active);
}

bool KoikoiUi::IsMenuActive() const {
    return menu && menu->interactable;
}

void KoikoiUi::SetDebugText(int index, const std::string& text) {
    // An index outside the array is ignored, and so is a slot with no text set.
    if (index < 0 || index >= static_cast<int>(debug.size())) return;
    if (engine::Text* t = debug[static_cast<size_t>(index)]) t->SetText(text);
}

// Computes the panel offsets from its arguments and the board's widest aspect alone, without
// touching the scene. A screen of aspect 1.4 or more with no insets and no free band returns the
// defaults, with `changed` false.
KoikoiUi::Adaptation KoikoiUi::Adapt(float aspect, Vec2 safeArea, float scaleFactor) {
    Adaptation a;
    // Keeps the divisions below defined when the factor is zero or negative.
    if (scaleFactor <= 0) scaleFactor = 1;
    // The panels keep clear of the side insets (the side panels sit at the screen's edges), and
    // on a screen wider than the board they sit beside it, in the band the board leaves free.
    const float band = std::max(0.0f, aspect - BoardLayout::kWidestAspect) * 360.0f;
    // Inset and band both start at the screen's edge, so the larger one counts, not their sum: 40
    // pixels at factor 2 are 20 units, and an aspect 0.1 beyond the widest gives a band of 36, so
    // d is 36.
    const float d = std::max(safeArea.x / scaleFactor, band);
    float s = 1, e = 0, b = 0, c = 0;
    if (aspect < 1.4f) {
        // The bottom inset has no effect here, as e stays 0. The 14 units in c go to the left
        // panel only: with d = 20 the left offset is 6 and the right one -20.
        s = 0.9f;
        b = 10;
        c = 14;
    } else {
        // Up by half the bottom inset, as the board's rows rise.
        e = safeArea.y / scaleFactor * 0.5f;
        if (e <= 0 && d <= 0) return a;
    }
    a.changed = true;
    a.left = {d - c, e};
    a.right = {-d, e};
    a.scale = s;
    // A wide screen with side insets alone keeps the groups in place. A bottom inset of 40 pixels
    // at factor 2 gives e = 10 and a shift of 5; a narrow screen shifts by 10.
    if (aspect < 1.4f || e > 0) a.groupShift = 0.5f * e + b;
    return a;
}

void KoikoiUi::Start() {
    Relayout();
}

void KoikoiUi::Update() {
    const auto& screen = GetRuntime().Screen();
    if (screen.width != _layoutWidth || screen.height != _layoutHeight) Relayout();
}

void KoikoiUi::Relayout() {
    const auto& screen = GetRuntime().Screen();
    // Noted before the null check, so that a scene lacking a panel is not laid out again on every
    // frame, only at the next size change.
    _layoutWidth = screen.width;
    _layoutHeight = screen.height;
    if (!leftUi || !rightUi || !lifeParent || !scoreParent) return;
    // Captured once, before any offset is written. Capturing again later would take the moved
    // positions as the base, and the offsets and scales would add up with each resize.
    if (!_haveBase) {
        _base = {leftUi->LocalPosition(),      rightUi->LocalPosition(), lifeParent->LocalPosition(),
                 scoreParent->LocalPosition(), leftUi->LocalScale(),     rightUi->LocalScale()};
        _haveBase = true;
    }
    const engine::SafeAreaInsets& safe = screen.safeArea;
    // Both sides get the larger of the two side insets, so a cutout on one side moves both panels
    // in.
    const Adaptation a = Adapt(screen.Aspect(), {static_cast<float>(std::max(safe.left, safe.right)),
                                                 static_cast<float>(safe.bottom)},
                               screen.ReferenceScale());
    leftUi->SetLocalPosition(_base.left + Vec3{a.left.x, a.left.y, 0});
    rightUi->SetLocalPosition(_base.right + Vec3{a.right.x, a.right.y, 0});
    leftUi->SetLocalScale(_base.leftScale * a.scale);
    rightUi->SetLocalScale(_base.rightScale * a.scale);
    // Life goes down and score goes up by the same amount, which brings the two groups closer
    // together.
    lifeParent->SetLocalPosition(_base.life - Vec3{0, a.groupShift, 0});
    scoreParent->SetLocalPosition(_base.score + Vec3{0, a.groupShift, 0});
}

}  // namespace koikoi
