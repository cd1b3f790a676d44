/*
 * Animates values and scene nodes over time. Tweens live in slots of a pool inside
 * TweenManager::Impl; a handle holds an index and a generation, so one whose tween is gone matches
 * nothing. Each Update advances the top-level tweens: wait out the delay, read the start values in
 * Begin, place the tween with Goto, then fire callbacks. A sequence drives its children through
 * ApplySequence, on its own timeline. Killing only marks a slot dead; Collect recycles it later,
 * when no update is running. Delay, loops and sequence contents must be set before the first step.
 */
#include "engine/Tween.h"

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "core/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace koikoi::engine {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Times closer than this count as equal, so that summed frame times reach sums of durations.
constexpr float kTimeEpsilon = 1e-5f;

enum class Kind : std::uint8_t { Value, Sequence, Callback, Interval };
// The order matters: Begin and ApplyValue treat everything from Position on as needing a live
// node, so new node targets go after it and others before.
enum class Target : std::uint8_t {
    None,
    Float,
    Vec2,
    Vec3,
    Color,
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    Rotation,
    LocalRotation,
    Scale
};

// A child's place on its sequence's timeline, in seconds from the sequence's start; the child's
// own delay is already counted in `start`.
struct Item {
    std::uint32_t index;
    float start;
};

// One pool slot. Release puts every field back to its default except generation, which goes up by
// one, and the storage of items.
struct TweenData {
    std::uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Value;
    Target target = Target::None;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool hasLink = false;
    std::uint32_t parent = kNone;

    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    float period = 0;
    float delay = 0;
    float delayLeft = 0;
    float duration = 0;  // one loop (for sequences: the timeline's length)
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double elapsed = 0;
    std::int64_t lastLoop = 0;

    // Advance kills the tween once this object is gone; hasLink tells a lost link from one that
    // was never set.
    Ref<Object> link;
    Ref<Node> node;
    const void* targetId = nullptr;
    // The value runs from `from` to `from + change`; Begin fills both. `change` can differ from
    // `to - from` for rotations that take the short way.
    float from[4] = {};
    float to[4] = {};
    float change[4] = {};
    float jumpPower = 0;
    int numJumps = 1;
    RotateMode rotateMode = RotateMode::Fast;

    std::function<float()> getF;
    std::function<void(float)> setF;
    std::function<Vec2()> get2;
    std::function<void(Vec2)> set2;
    std::function<Vec3()> get3;
    std::function<void(Vec3)> set3;
    std::function<Color()> getC;
    std::function<void(Color)> setC;
    std::function<void()> onComplete, onUpdate, onKill;

    std::vector<Item> items;
    float lastItemStart = 0;
};

// Brings an angle in radians into -pi..pi, the same direction by the shortest turn: 1.5 pi becomes
// -0.5 pi. fmod keeps the sign, so both sides need a correction.
float WrapHalfTurn(float a) {
    a = std::fmod(a, 2 * kPi);
    if (a > kPi) a -= 2 * kPi;
    if (a < -kPi) a += 2 * kPi;
    return a;
}

Vec3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

struct TweenManager::Impl {
    TweenManager* self = nullptr;
    std::deque<TweenData> pool;  // stable references: callbacks may create tweens mid-update
    std::vector<std::uint32_t> free;
    std::vector<std::uint32_t> active;  // top-level tweens in creation order
    bool updating = false;

    // Null for a slot that was killed or has been reused: Release raises the generation, so an old
    // handle no longer matches.
    TweenData* Get(std::uint32_t index, std::uint32_t generation) {
        if (index >= pool.size()) return nullptr;
        TweenData& t = pool[index];
        return t.alive && t.generation == generation ? &t : nullptr;
    }

    // Takes a freed slot or grows the pool. The new tween goes into the active list even when
    // meant for a sequence; AddToSequence then sets its parent, and Collect drops it from the
    // list.
    Tween Create(Kind kind, Target target, float duration) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(pool.size());
            pool.emplace_back();
        }
        TweenData& t = pool[index];
        const std::uint32_t generation = t.generation;
        t.alive = true;
        t.kind = kind;
        t.target = target;
        t.duration = std::max(duration, 0.0f);
        t.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
        active.push_back(index);
        return Tween(self, index, generation);
    }

    // Frees the children's slots along with the sequence's, since Collect has taken them off the
    // active list and nothing else would release them.
    void Release(std::uint32_t index) {
        TweenData& t = pool[index];
        for (const Item& item : t.items) Release(item.index);
        const std::uint32_t generation = t.generation + 1;
        std::vector<Item> items = std::move(t.items);
        items.clear();  // keeps its capacity for the next sequence in this slot
        t = TweenData{};
        t.items = std::move(items);
        t.generation = generation;
        free.push_back(index);
    }

    float TotalDuration(const TweenData& t) const {
        if (t.loops < 0) return std::numeric_limits<float>::infinity();
        return t.duration * static_cast<float>(std::max(t.loops, 1));
    }

    // A std::exception ends here in the log, so one failing callback doesn't stop the other tweens
    // of the update.
    void Fire(const std::function<void()>& callback, const char* what) {
        if (!callback) return;
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween ") + what + " failed: " + e.what());
        }
    }

    // Calls a callback member; it is moved out during the call, so the callback may replace it.
    void FireMember(TweenData& t, std::function<void()> TweenData::*member, const char* what) {
        std::function<void()> callback = std::move(t.*member);
        t.*member = nullptr;
        Fire(callback, what);
        // Put back unless the callback set a new one, so that OnUpdate can fire again and Restart
        // can lead to another OnComplete.
        if (!(t.*member)) t.*member = std::move(callback);
    }

    // Kills without freeing the slot, because callers up the stack may still hold references to
    // it. `alive` is cleared before OnKill runs, so a Kill from inside the callback finds nothing
    // to do; children are killed first.
    void MarkKilled(TweenData& t) {
        if (!t.alive) return;
        t.alive = false;
        for (const Item& item : t.items) MarkKilled(pool[item.index]);
        FireMember(t, &TweenData::onKill, "OnKill");
    }

    // Reads the start values (when the tween first plays).
    bool Begin(TweenData& t) {
        // Set once and not cleared by Restart, so start values are read a single time and a
        // relative end isn't added twice.
        t.started = true;
        if (t.kind != Kind::Value) return true;
        Node* node = t.node.Get();
        const bool needsNode = t.target >= Target::Position;
        if (needsNode && !node) return false;
        Vec3 v;
        switch (t.target) {
            case Target::Float:
                t.from[0] = t.getF();
                break;
            case Target::Vec2: {
                const Vec2 p = t.get2();
                t.from[0] = p.x;
                t.from[1] = p.y;
                break;
            }
            case Target::Vec3:
                v = t.get3();
                break;
            case Target::Color: {
                const Color c = t.getC();
                t.from[0] = c.r;
                t.from[1] = c.g;
                t.from[2] = c.b;
                t.from[3] = c.a;
                break;
            }
            case Target::Position:
            case Target::Jump:
                v = node->Position();
                break;
            case Target::LocalPosition:
            case Target::LocalJump:
                v = node->LocalPosition();
                break;
            case Target::Rotation:
                v = node->EulerAngles();
                break;
            case Target::LocalRotation:
                v = node->LocalEulerAngles();
                break;
            case Target::Scale:
                v = node->LocalScale();
                break;
            case Target::None:
                break;
        }
        if (t.target == Target::Vec3 || needsNode) {
            t.from[0] = v.x;
            t.from[1] = v.y;
            t.from[2] = v.z;
        }
        const bool rotation = t.target == Target::Rotation || t.target == Target::LocalRotation;
        // Relative: start 3 and end 2 give end 5 and change 2. In Fast mode each axis takes the
        // short way: from 6.0 to 0.2 radians is -5.8, wrapped to about +0.48.
        for (int i = 0; i < 4; ++i) {
            if (t.relative) t.to[i] += t.from[i];
            t.change[i] = t.to[i] - t.from[i];
            if (rotation && t.rotateMode == RotateMode::Fast) t.change[i] = WrapHalfTurn(t.change[i]);
        }
        return true;
    }

    // Sets a value tween to linear progress p of loop `loop`. False when its target is gone.
    bool ApplyValue(TweenData& t, float p, std::int64_t loop) {
        const float e = Evaluate(t.ease, p, t.overshoot, t.period);
        // Incremental loops start where the last ended: change 10, loop 2 and half way gives from
        // + 25 with a linear ease.
        const float steps = t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = t.from[i] + t.change[i] * (steps + e);
        Node* node = nullptr;
        if (t.target >= Target::Position) {
            node = t.node.Get();
            if (!node) return false;
        }
        switch (t.target) {
            case Target::Float:
                t.setF(v[0]);
                break;
            case Target::Vec2:
                t.set2({v[0], v[1]});
                break;
            case Target::Vec3:
                t.set3(V3(v));
                break;
            case Target::Color:
                t.setC({v[0], v[1], v[2], v[3]});
                break;
            case Target::Position:
                node->SetPosition(V3(v));
                break;
            case Target::LocalPosition:
                node->SetLocalPosition(V3(v));
                break;
            case Target::Jump:
            case Target::LocalJump: {
                // The height runs to the end height and adds numJumps parabolic hops.
                const float hops = e * static_cast<float>(t.numJumps);
                // Two jumps at e 0.25 give hops 0.5, so s is 0.5 and arc 1, the top of the first
                // hop at full jumpPower. At or beyond the ends the arc is 0, so no hop height is
                // left over on landing.
                const float s = hops - std::floor(hops);
                const float arc = (e >= 1 || e <= 0) ? 0.0f : 4 * s * (1 - s);
                v[1] = t.from[1] + t.change[1] * (steps + Evaluate(Ease::OutQuad, p)) + t.jumpPower * arc;
                if (t.target == Target::Jump) {
                    node->SetPosition(V3(v));
                } else {
                    node->SetLocalPosition(V3(v));
                }
                break;
            }
            case Target::Rotation:
                node->SetEulerAngles(V3(v));
                break;
            case Target::LocalRotation:
                node->SetLocalEulerAngles(V3(v));
                break;
            case Target::Scale:
                node->SetLocalScale(V3(v));
                break;
            case Target::None:
                break;
        }
        return true;
    }

    // Plays the sequence's timeline at `position` (forward: children in order, firing completions;
    // backward: in reverse order, silently).
    void ApplySequence(TweenData& seq, float position, bool backwards) {
        const size_t count = seq.items.size();
        for (size_t k = 0; k < count; ++k) {
            // Backward steps visit the last child first, so when two children move the same thing
            // the earlier one writes last and its start value remains.
            const Item item = seq.items[backwards ? count - 1 - k : k];
            TweenData& child = pool[item.index];
            if (!child.alive) continue;
            if (backwards) {
                if (!child.started) continue;
            } else {
                // Children ahead of the position aren't begun yet, so each reads its start values
                // after the earlier ones have moved things.
                if (position + kTimeEpsilon < item.start) continue;
                if (!child.started && !Begin(child)) {
                    MarkKilled(child);
                    continue;
                }
            }
            const float total = TotalDuration(child);
            // A child starting at 1 and lasting 0.5 is at 0.2 when position is 1.2, and stays at
            // 0.5 from 1.5 on. Finished children are set again at each forward step, in order, so
            // later ones win.
            float local = std::clamp(position - item.start, 0.0f, total);
            if (!backwards && local + kTimeEpsilon >= total) local = total;
            if (!Goto(child, local)) {
                MarkKilled(child);  // its node is gone
                continue;
            }
            // `completed` keeps a finished child from firing at every later step; zero-length
            // callbacks pass this test as soon as their start is reached.
            if (!backwards && local >= total && !child.completed) {
                child.completed = true;
                FireMember(child, &TweenData::onComplete, "OnComplete");
            }
        }
    }

    // Puts the tween at `elapsed` seconds past its delay. Returns false when its target is gone.
    bool Goto(TweenData& t, double elapsed) {
        const double d = t.duration;
        std::int64_t loop = 0;
        double local = 0;
        if (d <= 0) {
            loop = std::max(t.loops, 1) - 1;
            local = 0;
        } else {
            // With d 2 and 3 loops, 5 seconds is loop 2 at 1; 6 seconds would be loop 3, so it
            // becomes the end of loop 2 instead of a new start.
            loop = static_cast<std::int64_t>(std::floor(elapsed / d));
            if (t.loops >= 0 && loop >= t.loops) {
                loop = std::max(t.loops, 1) - 1;
                local = d;
            } else {
                local = elapsed - static_cast<double>(loop) * d;
            }
        }
        // Odd loops run back, so a Yoyo tween with an even number of loops ends at its start
        // values.
        const bool backwards = t.loopType == LoopType::Yoyo && loop % 2 == 1;
        switch (t.kind) {
            case Kind::Value: {
                float p = d > 0 ? static_cast<float>(local / d) : 1.0f;
                if (backwards) p = 1 - p;
                return ApplyValue(t, p, loop);
            }
            case Kind::Sequence: {
                if (loop != t.lastLoop) {
                    // Finish the loop that was playing, then rewind for the new one.
                    const bool wasBackwards = t.loopType == LoopType::Yoyo && t.lastLoop % 2 == 1;
                    ApplySequence(t, wasBackwards ? 0.0f : t.duration, wasBackwards);
                    // Yoyo needs no rewind, as its next loop starts where this one ended.
                    if (t.loopType != LoopType::Yoyo) ApplySequence(t, 0.0f, true);
                    for (const Item& item : t.items) pool[item.index].completed = false;
                    t.lastLoop = loop;
                }
                const float position = static_cast<float>(backwards ? d - local : local);
                ApplySequence(t, position, backwards);
                return true;
            }
            case Kind::Callback:
            case Kind::Interval:
                return true;
        }
        return true;
    }

    // Advances a top-level tween by dt. Its slot is not touched after a callback that may kill it
    // unless it is still alive.
    void Advance(std::uint32_t index, float dt) {
        TweenData& t = pool[index];
        // Children are moved by their sequence and not here, even while still in the active list.
        // A completed tween kept by SetAutoKill(false) rests until Restart.
        if (!t.alive || t.parent != kNone || !t.playing || t.completed) return;
        // Checked before the delay, so a tween waiting for a destroyed object dies without
        // starting.
        if (t.hasLink && !t.link) {
            MarkKilled(t);
            return;
        }
        if (t.delayLeft > 0) {
            t.delayLeft -= dt;
            if (t.delayLeft > 0) return;
            // The rest of the frame counts: 0.1 left and dt 0.25 play 0.15, so the start isn't put
            // off to the next frame.
            dt = -t.delayLeft;
            t.delayLeft = 0;
        }
        try {
            if (!t.started && !Begin(t)) {
                MarkKilled(t);
                return;
            }
            t.elapsed += dt;
            const double total = TotalDuration(t);
            const bool done = t.elapsed + kTimeEpsilon >= total;
            // The last step uses the exact total, so the end value is reached whatever the frame
            // times were.
            if (!Goto(t, done ? total : t.elapsed)) {
                MarkKilled(t);
                return;
            }
            // A setter or a child's callback may have killed the tween inside Goto, hence the
            // alive tests here and below.
            if (t.alive && t.onUpdate) FireMember(t, &TweenData::onUpdate, "OnUpdate");
            if (done && t.alive) Finish(t);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween failed and was killed: ") + e.what());
            MarkKilled(t);
        }
    }

    // For a Callback tween, onComplete is the call itself, which is why its name in the log
    // differs. With autoKill the tween dies after the callback, so OnKill fires after OnComplete.
    void Finish(TweenData& t) {
        t.completed = true;
        FireMember(t, &TweenData::onComplete, t.kind == Kind::Callback ? "callback" : "OnComplete");
        if (t.alive && t.autoKill) MarkKilled(t);
    }

    void Collect() {
        // Update walks the active list by index, so nothing may leave it meanwhile; Update
        // collects when it is through.
        if (updating) return;
        // Tweens placed in a sequence leave the top-level list first; the dead top-level ones then
        // release their slots (and their children's).
        std::erase_if(active, [this](std::uint32_t index) { return pool[index].parent != kNone; });
        std::erase_if(active, [this](std::uint32_t index) {
            if (pool[index].alive) return false;
            Release(index);
            return true;
        });
    }

    // The common path of Append, Join, Insert and Prepend. All checks come before any change, so a
    // refused tween leaves the sequence as it was.
    bool AddToSequence(TweenData& seq, std::uint32_t seqIndex, Tween child, float at, bool prepend) {
        if (seq.kind != Kind::Sequence) {
            Log::Error("Tween: only a sequence can hold other tweens");
            return false;
        }
        if (seq.started) {
            Log::Error("Tween: a sequence cannot change once it has started");
            return false;
        }
        TweenData* c = child._manager == self ? Get(child._index, child._generation) : nullptr;
        if (!c || c->parent != kNone || c->started || child._index == seqIndex) {
            Log::Error("Tween: only a new tween that is in no sequence can be added to a sequence");
            return false;
        }
        // An endless child would make the sequence's length infinite, and nothing could be placed
        // after it.
        if (c->loops < 0) {
            Log::Warning("Tween: endless loops inside a sequence play once");
            c->loops = 1;
        }
        c->parent = seqIndex;
        const float length = c->delay + TotalDuration(*c);
        // Makes room at the front: prepending delay 0.5 and duration 1 moves everything back by
        // 1.5, and the new child starts at 0.5.
        if (prepend) {
            for (Item& item : seq.items) item.start += length;
            seq.duration += length;
            at = 0;
        }
        const float start = at + c->delay;
        c->delay = c->delayLeft = 0;
        seq.items.push_back({child._index, start});
        // Keep the timeline ordered by start (ties in order of insertion).
        std::stable_sort(seq.items.begin(), seq.items.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        seq.lastItemStart = at;
        seq.duration = std::max(seq.duration, start + TotalDuration(*c));
        return true;
    }
};

// --- Tween handle ---

#define KOIKOI_TWEEN_DATA(var)                                                                    \
    TweenData* var = _manager ? _manager->_impl->Get(_index, _generation) : nullptr; /* NOLINT */ \
    if (!var) return *this

// This and the other handle methods look the tween up each time; without a live one the queries
// give false or 0 and the setters do nothing.
bool Tween::IsActive() const {
    return _manager && _manager->_impl->Get(_index, _generation);
}

bool Tween::IsPlaying() const {
    const TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    return t && t->playing && !t->completed;
}

bool Tween::IsComplete() const {
    const TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    return t && t->completed;
}

float Tween::Duration(bool includeLoops) const {
    const TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    if (!t) return 0;
    return includeLoops ? _manager->_impl->TotalDuration(*t) : t->duration;
}

float Tween::Elapsed() const {
    const TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    KOIKOI_TWEEN_DATA(t);
    t->ease = ease;
    t->overshoot = overshoot;
    t->period = period;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    KOIKOI_TWEEN_DATA(t);
    if (!t->started) t->delay = t->delayLeft = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    KOIKOI_TWEEN_DATA(t);
    if (t->started) return *this;
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    KOIKOI_TWEEN_DATA(t);
    t->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    KOIKOI_TWEEN_DATA(t);
    if (!t->started) t->relative = relative;
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    KOIKOI_TWEEN_DATA(t);
    t->link = object;
    t->hasLink = object != nullptr;
    // Lets Kill(object) find the tween, unless a target was set before. A null object removes the
    // link.
    if (!t->targetId) t->targetId = object;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    KOIKOI_TWEEN_DATA(t);
    t->targetId = target;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    KOIKOI_TWEEN_DATA(t);
    t->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    KOIKOI_TWEEN_DATA(t);
    t->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    KOIKOI_TWEEN_DATA(t);
    t->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    KOIKOI_TWEEN_DATA(t);
    t->onKill = std::move(callback);
    return *this;
}

// Stops the delay as well, since Advance returns before counting it. It acts on top-level tweens;
// a sequence doesn't look at its children's flag.
void Tween::Pause() {
    if (TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr) t->playing = false;
}

void Tween::Play() {
    if (TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr) t->playing = true;
}

// Goes back to the start values read the first time, without firing child completions, and waits
// the full delay again. Children are refused because their sequence places them.
void Tween::Restart() {
    TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    if (!t || t->parent != kNone) return;
    auto& impl = *_manager->_impl;
    if (t->started) {
        if (t->kind == Kind::Sequence) {
            impl.ApplySequence(*t, 0, true);
            for (const Item& item : t->items) impl.pool[item.index].completed = false;
            t->lastLoop = 0;
        } else if (!impl.Goto(*t, 0)) {
            impl.MarkKilled(*t);
            return;
        }
    }
    t->elapsed = 0;
    t->delayLeft = t->delay;
    t->completed = false;
    t->playing = true;
}

// Jumps to the end at once, skipping any delay left, and fires OnComplete through Finish. A second
// call does nothing.
void Tween::Complete() {
    TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    if (!t || t->parent != kNone || t->completed) return;
    auto& impl = *_manager->_impl;
    if (!t->started && !impl.Begin(*t)) {
        impl.MarkKilled(*t);
        return;
    }
    // Endless loops end at the end of the loop that is playing.
    double end = impl.TotalDuration(*t);
    // Duration 2 and elapsed 5 give loop 2 of an endless tween, ending at 6; the 1e-6 keeps a zero
    // duration from dividing by zero.
    if (!std::isfinite(end)) end = (std::floor(t->elapsed / std::max(t->duration, 1e-6f)) + 1) * t->duration;
    t->elapsed = end;
    const int loops = t->loops;
    // Setting loops to 3 in that example makes Goto stop at the end of loop 2; endless, 6 seconds
    // would be the start of loop 3.
    if (loops < 0) t->loops = static_cast<int>(std::llround(end / std::max(t->duration, 1e-6f)));
    if (!impl.Goto(*t, end)) {
        impl.MarkKilled(*t);
        return;
    }
    impl.Finish(*t);
}

void Tween::Kill(bool complete) {
    TweenData* t = _manager ? _manager->_impl->Get(_index, _generation) : nullptr;
    if (!t) return;
    if (complete && t->parent == kNone) {
        Complete();
        t = _manager->_impl->Get(_index, _generation);
        if (!t) return;
    }
    _manager->_impl->MarkKilled(*t);
}

Tween& Tween::Append(Tween tween) {
    KOIKOI_TWEEN_DATA(t);
    _manager->_impl->AddToSequence(*t, _index, tween, t->duration, false);
    return *this;
}

// Starts together with the tween added last, not the one that ends last; after a Prepend that is
// time 0.
Tween& Tween::Join(Tween tween) {
    KOIKOI_TWEEN_DATA(t);
    _manager->_impl->AddToSequence(*t, _index, tween, t->lastItemStart, false);
    return *this;
}

Tween& Tween::Insert(float at, Tween tween) {
    KOIKOI_TWEEN_DATA(t);
    _manager->_impl->AddToSequence(*t, _index, tween, std::max(at, 0.0f), false);
    return *this;
}

Tween& Tween::Prepend(Tween tween) {
    KOIKOI_TWEEN_DATA(t);
    _manager->_impl->AddToSequence(*t, _index, tween, 0, true);
    return *this;
}

// The interval moves nothing, but its length pushes the end out, so the next Append starts after
// the gap. A Join right after it starts with the gap.
Tween& Tween::AppendInterval(float seconds) {
    KOIKOI_TWEEN_DATA(t);
    return Append(_manager->_impl->Create(Kind::Interval, Target::None, seconds));
}

Tween& Tween::PrependInterval(float seconds) {
    KOIKOI_TWEEN_DATA(t);
    return Prepend(_manager->_impl->Create(Kind::Interval, Target::None, seconds));
}

// A zero-length child at the current end: it fires when the position gets there and leaves the
// length unchanged. `t` stays valid across Create because a deque doesn't move its elements when
// it grows at the end.
Tween& Tween::AppendCallback(std::function<void()> callback) {
    KOIKOI_TWEEN_DATA(t);
    Tween c = _manager->_impl->Create(Kind::Callback, Target::None, 0);
    c.OnComplete(std::move(callback));
    return Insert(t->duration, c);
}

Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
    KOIKOI_TWEEN_DATA(t);
    Tween c = _manager->_impl->Create(Kind::Callback, Target::None, 0);
    c.OnComplete(std::move(callback));
    return Insert(at, c);
}

#undef KOIKOI_TWEEN_DATA

// --- TweenManager ---

TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {
    _impl->self = this;
    Reserve(64);
}

TweenManager::~TweenManager() = default;

// Only grows the pool. Create takes from the back of `free`, so the list is sorted from high to
// low.
void TweenManager::Reserve(size_t count) {
    while (_impl->pool.size() < count) {
        _impl->free.push_back(static_cast<std::uint32_t>(_impl->pool.size()));
        _impl->pool.emplace_back();
    }
    // Hand out low indices first.
    std::sort(_impl->free.begin(), _impl->free.end(), std::greater<>());
    _impl->active.reserve(count);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Impl& impl = *_impl;
    impl.updating = true;
    // Tweens created by callbacks in this pass wait for the next Update. The list is read by index
    // because such a tween may make it reallocate.
    const size_t count = impl.active.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = impl.active[i];
        impl.Advance(index, impl.pool[index].unscaled ? unscaledDeltaTime : deltaTime);
    }
    impl.updating = false;
    impl.Collect();
}

// Neither function is called here: the getter runs once in Begin, after the delay, so the tween
// starts from the value of that moment. The other overloads work alike.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    Tween tw = _impl->Create(Kind::Value, Target::Float, duration);
    TweenData& t = _impl->pool[tw._index];
    t.getF = std::move(getter);
    t.setF = std::move(setter);
    t.to[0] = end;
    return tw;
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
    Tween tw = _impl->Create(Kind::Value, Target::Vec2, duration);
    TweenData& t = _impl->pool[tw._index];
    t.get2 = std::move(getter);
    t.set2 = std::move(setter);
    t.to[0] = end.x;
    t.to[1] = end.y;
    return tw;
}

Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
    Tween tw = _impl->Create(Kind::Value, Target::Vec3, duration);
    TweenData& t = _impl->pool[tw._index];
    t.get3 = std::move(getter);
    t.set3 = std::move(setter);
    t.to[0] = end.x;
    t.to[1] = end.y;
    t.to[2] = end.z;
    return tw;
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    Tween tw = _impl->Create(Kind::Value, Target::Color, duration);
    TweenData& t = _impl->pool[tw._index];
    t.getC = std::move(getter);
    t.setC = std::move(setter);
    t.to[0] = end.r;
    t.to[1] = end.g;
    t.to[2] = end.b;
    t.to[3] = end.a;
    return tw;
}

// Declares `tw` and `t` in the calling method. The node is both link and target, so the tween dies
// with it and Kill(&node) finds it.
#define KOIKOI_NODE_TWEEN(kind, node, end, duration)               \
    Tween tw = _impl->Create(Kind::Value, Target::kind, duration); \
    TweenData& t = _impl->pool[tw._index];                         \
    t.node = &(node);                                              \
    t.link = &(node);                                              \
    t.hasLink = true;                                              \
    t.targetId = &(node);                                          \
    t.to[0] = (end).x;                                             \
    t.to[1] = (end).y;                                             \
    t.to[2] = (end).z

Tween TweenManager::Move(Node& node, Vec3 end, float duration) {
    KOIKOI_NODE_TWEEN(Position, node, end, duration);
    return tw;
}

Tween TweenManager::LocalMove(Node& node, Vec3 end, float duration) {
    KOIKOI_NODE_TWEEN(LocalPosition, node, end, duration);
    return tw;
}

Tween TweenManager::Jump(Node& node, Vec3 end, float power, int numJumps, float duration) {
    KOIKOI_NODE_TWEEN(Jump, node, end, duration);
    t.jumpPower = power;
    t.numJumps = std::max(numJumps, 1);
    return tw;
}

Tween TweenManager::LocalJump(Node& node, Vec3 end, float power, int numJumps, float duration) {
    KOIKOI_NODE_TWEEN(LocalJump, node, end, duration);
    t.jumpPower = power;
    t.numJumps = std::max(numJumps, 1);
    return tw;
}

// Angles are in radians, as WrapHalfTurn wraps by 2 pi. Fast takes the short way on each axis;
// other modes keep the full difference, such as several turns.
Tween TweenManager::Rotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
    KOIKOI_NODE_TWEEN(Rotation, node, euler, duration);
    t.rotateMode = mode;
    return tw;
}

Tween TweenManager::LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
    KOIKOI_NODE_TWEEN(LocalRotation, node, euler, duration);
    t.rotateMode = mode;
    return tw;
}

Tween TweenManager::Scale(Node& node, Vec3 end, float duration) {
    KOIKOI_NODE_TWEEN(Scale, node, end, duration);
    return tw;
}

#undef KOIKOI_NODE_TWEEN

// Starts empty, with length 0, and grows as children are added. Fill it before the next Update,
// which would start it and, if empty, complete it.
Sequence TweenManager::NewSequence() {
    return _impl->Create(Kind::Sequence, Target::None, 0);
}

// The call comes from a later Update, even with delay 0, and not from inside this method.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Tween tw = _impl->Create(Kind::Callback, Target::None, 0);
    tw.SetDelay(delay).SetUnscaled(unscaled).OnComplete(std::move(callback));
    return tw;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would match them all.
    if (!target) return 0;
    int killed = 0;
    const size_t count = _impl->active.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _impl->active[i];
        TweenData& t = _impl->pool[index];
        // A child of a sequence isn't matched by its own target; it ends with its sequence.
        if (!t.alive || t.parent != kNone || t.targetId != target) continue;
        Tween(this, index, t.generation).Kill(complete);
        ++killed;
    }
    _impl->Collect();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t count = _impl->active.size();  // tweens made by completion callbacks stay
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _impl->active[i];
        TweenData& t = _impl->pool[index];
        if (!t.alive || t.parent != kNone) continue;
        Tween(this, index, t.generation).Kill(complete);
        ++killed;
    }
    _impl->Collect();
    return killed;
}

// Paused and waiting tweens count; a completed one that was kept doesn't, unlike in ActiveCount.
bool TweenManager::IsTweening(const void* target) const {
    for (const std::uint32_t index : _impl->active) {
        const TweenData& t = _impl->pool[index];
        if (t.alive && t.parent == kNone && t.targetId == target && !t.completed) return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const std::uint32_t index : _impl->active) {
        const TweenData& t = _impl->pool[index];
        if (t.alive && t.parent == kNone) ++n;
    }
    return n;
}

size_t TweenManager::PoolSize() const {
    return _impl->pool.size();
}

}  // namespace koikoi::engine
