// A reusable effect made once and played many times, with its own timed lifetime: shown after an
// optional delay and hidden again when its time is up. Particle effects take their time from the
// longest particle burst below them.
#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

class CacheEffect : public engine::Component {
public:
    enum class EffectType { Default = 0, Particle = 1, External = 2 };

    explicit CacheEffect(EffectType type = EffectType::Particle, float time = 0)
        : effectType(type), effectTime(time) {}

    EffectType effectType;
    float effectTime;  // seconds of one play; computed for particle effects left at 0

    bool IsPlayEffect() const { return _isPlayEffect; }

    // Builds the effect's timed sequence: wait `delay`, show, and (unless External) wait the effect
    // time and finish.
    void Init(float delay);
    // Plays from the beginning, delay included.
    void Play();
    void FinishEffect();
    void ChangeSimulationSpeed(float speed);

protected:
    void OnDestroy() override;

private:
    void ShowEffect();

    bool _isPlayEffect = false;
    engine::Tween _actionSeq;
};

}  // namespace koikoi
