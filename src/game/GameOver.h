// The game-over overlay: the final score, the rank table, the rank reached with a check mark on its
// row, whether a print draw was won, and the button that leaves the scene. Everything is revealed
// step by step, each step with a drum beat. The panel reaches the top of the screen: achievement
// banners wait until the scene is left.
#pragma once

#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

struct GameSceneServices;

class GameOver : public engine::Component {
public:
    explicit GameOver(const GameSceneServices& services) : _services(services) {}

    // Scene references.
    engine::Image* fade = nullptr;
    engine::Node* panel = nullptr;  // everything but the fade
    engine::Text* result = nullptr;
    engine::Text* score = nullptr;
    engine::Node* rank = nullptr;  // a canvas group holding the rank's text and mark
    engine::Text* rankText = nullptr;
    engine::Image* rankMark = nullptr;
    engine::Node* check = nullptr;
    engine::Text* getPicture = nullptr;
    std::array<engine::Text*, 4> rankLeft{};
    std::array<engine::Text*, 4> rankRight{};
    engine::Button* button = nullptr;
    engine::CanvasGroup* buttonPanel = nullptr;

    // Reads the final score from the game record, shows the overlay and starts the reveal.
    void ShowResult();
    void FadeStart();

    int Rank() const { return _rank; }
    int GachaRank() const { return _gachaRank; }
    // Whether the reveal has reached the button.
    bool IsButtonShown() const;

protected:
    void OnDestroy() override;

private:
    void Reveal(engine::Node& node, float seconds);

    const GameSceneServices& _services;
    int _rank = 0;
    int _gachaRank = 0;
    engine::Tween _sequence;
    bool _blurring = false;
    bool _holdingBanners = false;
};

}  // namespace koikoi
