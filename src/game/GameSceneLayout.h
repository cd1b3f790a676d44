// The game scene's screen parts, built by code under a canvas: the status display, the one-line
// notice, the centre word, the koi-koi question, the in-game menu, the yaku list, the round result
// and the game-over overlay. Each builder makes the nodes, the art and the texts, and hands back
// the part's component with its references set. Sizes are canvas units of the 720-high canvas.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "game/CenterWordUi.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
class ToggleSwitchController;
}  // namespace engine

class GameOver;
class KoikoiDialog;
class KoikoiUi;
class MenuDialog;
class OneLineMessage;
class ResultDialog;
class YakuListDialog;
struct GameSceneServices;

namespace GameSceneLayout {

// Colours the builders share.
inline constexpr engine::Color kGold = engine::Color::FromBytes(240, 204, 110);
inline constexpr engine::Color kVermilion = engine::Color::FromBytes(170, 50, 36);

// Small helpers shared by the builders.
engine::Node& Child(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size);
engine::Text& Label(engine::Node& parent, std::string name, std::string text, float size, engine::Color color,
                    engine::Vec2 position, engine::Vec2 box, bool wrap = false);
engine::Image& Picture(engine::Node& node, std::string_view path);
// Squeezes `text` horizontally to `maxWidth` when it is wider (TextResize), about the edge it is
// aligned to, so that a squeezed left- or right-aligned text keeps its edge in line with its
// neighbours.
void SqueezeToFit(engine::Text& text, float maxWidth);
// A slider on the track art, `width` long.
engine::Slider& AddSlider(engine::Node& parent, std::string name, engine::Vec2 position, float width);
// The animated switch, drawn at `scale` of its art.
engine::ToggleSwitchController& AddSwitch(engine::Node& parent, std::string name, engine::Vec2 position,
                                          float scale);

KoikoiUi& BuildStatus(engine::Node& canvas, const GameSceneServices& services);
OneLineMessage& BuildOneLineMessage(engine::Node& canvas);
CenterWordUi& BuildCenterWord(engine::Node& canvas, engine::Node& effectParent,
                              const GameSceneServices& services, CenterWordUi::EffectFactory sparkle);
KoikoiDialog& BuildKoikoiDialog(engine::Node& canvas, const GameSceneServices& services);
MenuDialog& BuildMenuDialog(engine::Node& canvas, const GameSceneServices& services);
YakuListDialog& BuildYakuListDialog(engine::Node& canvas, const GameSceneServices& services);
ResultDialog& BuildResultDialog(engine::Node& canvas, const GameSceneServices& services);
GameOver& BuildGameOver(engine::Node& canvas, const GameSceneServices& services);

}  // namespace GameSceneLayout

}  // namespace koikoi
