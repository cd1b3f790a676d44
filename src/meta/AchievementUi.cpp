/*
 * A message stays at the front of the queue while shown, so only an Add to an empty queue starts
 * the board.
 */
#include "meta/AchievementUi.h"

namespace koikoi {

void AchievementUi::Add(std::string message) {
    _messageList.push_back(std::move(message));
    if (_messageList.size() == 1) Show();
}

void AchievementUi::Show() {
    _board.Show(_messageList.front(), [this] {
        _messageList.pop_front();
        if (!_messageList.empty()) Show();
    });
}

}  // namespace koikoi
