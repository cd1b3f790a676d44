// The title's notice about saved data that could not be read or written: what went wrong and what it
// means for the player, in the player's language. A washi panel at the top right, inside the safe area
// and clear of the logo and the buttons; its OK button closes it. The title shows each problem once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/SaveProblem.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace koikoi {

class MessageManager;

namespace engine {
class Node;
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
public:
    // Units kept free above the right-hand buttons, and from the screen's (safe) edges.
    static constexpr float kBottomFromTop = 262;
    static constexpr float kMargin = 20;

    // The notice's text for `problems` (one paragraph each), from the message keys "save_notice_...".
    static std::string Text(const std::vector<SaveProblem>& problems, MessageManager& messages);

    // The panel under `canvas`, hidden.
    static SaveNotice& Create(engine::Node& canvas, MessageManager& messages);

    void Show(const std::string& text);
    void Hide();
    bool IsShowing() const;
    const std::string& Shown() const { return _shown; }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Node> _panel;
    engine::Ref<engine::Node> _heading;
    engine::Ref<engine::Text> _body;
    std::string _shown;
    // What the panel was last laid out for (canvas size and scale, insets, text): the layout measures
    // the wrapped text several times, so it runs again only when one of them changes.
    std::array<float, 6> _laidOutFor{};
    std::string _laidOutText;
};

}  // namespace koikoi
