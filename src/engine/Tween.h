// Tweens: timed interpolation of node transforms and of any value reachable through accessors.
//
//     TweenManager& tweens = GetRuntime().Tweens();
//     tweens.Move(card, {0.1f, 0.001f, 0.03f}, 0.5f).SetEase(Ease::OutSine).OnComplete([] { ... });
//     Tween seq = tweens.NewSequence();
//     seq.Append(tweens.Jump(card, target, 0.03f, 1, 0.5f))
//        .Join(tweens.Rotate(card, {kPi, 0, kPi}, 0.45f).SetEase(Ease::InSine))
//        .AppendInterval(0.2f)
//        .AppendCallback([] { ... });
//     tweens.To([&] { return image.Alpha(); }, [&](float a) { image.SetAlpha(a); }, 0.0f,
//     0.3f).SetLink(&image);
//
// A tween starts on the first frame after its delay and reads its start value then (so a tween
// appended to a sequence starts from wherever the earlier ones left the value). The default ease is
// OutQuad, the default update uses scaled time (SetUnscaled for real time). A finished tween calls
// OnComplete and is killed; Kill() ends it without completing. A tween on a node, or linked to an
// object with SetLink, is killed as soon as that object is destroyed, and never touches it again.
//
// Tween is a small handle (index and generation); keeping one is safe, and every call on a handle
// whose tween has ended does nothing. Tweens live in a pool: steady running allocates nothing.
// Sequences are tweens too: Append/Join/Insert/AppendInterval/AppendCallback build them before they
// start; a tween placed in a sequence is driven by it (its own delay shifts its place in the
// sequence; infinite loops inside a sequence count as one loop).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace koikoi::engine {

class Node;
class Object;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

// Fast: each Euler angle takes the shorter way (at most half a turn). FastBeyond360: straight from
// the start angles to the end angles, however far.
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    Tween() = default;

    bool IsActive() const;    // exists and has not been killed
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // reached its end (only visible with SetAutoKill(false))
    // One loop's duration, or with loops (infinity for endless loops); delay not included.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended.
    float Elapsed() const;

    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0);
    Tween& SetDelay(float seconds);
    // Loops: -1 forever. Yoyo plays every second loop backwards; Incremental adds the change on
    // every loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    // The end value counts from the start value.
    Tween& SetRelative(bool relative = true);
    // Killed when the object is destroyed.
    Tween& SetLink(Object* object);
    // Identity used by TweenManager::Kill(target) and IsTweening(target).
    Tween& SetTarget(const void* target);
    // With false, a finished tween stays (complete) until killed, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    void Restart();
    // Jumps to the end, calls OnComplete and (with auto-kill) kills.
    void Complete();
    // Ends the tween where it is; with `complete` it jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);

    // --- sequences (only for tweens made by NewSequence, before they start) ---
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);  // at the start of the last appended (or joined) item
    Tween& Insert(float at, Tween tween);
    Tween& Prepend(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float at, std::function<void()> callback);

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

using Sequence = Tween;

class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Pre-allocates room for this many tweens.
    void Reserve(size_t count);
    // Advances every playing tween (once per frame, by the Runtime).
    void Update(float deltaTime, float unscaledDeltaTime);

    // Values through accessors.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Node transforms (world or local).
    Tween Move(Node& node, Vec3 end, float duration);
    Tween LocalMove(Node& node, Vec3 end, float duration);
    // Hops to `end` with `numJumps` arcs of height `power` above the straight line.
    Tween Jump(Node& node, Vec3 end, float power, int numJumps, float duration);
    Tween LocalJump(Node& node, Vec3 end, float power, int numJumps, float duration);
    // Euler angles in radians.
    Tween Rotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween Scale(Node& node, Vec3 end, float duration);
    Tween Scale(Node& node, float end, float duration) { return Scale(node, Vec3{end, end, end}, duration); }

    Sequence NewSequence();
    // Calls `callback` after `delay` seconds (a timer that belongs to no object).
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // Kills the tweens whose target (the node, or SetTarget) or link is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Top-level tweens alive now.
    size_t ActiveCount() const;
    // Slots in the pool (alive or free).
    size_t PoolSize() const;

private:
    friend class Tween;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace koikoi::engine
