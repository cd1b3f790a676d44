/*
 * Builds the draw's print view once, hidden, and then plays it in two calls. SetPicture switches
 * the view on, drops and turns the print by tweens and fills in the texts, whose group starts at
 * alpha 0. AdjustScale then moves the print to its rest, switches on the rays and fades the texts
 * in. Nothing here times the two calls, so the caller has to leave kTurnSeconds between them. The
 * place of the texts follows from the size of the picture last set.
 */
#include "meta/gacha/GachaUi.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GroupFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "meta/collection/Hanga.h"
#include "meta/collection/HangaInfoLines.h"
#include "meta/collection/HangaInfoText.h"

namespace koikoi {

namespace {
constexpr float kTitleMaxWidth = 640;
// At this speed a full circle takes 2 pi / 0.12, about 52 seconds.
constexpr float kRaysTurnPerSecond = 0.12f;  // radians
// The lines under the print stand on the bright centre of the light rays: light text with a dark
// navy outline, the artist and year in a warm cream a little heavier than in the collection.
constexpr engine::Color kInfoOutline = engine::Color::FromBytes(14, 22, 46);
constexpr engine::Color kInfoSub = engine::Color::FromBytes(246, 232, 196);

void Outline(engine::Text& text, float width) {
    text.outline = true;
    text.outlineColor = kInfoOutline;
    text.outlineWidth = width;
}
}  // namespace

float GachaUi::StartTurnDegrees() {
    // Twice the angle whose cosine is the normalised w.
    const float w = 1 / std::sqrt(90.0f * 90.0f + 1);
    // The w of a unit quaternion is the cosine of half its angle, hence the doubling: w is about
    // 0.0111, its arc cosine 89.36 degrees, and the result 178.73.
    return 2 * std::acos(w) * 180 / engine::kPi;
}

GachaUi& GachaUi::Create(engine::Node& parent) {
    engine::Node& root = parent.CreateChild("GachaUi");
    engine::RectTransform::Of(root).Size({0, 0});
    auto& ui = root.AddComponent<GachaUi>();

    engine::Node& rays = root.CreateChild("Rays");
    engine::RectTransform::Of(rays).Size({900, 900}).Position({kRestPosition.x, kRestPosition.y});
    engine::Image& raysImage = UiKit::AddImage(rays, "Sprites/Gacha/light_rays");
    raysImage.raycastTarget = false;
    raysImage.color.a = 0.8f;
    ui.rays = &rays;

    Hanga& hanga = Hanga::Create(root, "Hanga");
    // The print is just a picture here, so its own button, if it has one, is made to ignore
    // presses.
    if (hanga.button) hanga.button->interactable = false;
    ui.hanga = &hanga;

    engine::Node& info = root.CreateChild("Info");
    engine::RectTransform::Of(info).Size({0, 0});
    auto& group = info.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    ui.infoGroup = &group;
    engine::Node& block = info.CreateChild("Block");
    engine::RectTransform::Of(block).Size({0, 0});
    ui._infoBlock = &block;
    const HangaInfoLines lines = HangaInfoLines::Add(block, {-28, 28, -68, -98, 21, kTitleMaxWidth});
    ui.title = lines.title;
    ui.artist = lines.artist;
    ui.year = lines.year;
    Outline(*lines.title, 2.5f);
    for (engine::Text* sub : {lines.artist, lines.year}) {
        sub->color = kInfoSub;
        sub->bold = true;
        Outline(*sub, 2.5f);
    }
    ui._textResize = lines.titleFit;

    root.SetActive(false);
    return ui;
}

void GachaUi::SetPicture(int rank, int no) {
    GetNode().SetActive(true);
    Hanga* picture = hanga.Get();
    if (picture) {
        engine::Node& node = picture->GetNode();
        node.SetActive(true);
        // The picture has to be set before PlaceInfo runs further down, because the place of the
        // texts is worked out from its size.
        picture->SetPicture(rank, no);
        node.SetLocalPosition(kStartPosition);
        node.SetLocalScale({kStartScale, kStartScale, 1});
        picture->SetTurn(StartTurnDegrees());
        engine::TweenManager& tweens = GetRuntime().Tweens();
        tweens.LocalMove(node, {0, 0, 0}, kTurnSeconds).SetEase(engine::Ease::OutSine);
        // The turn's callbacks test this Ref on each use, so a print destroyed during the second
        // of turning is left alone. The turn has the same length and ease as the drop, so both end
        // together.
        engine::Ref<Hanga> ref = picture;
        tweens
            .To([ref] { return ref ? ref->Turn() : 0.0f; },
                [ref](float degrees) {
                    if (ref) ref->SetTurn(degrees);
                },
                kEndTurnDegrees, kTurnSeconds)
            .SetEase(engine::Ease::OutSine)
            .SetLink(picture);
    }
    // A view that is used again may still have its rays on from the last print; they stay off
    // until AdjustScale.
    if (engine::Node* r = rays.Get()) r->SetActive(false);
    PlaceInfo();
    const auto text = HangaInfoText::Find(rank, no);
    if (!text) return;
    if (engine::Text* t = title.Get()) t->SetText(text->title);
    // Follows the new title, so that the fit is worked out for that text and not for the one
    // before.
    if (TextResize* fit = _textResize.Get()) fit->Check();
    if (engine::Text* t = artist.Get()) t->SetText(text->artist);
    if (engine::Text* t = year.Get()) t->SetText(text->year);
}

// Moves the same node as the drop in SetPicture, so it belongs after that tween has ended. Move,
// scaling from 0.8 to 0.64 and fade share one duration and finish together.
void GachaUi::AdjustScale() {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    if (Hanga* picture = hanga.Get()) {
        engine::Node& node = picture->GetNode();
        tweens.LocalMove(node, kRestPosition, kAdjustSeconds).SetEase(engine::Ease::OutSine);
        tweens.Scale(node, {kRestScale, kRestScale, 1}, kAdjustSeconds).SetEase(engine::Ease::OutSine);
    }
    if (engine::Node* r = rays.Get()) r->SetActive(true);
    if (engine::CanvasGroup* group = infoGroup.Get())
        engine::TweenAlpha(tweens, *group, 1.0f, kAdjustSeconds);
}

// The texts sit just below the resting picture, which is taller for a portrait print.
void GachaUi::PlaceInfo() {
    engine::Node* block = _infoBlock.Get();
    const Hanga* picture = hanga.Get();
    if (!block || !picture) return;
    // The framed height as it appears at rest, with both scales applied. A result of 400 puts the
    // block at 100 - 200 - 4 = -104, which is 4 units under the frame's lower edge.
    const float height = (picture->PictureSize().y + Hanga::kFrameMargin) * Hanga::kOwnScale * kRestScale;
    engine::RectTransform::Of(*block).Position({kRestPosition.x, kRestPosition.y - height / 2 - 4});
}

void GachaUi::Update() {
    if (engine::Node* r = rays.Get(); r && r->ActiveSelf()) {
        const engine::Vec3 e = r->LocalEulerAngles();
        // The angle is in radians and is wrapped at a full circle, so it stays small however long
        // the view is open.
        r->SetLocalEulerAngles(
            {0, 0, std::fmod(e.z + kRaysTurnPerSecond * GetRuntime().Time().deltaTime, 2 * engine::kPi)});
    }
}

}  // namespace koikoi
