// The queue of achievement banners: messages are shown one after the other on the board, never
// overlapping. Messages added while nothing draws or updates the board (in the simulator, or before the
// screens exist) simply wait in the queue.
#pragma once

#include <deque>
#include <string>

#include "meta/AchievementBoard.h"

namespace koikoi {

class AchievementUi {
public:
    AchievementUi() = default;
    // The board's callback refers to this queue.
    AchievementUi(const AchievementUi&) = delete;
    AchievementUi& operator=(const AchievementUi&) = delete;

    void Add(std::string message);
    // Once per frame, by whoever draws the banners.
    void Update(float deltaTime) { _board.Update(deltaTime); }

    const AchievementBoard& Board() const { return _board; }
    // Messages not yet finished, the one on the board first.
    const std::deque<std::string>& Messages() const { return _messageList; }

private:
    void Show();

    std::deque<std::string> _messageList;
    AchievementBoard _board;
};

}  // namespace koikoi
