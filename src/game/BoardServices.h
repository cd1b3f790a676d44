// What the board needs from the rest of the game: sound effects, texts, the banner advertisement,
// the game save record and the input manager's pointer. The scene builder fills these with the
// game's managers; tests and previews give their own. Every member may be left empty (it then does
// nothing, or gives a neutral answer).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/MessageDictionary.h"
#include "engine/Math.h"

namespace koikoi {

// The board's sound cues (effects of the sound manager with these names).
enum class BoardSe { Shu6, Tan3, Tan1, Shu3, Slam1, Slam3 };
std::string_view BoardSeName(BoardSe se);

// The input manager's pointer of this frame.
struct BoardTouch {
    enum class State { None = 0, Down = 1, Stationary = 2, Move = 3, Up = 4 };
    State state = State::None;
    engine::Vec2 touchPosition;    // screen pixels, y from the top
    engine::Vec2 pointerPosition;  // where a release happened (the mouse position on desktops)
};

struct BoardServices {
    std::function<void(BoardSe)> playSe;
    // The text of a message key.
    std::function<std::string(std::string_view)> text;
    // Whether the texts are Japanese (the hint labels write counts differently).
    std::function<bool()> isJapanese;
    std::function<void()> hideBanner;
    // Puts the achievement banners' left edge at `left` across the screen (canvas units from its
    // centre); none puts them back in the middle.
    std::function<void(std::optional<float> left)> placeAchievementBanners;
    // Holds the achievement banners back (true) and lets them go (false), in pairs; the view holds
    // them while the opponent's captured row reaches into the banners' width from their left edge.
    std::function<void(bool hold)> holdAchievementBanners;
    float achievementBannersWidth = 0;  // canvas units
    // Stores the hand slot the player chose and saves the game record at once.
    std::function<void(int slot)> saveInputTefuda;
    // The pointer state of this frame.
    std::function<BoardTouch()> touch;

    std::string Text(std::string_view key) const { return text ? text(key) : std::string(key); }
    bool IsJapanese() const { return isJapanese && isJapanese(); }
    void PlaySe(BoardSe se) const {
        if (playSe) playSe(se);
    }
};

// The engine's primary pointer as a board touch (a held mouse button reports Move every frame).
namespace engine {
class Input;
}
BoardTouch PointerTouch(const engine::Input& input);

// Texts from the packaged message file of a language (for previews and tests that run without
// the game's managers).
std::function<std::string(std::string_view)> MessageFileTexts(bool japanese);

}  // namespace koikoi
