/*
 * Plays a prepared effect through a tween sequence that is built once and restarted for each play.
 * Init must come before Play, since it creates the paused sequence that Play restarts; ShowEffect
 * and FinishEffect are then called from it.
 */
#include "game/CacheEffect.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime.h"
#include "game/SparkleBurst.h"

namespace koikoi {

using namespace engine;

void CacheEffect::Init(float delay) {
    std::vector<SparkleBurst*> bursts;
    GetNode().GetComponentsInChildren(bursts, true);
    // Computed only while the time is unset, so a later Init keeps the first result.
    if (effectType == EffectType::Particle && effectTime <= 0) {
        for (SparkleBurst* burst : bursts) effectTime = std::max(effectTime, burst->Duration());
    }
    _actionSeq.Kill();
    TweenManager& tweens = GetRuntime().Tweens();
    Tween sequence = tweens.NewSequence();
    if (delay > 0) sequence.AppendInterval(delay);
    Ref<CacheEffect> self(this);
    sequence.AppendCallback([self] {
        if (CacheEffect* e = self.Get()) e->ShowEffect();
    });
    // An External effect gets no finishing step: it stays marked as playing until FinishEffect is
    // called from outside.
    if (effectType != EffectType::External) {
        sequence.AppendInterval(std::max(effectTime, 0.0f));
        sequence.AppendCallback([self] {
            if (CacheEffect* e = self.Get()) e->FinishEffect();
        });
    }
    // Without auto-kill off, the sequence would be gone after its first run and could not be
    // restarted.
    sequence.SetAutoKill(false).SetLink(this);
    sequence.Pause();
    _actionSeq = sequence;
}

void CacheEffect::Play() {
    _isPlayEffect = true;
    _actionSeq.Restart();
}

void CacheEffect::ShowEffect() {
    GetNode().SetActive(true);
    std::vector<SparkleBurst*> bursts;
    GetNode().GetComponentsInChildren(bursts, true);
    for (SparkleBurst* burst : bursts) burst->Restart();
}

void CacheEffect::FinishEffect() {
    _isPlayEffect = false;
    GetNode().SetActive(false);
    _actionSeq.Pause();
}

void CacheEffect::ChangeSimulationSpeed(float speed) {
    std::vector<SparkleBurst*> bursts;
    GetNode().GetComponentsInChildren(bursts, true);
    for (SparkleBurst* burst : bursts) burst->SetSimulationSpeed(speed);
}

void CacheEffect::OnDestroy() {
    _actionSeq.Kill();
}

}  // namespace koikoi
