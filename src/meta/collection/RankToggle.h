// A rank selector tab of the collection (S, A, B): its rank's seal and name on a tab that looks
// raised while selected. The toggles of one group behave as radio buttons: tapping an unselected one
// selects it, unselects the others and reports the change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class RankToggle : public engine::Component {
public:
    static constexpr engine::Vec2 kSize{150, 64};

    engine::Ref<engine::Image> tabOn;
    engine::Ref<engine::Image> tabOff;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;
    // Runs when the player selects this toggle.
    std::function<void()> onSelected;

    static RankToggle& Create(engine::Node& parent, int rank);

    int Rank() const { return _rank; }
    bool IsOn() const { return _isOn; }
    // Changes the look only; reports nothing.
    void SetIsOn(bool on);
    // The toggles that are switched off when this one is selected.
    void SetGroup(std::vector<engine::Ref<RankToggle>> group) { _group = std::move(group); }
    // A tap: selects this toggle unless it is selected already.
    void Select();

private:
    int _rank = 0;
    bool _isOn = false;
    std::vector<engine::Ref<RankToggle>> _group;
};

}  // namespace koikoi
