// Reused storage for the card lists of the engine's actions. A receiver reads an action during the
// call that delivers it, so afterwards the engine hands the action's lists back here and the next
// actions fill the same buffers: apart from a list more for an action sent while another is being
// delivered, the engine allocates nothing for its actions.
#pragma once

#include <vector>

#include "match/GameAction.h"

namespace koikoi {

class ActionListPool {
public:
    // Made with the four lists of one action, the most an action carries.
    ActionListPool() {
        _free.reserve(8);
        for (int i = 0; i < 4; ++i) _free.push_back(New());
    }

    // An empty list, with the storage of one handed back if there is one. Each list has room for
    // the whole deck, so that a list never grows once made.
    std::vector<int> Take() {
        if (_free.empty()) return New();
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
    static std::vector<int> New() {
        std::vector<int> list;
        list.reserve(48);  // the cards of the deck
        return list;
    }
    void Return(GameAction::List& list) {
        if (!list) return;
        list->clear();
        _free.push_back(std::move(*list));
        list.reset();
    }

    std::vector<std::vector<int>> _free;
};

}  // namespace koikoi
