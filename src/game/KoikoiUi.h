// The game's status display: lives, score and round number, the change bubbles beside life and
// score, the "-1" that flashes when a played card costs a life, and the menu button.
//
// The two side panels keep to the screen's edges (anchors) and adapt to the screen's shape and
// safe area: on narrow screens (aspect below 1.4) both shrink to 0.9 and the life and score groups
// move towards each other; insets push them inwards. The adaptation is done again whenever the
// window changes size.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class Bubble;
struct GameSceneServices;

class KoikoiUi : public engine::Component {
public:
    static constexpr float kRoundTextWidth = 157.5f;
    static constexpr float kRoundFrameWidth = 170.0f;

    explicit KoikoiUi(const GameSceneServices& services) : _services(services) {}

    // Scene references.
    engine::Node* leftUi = nullptr;
    engine::Node* rightUi = nullptr;
    engine::Node* lifeParent = nullptr;
    engine::Node* scoreParent = nullptr;
    Bubble* lifeBubble = nullptr;
    Bubble* scoreBubble = nullptr;
    engine::Text* lifeMinus = nullptr;
    engine::Text* life = nullptr;
    engine::Text* score = nullptr;
    engine::Text* rounds = nullptr;
    engine::Node* roundFrame = nullptr;
    engine::Button* menu = nullptr;
    std::array<engine::Text*, 2> debug{};

    void UpdateLife(int lifeNum);
    void UpdateScore(int scoreNum);
    void UpdateRounds(int roundNum);
    // The round frame's text in place of the round number (the classic match's month).
    void SetRoundsText(const std::string& text);
    // Both side panels as two totals with their captions (the classic match: the opponent's above).
    void ShowTotals(const std::string& upperCaption, int upper, const std::string& lowerCaption, int lower);
    // `fade`: 1 fades the bubble in, 2 fades it out after 0.5 s, 0 only changes the number.
    void UpdateBubbleLife(int lifeNumber, int fade);
    void UpdateBubbleScore(int scoreNumber, int fade);
    void ShowLifeMinusOne();
    void SetMenuActive(bool active);
    bool IsMenuActive() const;
    void SetDebugText(int index, const std::string& text);

    // The side panels' offsets and scale for a screen (canvas units); exposed for tests.
    struct Adaptation {
        engine::Vec2 left, right;  // offsets added to the panels' positions
        float scale = 1;
        float groupShift = 0;  // life group down, score group up
        bool changed = false;
    };
    // `safeArea`: the larger side inset and the bottom inset, in screen pixels.
    static Adaptation Adapt(float aspect, engine::Vec2 safeArea, float scaleFactor);
    // Lays the panels out for the current screen (done at start and after every size change).
    void Relayout();

protected:
    void Start() override;
    void Update() override;

private:
    static void UpdateBubble(Bubble* bubble, int number, int fade);

    const GameSceneServices& _services;
    struct Base {
        engine::Vec3 left, right, life, score;
        engine::Vec3 leftScale{1, 1, 1}, rightScale{1, 1, 1};
    } _base;
    bool _haveBase = false;
    int _layoutWidth = 0, _layoutHeight = 0;
    engine::Tween _minusMove, _minusFade;
};

}  // namespace koikoi
