// Reused storage for the card lists of the engine's actions. A receiver reads an action during the
// call that delivers it, so afterwards the engine hands the action's lists back here and the next
// actions fill the same buffers: once they have grown, a round allocates nothing for its actions.
#pragma once

#include <vector>

#include "match/GameAction.h"

namespace koikoi {

class ActionListPool {
public:
    // An empty list, with the storage of one handed back if there is one.
    std::vector<int> Take() {
        if (_free.empty()) return {};
        std::vector<int> list = std::move(_free.back());
        _free.pop_back();
        return list;
    }
    // A list holding the cards of `cards` (anything with begin() and end()).
    template <class Cards>
    std::vector<int> Of(const Cards& cards) {
        std::vector<int> list = Take();
        list.assign(cards.begin(), cards.end());
        return list;
    }
    // Takes back the lists of a delivered action (which keeps no lists).
    void Return(GameAction& action) {
        Return(action.ValueList0);
        Return(action.ValueList1);
        Return(action.ValueList2);
        Return(action.ValueList3);
    }

private:
    void Return(GameAction::List& list) {
        if (!list) return;
        list->clear();
        _free.push_back(std::move(*list));
        list.reset();
    }

    std::vector<std::vector<int>> _free;
};

}  // namespace koikoi
