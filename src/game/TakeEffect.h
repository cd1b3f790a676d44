// The capture effect: a burst of light streaks that flies out from under a field card when a card
// captures it, 48 for an ordinary capture and 96, larger, when the capture completes a yaku. The
// streaks are made once and reused. Their directions come from the platform's random source, never
// from the game's generator, so effects cannot change the course of a game.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace koikoi {

class TakeEffect : public engine::Component {
public:
    enum class Type { Normal = 0, Agari = 1 };
    static constexpr int MaxLineNum = 96;
    static constexpr int DefaultLineNum = 48;
    static constexpr float NormalScale = 1.8f;
    static constexpr float AgariScale = 2.3f;

    // `streak`: one streak's sprite, head at the top; `color` its tint.
    TakeEffect(engine::Sprite streak, engine::Color color) : _streak(std::move(streak)), _color(color) {}

    void Show(engine::Vec3 position, Type type);
    void Shot(int index, engine::Vec2 point, float deg, engine::Vec2 dir, Type type);
    static bool LineSegmentsIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                                         engine::Vec2& intersection);
    // The crossing of the ray from the card's centre at `deg` degrees with the card outline.
    bool OutlineCrossing(float deg, engine::Vec2& crossing) const;

    bool IsDeleted() const { return _delete; }
    int ShownStreaks() const;

protected:
    void Awake() override;

private:
    engine::Sprite _streak;
    engine::Color _color;
    std::array<engine::Vec2, 4> _line{};
    std::vector<engine::Node*> _lineEffect;
    std::vector<engine::Tween> _tweens;
    bool _delete = true;
    std::minstd_rand _random{std::random_device{}()};
};

}  // namespace koikoi
