/*
 * Moves and turns one card with tween sequences and fades the guide frame kept as its first child.
 * Motions carry the card's node as their target, which is how IsMoving finds them and StopMotion
 * ends them, whichever method started them. Guide fades are separate: they sit in _tweenerGuide,
 * one slot per part, and are linked to the parts' quads, so stopping the card leaves them running.
 * Motion times go through AdjustSpeed, guide times are used as given.
 */
#include "game/FudaObject.h"

#include <string>

#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "game/BoardLayout.h"

namespace koikoi {

using engine::Ease;
using engine::Node;
using engine::QuadRenderer;
using engine::Tween;
using engine::Vec3;

namespace {
// Just under the 0.00101 limit that IsGuideShown and HideGuide test, so a part faded this far
// counts as hidden.
constexpr float kFadedAlpha = 0.001f;
constexpr float kGuideLift = 0.00015f;  // above the card's face
}  // namespace

float FudaObject::AdjustSpeed(float time) {
    // Speed 4 divides by 1.5, so 0.3 s becomes 0.2 s; 0 and values outside 1 to 8 leave the time
    // unchanged.
    const int k = AnimationSpeed;
    if (k >= 1 && k <= 7) return time / (1.0f + static_cast<float>(k) / 8.0f);
    if (k == 8) return time * 0.5f;
    return time;
}

Tween FudaObject::NewSequence() {
    Tween sequence = GetRuntime().Tweens().NewSequence();
    sequence.SetTarget(&GetNode()).SetLink(&GetNode());
    return sequence;
}

// Joins the motion appended last, so it must be called right after that motion. The rotation stops
// just short of a half turn after 90% of the time, and a short last step sets the exact FaceUp
// angles.
void FudaObject::AddTurn(Tween& sequence, float duration) {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    sequence.Join(
        tweens.LocalRotate(GetNode(), {engine::kPi, 0, 3.141575f}, 0.9f * duration).SetEase(Ease::InSine));
    sequence.Append(tweens.LocalRotate(GetNode(), FaceUp, 0.01f * duration));
}

void FudaObject::Jump(Vec3 position, float power, float time, bool turn, float delay) {
    const float duration = AdjustSpeed(time);
    Tween sequence = NewSequence();
    sequence.Append(
        GetRuntime().Tweens().Jump(GetNode(), position, power, 1, duration).SetEase(Ease::OutSine));
    if (turn) AddTurn(sequence, duration);
    const float wait = AdjustSpeed(delay);
    if (wait > 0) sequence.SetDelay(wait);
}

void FudaObject::Move(Vec3 position, float time, bool turn) {
    // Only the last Move is ended here; a running Jump or MoveTake isn't kept in _moveSequence.
    _moveSequence.Kill();
    const float duration = AdjustSpeed(time);
    Tween sequence = NewSequence();
    sequence.Append(GetRuntime().Tweens().Move(GetNode(), position, duration).SetEase(Ease::OutSine));
    if (turn) AddTurn(sequence, duration);
    _moveSequence = sequence;
}

void FudaObject::MoveTake(Vec3 hiPosition, Vec3 endPosition, float timeMove, float timeDown, bool turn) {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    const float up = AdjustSpeed(timeMove);
    Tween sequence = NewSequence();
    sequence.Append(tweens.Move(GetNode(), hiPosition, up).SetEase(Ease::OutSine));
    if (turn) AddTurn(sequence, up);
    sequence.Append(tweens.Move(GetNode(), endPosition, AdjustSpeed(timeDown)).SetEase(Ease::InSine));
}

Node* FudaObject::GuideFrame() const {
    Node& node = GetNode();
    if (node.ChildCount() == 0) return nullptr;
    Node& first = node.Child(0);
    // A frame being destroyed counts as missing, so ShowGuide can build a new one at once.
    return first.IsDestroying() ? nullptr : &first;
}

bool FudaObject::IsGuideShown() const {
    Node* frame = GuideFrame();
    if (!frame || !frame->ActiveSelf()) return false;
    for (size_t i = 0; i < frame->ChildCount(); ++i)
        if (auto* quad = frame->Child(i).GetComponent<QuadRenderer>(); quad && quad->Alpha() > 0.00101f)
            return true;
    return false;
}

void FudaObject::ShowGuide(const GuideFrameModel& model, float time) {
    Node* frame = GuideFrame();
    if (frame && _destroyGuide) {
        // Shown again before a pending removal: keep the frame.
        StopRoutine(_destroyGuide);
        _destroyGuide = {};
    }
    // The model is read only when a frame is built; its `partCount` must not exceed the four parts
    // it holds.
    if (!frame) {
        frame = &GetNode().CreateChild("Guide");
        frame->SetSiblingIndex(0);
        frame->SetLocalPosition({0, kGuideLift, 0});
        const engine::Vec2 size{BoardLayout::FudaSizeX * model.scale.x,
                                BoardLayout::FudaSizeZ * model.scale.y};
        for (int i = 0; i < model.partCount; ++i) {
            const GuideFrameModel::Part& part = model.parts[static_cast<size_t>(i)];
            Node& child = frame->CreateChild("Part" + std::to_string(i));
            // A tiny step in height and a rising sorting order keep the parts stacked in model
            // order.
            child.SetLocalPosition({0, 0.00001f * static_cast<float>(i), 0});
            auto& quad = child.AddComponent<QuadRenderer>(size);
            quad.SetFront(part.sprite);
            quad.SetSubdivision(2, 2);
            engine::Color color = part.color;
            color.a = 0;
            quad.SetTint(color);
            quad.SetSortingOrder(i + 1);
        }
    }
    // With the guide option off the frame is still built and faded in, but inactive.
    frame->SetActive(Guide);
    for (size_t i = 0; i < frame->ChildCount() && i < _tweenerGuide.size(); ++i) {
        auto* quad = frame->Child(i).GetComponent<QuadRenderer>();
        if (!quad || quad->Alpha() >= 1.0f) continue;
        _tweenerGuide[i].Kill();
        // Linked to the quad, because the lambdas hold it as a bare pointer.
        _tweenerGuide[i] =
            GetRuntime()
                .Tweens()
                .To([quad] { return quad->Alpha(); }, [quad](float a) { quad->SetAlpha(a); }, 1.0f, time)
                .SetLink(quad);
    }
}

void FudaObject::HideGuide(float time, bool destory) {
    Node* frame = GuideFrame();
    if (!frame) return;
    for (size_t i = 0; i < frame->ChildCount() && i < _tweenerGuide.size(); ++i) {
        auto* quad = frame->Child(i).GetComponent<QuadRenderer>();
        if (!quad || quad->Alpha() <= 0.00101f) continue;
        _tweenerGuide[i].Kill();
        _tweenerGuide[i] = GetRuntime()
                               .Tweens()
                               .To([quad] { return quad->Alpha(); }, [quad](float a) { quad->SetAlpha(a); },
                                   kFadedAlpha, time)
                               .SetLink(quad);
    }
    if (destory && !_destroyGuide) {
        // An inactive card loses its frame at once instead of through a delayed call.
        if (!GetNode().ActiveInHierarchy()) {
            for (auto& tween : _tweenerGuide) tween.Kill();
            frame->Destroy();
            return;
        }
        // The Ref covers a frame that is destroyed by other means in the meantime.
        engine::Ref<Node> target(frame);
        _destroyGuide = DelayedCall(time, [this, target] {
            _destroyGuide = {};
            if (Node* f = target.Get()) {
                for (auto& tween : _tweenerGuide) tween.Kill();
                f->Destroy();
            }
        });
    }
}

void FudaObject::Place(Vec3 position, bool faceUp) {
    // Ended first, or a running tween would move the card away again.
    StopMotion();
    GetNode().SetPosition(position);
    GetNode().SetLocalEulerAngles(faceUp ? FaceUp : FaceDown);
}

bool FudaObject::IsMoving() const {
    return GetRuntime().Tweens().IsTweening(&GetNode());
}

void FudaObject::StopMotion() {
    _moveSequence.Kill();
    GetRuntime().Tweens().Kill(&GetNode());
}

void FudaObject::OnDestroy() {
    for (auto& tween : _tweenerGuide) tween.Kill();
}

}  // namespace koikoi
