/*
 * Turns the agari and reach bit masks of one captured group into labels, and settles where those
 * labels sit on the screen. A group check sets _group, shows the labels that apply through SetHint
 * and then retires the ones that no longer do through CheckNowActive. SetHint only records and
 * requests a place; LateUpdate gathers the wanted places of the visible labels, runs them through
 * LayoutHintBoxes and writes the final positions to the nodes. Both stages share _hintInfo,
 * _placed and _spans, which are indexed so that even label slots belong to one side and odd slots
 * to the other.
 */
#include "game/HintCanvas.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/BoardServices.h"
#include "game/FudaObject.h"
#include "rules/MaskYaku.h"

namespace koikoi {

using namespace engine;
using Y = HintYaku::Yaku;

namespace {

// Unscaled, like kLineHeight: LateUpdate multiplies both by _scale.y. The line step of 30 less the
// height of 26 leaves 4 units free between two stacked lines.
constexpr float kLabelHeight = 26;
// Kept between neighbouring labels and between a label and the screen's side edges.
constexpr float kLabelGap = 4;
constexpr float kLineHeight = 30;
// The most a label is narrowed to keep within its group's cards.
constexpr float kMinSqueeze = 0.78f;

// Vectors of different length compare as unequal, because std::equal is given both ends.
bool SameBoxes(const std::vector<HintBox>& a, const std::vector<HintBox>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const HintBox& x, const HintBox& y) {
        return x.x == y.x && x.bottom == y.bottom && x.width == y.width && x.height == y.height &&
               x.minLeft == y.minLeft && x.maxRight == y.maxRight;
    });
}

}  // namespace

// Labels are created in the order of the Hint enum, so a slot index works directly on _hintYaku,
// _hintInfo and _placed. They start inactive, matching the false Active flags.
void HintCanvas::Awake() {
    for (int i = 0; i < HintCount; ++i) {
        Node& label = GetNode().CreateChild("Hint" + std::to_string(i));
        // The pivot at the bottom centre matches HintBox, whose x is the centre and bottom the
        // lower edge, so layout results can be written to the node unchanged.
        RectTransform::Of(label).Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.0f}).Size({100, kLabelHeight});
        label.AddComponent<CanvasGroup>();
        Node& frameNode = label.CreateChild("Frame");
        RectTransform::Of(frameNode).Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.5f}).Size({100, kLabelHeight});
        auto& frame = frameNode.AddComponent<Image>(_labelFrame, Image::Type::Sliced);
        frame.raycastTarget = false;
        frame.color = Color{1, 1, 1, 0.92f};
        Node& textNode = label.CreateChild("Text");
        // Written at twice the size and scaled by half, so the label stays sharp.
        RectTransform::Of(textNode).Anchor({0.5f, 0.5f}).Size({400, 48});
        // At half scale the 400 by 48 text box covers 200 by 24, which fits the label's height of
        // 26.
        textNode.SetLocalScale({0.5f, 0.5f, 1});
        auto& text = textNode.AddComponent<Text>("", 34.0f, TextAlign::MiddleCenter);
        text.wrap = false;
        text.raycastTarget = false;
        text.shadow = true;
        text.shadowColor = Color{0, 0, 0, 0.6f};
        text.shadowOffset = {0, -2};
        auto& hint = label.AddComponent<HintYaku>(text, frame, _services);
        // A scale set before the labels existed was only stored in _scale, so it is applied here.
        label.SetLocalScale(_scale);
        label.SetActive(false);
        _hintYaku.push_back(&hint);
    }
}

// Null for an index out of range, and for every index until Awake has filled the list.
HintYaku* HintCanvas::Label(int index) const {
    return index >= 0 && index < static_cast<int>(_hintYaku.size()) ? _hintYaku[static_cast<size_t>(index)]
                                                                    : nullptr;
}

// Node state and Active flag change together. After a call with true, the next SetHint therefore
// takes the path for a label already shown: delayed text and no fade in.
void HintCanvas::SetActiveAll(bool active) {
    for (size_t i = 0; i < _hintYaku.size(); ++i) {
        _hintYaku[i]->GetNode().SetActive(active);
        _hintInfo[i].Active = active;
    }
}

// Clears the flags of both sides and all groups, so a check must finish its CheckNowActive calls
// before another check starts.
void HintCanvas::ClearNowActive() {
    for (HintInfo& info : _hintInfo) info.NowActive = false;
}

void HintCanvas::SetScallAll(float x, float y, float z) {
    _scale = {x, y, z};
    for (HintYaku* label : _hintYaku) label->GetNode().SetLocalScale(_scale);
}

void HintCanvas::SetHint(int index, Vec3 position, int stack, Y yaku, int number, bool agari) {
    HintYaku* label = Label(index);
    if (!label) return;
    float a = 0;
    if (!_services.IsJapanese()) {
        switch (yaku) {
            case Y::Inoshika:
                a = -0.018f;
                break;
            case Y::Tsukimi:
                a = -0.0056f;
                break;
            case Y::Hanami:
                a = -0.0109f;
                break;
            case Y::Sanko:
                a = -0.008f;
                break;
            case Y::Shiko:
                a = -0.0057f;
                break;
            case Y::Ameshiko:
                a = -0.0167f;
                break;
            case Y::Goko:
                a = -0.005f;
                break;
            default:
                break;
        }
    }
    const Vec3 at{position.x + a, position.y, position.z - 0.02705f + 0.0015f};
    // Stored with the x and z offsets already added, so Relayout can pass it on as it is. The
    // group is whichever one the running check put in _group.
    _placed[static_cast<size_t>(index)] = {at, stack, _group};
    label->SetPosition(at, stack, _scale.x);
    label->GetNode().SetActive(true);
    HintInfo& info = _hintInfo[static_cast<size_t>(index)];
    // A label already shown moves at once but changes its text after the delay. One that is fading
    // out has Active false already, so it gets its text immediately and fades back in.
    if (info.Active) {
        // The label may be gone when the delay ends, so the call holds a Ref and tests it instead
        // of keeping the raw pointer.
        Ref<HintYaku> target(label);
        DelayedCall(FudaObject::AdjustSpeed(0.3f), [target, yaku, number, agari] {
            if (HintYaku* l = target.Get()) l->SetText(yaku, number, agari);
        });
    } else {
        label->SetText(yaku, number, agari);
        label->FadeIn();
        info.Active = true;
    }
    info.NowActive = true;
}

// Fades out a label that was shown earlier but not claimed by SetHint since the last
// ClearNowActive. Active drops at once, while the node can stay active during the fade.
void HintCanvas::CheckNowActive(int index) {
    HintYaku* label = Label(index);
    if (!label) return;
    HintInfo& info = _hintInfo[static_cast<size_t>(index)];
    if (info.Active && !info.NowActive) {
        label->FadeOut();
        info.Active = false;
    }
}

bool HintCanvas::SetIf(Hint hint, int player, Vec3 position, int stack, Y yaku, int number, int bit,
                       int hintAgari, int hintReach) {
    // Agari wins when both masks hold the bit, so a yaku is never shown as completed and as reach
    // together. The reach form passes 0 as its number.
    if (hintAgari & bit) {
        SetHint(Index(hint, player), position, stack, yaku, number, true);
        return true;
    }
    if (hintReach & bit) {
        SetHint(Index(hint, player), position, stack, yaku, 0, false);
        return true;
    }
    return false;
}

void HintCanvas::SetGroupSpan(int player, int group, float left, float right) {
    if (group < 0 || group > 3) return;
    _spans[player == 1 ? 1 : 0][static_cast<size_t>(group)] = {left, right, right > left};
}

// Leaves the box unbounded when the label has no group or the group's sides are not known. The
// caller passes the narrowest width the label may take: with cards 60 wide, a label of 70 gives
// 54.6 and stays within them, while one of 100 gives 78 and may reach over groups to the left.
void HintCanvas::BoundsOf(int index, float width, HintBox& box) const {
    const int group = _placed[static_cast<size_t>(index)].group;
    if (group < 0 || group > 3) return;
    const auto& spans = _spans[static_cast<size_t>(index % 2)];
    const Span& own = spans[static_cast<size_t>(group)];
    if (!own.known) return;
    box.minLeft = own.left;
    box.maxRight = own.right;
    // Wider than its group: also over the groups left of it in the row (the plain cards have a row
    // of their own).
    if (width > own.right - own.left && group < 3)
        for (int g = 0; g < 3; ++g)
            if (const Span& other = spans[static_cast<size_t>(g)]; other.known && other.right <= own.left)
                box.minLeft = std::min(box.minLeft, other.left);
}

// The stack grows only for labels really shown, so no empty line is left: with just the Aotan bit
// set, Aotan takes stack 1. With 5 ribbons, Tan is highlighted and Akatan, if completed, gets the
// number 2.
void HintCanvas::CheckTansatsu(Vec3 position, int player, int tansatsuCount, int hintAgari, int hintReach) {
    _group = 1;
    ClearNowActive();
    SetHint(Index(Hint::Tan, player), position, 0, Y::Tan, tansatsuCount, tansatsuCount > 4);
    int stack = 1;
    if (SetIf(Hint::Akatan, player, position, stack, Y::Akatan, tansatsuCount - 3, MaskYaku::Akatan,
              hintAgari, hintReach))
        ++stack;
    if (SetIf(Hint::Aotan, player, position, stack, Y::Aotan, tansatsuCount - 3, MaskYaku::Aotan, hintAgari,
              hintReach))
        ++stack;
    SetIf(Hint::AkatanAotan, player, position, stack, Y::AkatanAotan, tansatsuCount - 6,
          MaskYaku::AkatanAotan, hintAgari, hintReach);
    CheckNowActive(Index(Hint::Akatan, player));
    CheckNowActive(Index(Hint::Aotan, player));
    CheckNowActive(Index(Hint::AkatanAotan, player));
}

void HintCanvas::CheckTane(Vec3 position, int player, int taneCount, int hintAgari, int hintReach) {
    _group = 2;
    ClearNowActive();
    SetHint(Index(Hint::Tane, player), position, 0, Y::Tane, taneCount, taneCount > 4);
    int stack = 1;
    if (SetIf(Hint::Inoshika, player, position, stack, Y::Inoshika, taneCount - 5, MaskYaku::Inoshika,
              hintAgari, hintReach))
        ++stack;
    CheckTsukiHana(position, player, stack, hintAgari, hintReach);
    CheckNowActive(Index(Hint::Inoshika, player));
}

// Relies on the caller having set _group and called ClearNowActive; otherwise old flags would keep
// outdated labels on screen.
int HintCanvas::CheckTsukiHana(Vec3 position, int player, int stack, int hintAgari, int hintReach) {
    if (SetIf(Hint::Tsukimi, player, position, stack, Y::Tsukimi, 0, MaskYaku::Tsukimi, hintAgari, hintReach))
        ++stack;
    if (SetIf(Hint::Hanami, player, position, stack, Y::Hanami, 0, MaskYaku::Hanami, hintAgari, hintReach))
        ++stack;
    CheckNowActive(Index(Hint::Tsukimi, player));
    CheckNowActive(Index(Hint::Hanami, player));
    return stack;
}

// Needs no ClearNowActive or CheckNowActive, since its single label is shown on every call. The
// Sakazuki bit counts as one more card: 9 cards with it give 10, which is highlighted.
void HintCanvas::CheckKasu(Vec3 position, int player, int kasuCount, int hint) {
    _group = 3;
    const int count = kasuCount + ((hint & MaskYaku::Sakazuki) ? 1 : 0);
    SetHint(Index(Hint::Kasu, player), position, 0, Y::Kasu, count, count > 9);
}

void HintCanvas::CheckHikari(Vec3 position, int player, int taneCount, int hintAgari, int hintReach) {
    _group = 0;
    ClearNowActive();
    struct Light {
        Hint hint;
        Y yaku;
        int bit;
    };
    // The order is the priority: each pass stops at the first entry whose bit is set. With Sanko
    // in agari and Shiko in reach, Sanko goes to stack 0 and Shiko to stack 1.
    static constexpr Light kLights[] = {{Hint::Goko, Y::Goko, MaskYaku::Goko},
                                        {Hint::Shiko, Y::Shiko, MaskYaku::Shiko},
                                        {Hint::Ameshiko, Y::Ameshiko, MaskYaku::Ameshiko},
                                        {Hint::Sanko, Y::Sanko, MaskYaku::Sanko}};
    int stack = 0;
    for (const bool agari : {true, false}) {
        const int mask = agari ? hintAgari : hintReach;
        for (const Light& light : kLights) {
            if (mask & light.bit) {
                SetHint(Index(light.hint, player), position, stack++, light.yaku, 0, agari);
                break;
            }
        }
    }
    // Without animal cards these two labels go under the lights, continuing at the next free
    // stack; otherwise CheckTane places them.
    if (taneCount == 0) CheckTsukiHana(position, player, stack, hintAgari, hintReach);
    for (const Light& light : kLights) CheckNowActive(Index(light.hint, player));
}

void HintCanvas::LateUpdate() {
    const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
    if (!canvas) return;
    // Every label on screen takes part, also one still fading out, so that no label moves onto it.
    Laid& now = _scratch;
    now.labels.clear();
    now.wanted.clear();
    for (int i = 0; i < HintCount; ++i) {
        HintYaku* label = _hintYaku[static_cast<size_t>(i)];
        if (!label->GetNode().ActiveSelf()) continue;
        // Read from the label's wanted place and not from the node, whose position the last loop
        // overwrites; otherwise each layout would start from the previous result.
        const Vec3 at = label->WantedPosition();
        float width = label->Width() * _scale.x;
        HintBox box{at.x, at.y, width, kLabelHeight * _scale.y};
        BoundsOf(i, width * kMinSqueeze, box);
        // A label a little wider than its group is narrowed to the group's cards (the gap beside a
        // group is no place for it); a much wider one keeps its width and reaches over the groups
        // left of it.
        float squeeze = 1;
        // Unknown sides make the room infinite, so nothing is squeezed. For a width of 70 in a
        // room of 60, 60 is at least 54.6, so the label is squeezed to about 0.86.
        if (const float own = box.maxRight - box.minLeft; width > own && own >= kMinSqueeze * width) {
            squeeze = own / width;
            box.width = width = own;
        }
        // Called with 1 as well, so that a squeeze from an earlier frame does not linger.
        label->Narrow(squeeze);
        now.labels.push_back(i);
        now.wanted.push_back(box);
    }
    const float halfWidth = canvas->Size().x * 0.5f;
    const float left = _haveArea ? std::max(_areaLeft, -halfWidth) : -halfWidth;
    const float right = _haveArea ? std::min(_areaRight, halfWidth) : halfWidth;
    // The right side is the captured rows' right edge (inside the safe area already) when known:
    // the rightmost labels end with their cards.
    now.area = {left + kLabelGap, _haveArea ? right : right - kLabelGap, kLabelGap * _scale.x, kLineHeight * _scale.y};
    // The layout is computed again only when the labels, their wanted boxes or the area differ;
    // otherwise _laid.boxes still holds the answer.
    const bool same = now.labels == _laid.labels && SameBoxes(now.wanted, _laid.wanted) &&
                      now.area.left == _laid.area.left && now.area.right == _laid.area.right &&
                      now.area.gap == _laid.area.gap && now.area.lift == _laid.area.lift;
    if (!same) {
        now.boxes = now.wanted;
        LayoutHintBoxes(now.boxes, now.area);
        // Hands the new layout to _laid and the old vectors to _scratch for reuse. From here on
        // `now` names the old layout, so the loop below reads _laid.
        std::swap(_laid, _scratch);
    }
    for (size_t k = 0; k < _laid.labels.size(); ++k) {
        Node& node = _hintYaku[static_cast<size_t>(_laid.labels[k])]->GetNode();
        const HintBox& box = _laid.boxes[k];
        node.SetLocalPosition({box.x, box.bottom, node.LocalPosition().z});
    }
}

// Labels that are fading out have Active false and are passed over.
void HintCanvas::Relayout() {
    for (size_t i = 0; i < _hintYaku.size(); ++i)
        if (_hintInfo[i].Active) _hintYaku[i]->SetPosition(_placed[i].position, _placed[i].stack, _scale.x);
}

}  // namespace koikoi
