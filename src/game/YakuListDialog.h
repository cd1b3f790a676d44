// The yaku list opened from the in-game menu: every yaku with its cards, condition and points, on
// a static page. Its return button calls the callback.
#pragma once

#include <functional>

#include "game/FadePanel.h"

namespace koikoi {

class YakuListDialog : public FadePanel {
public:
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
    void Show() { FadeShow(); }
    void Hide() { FadeHide(); }
    void OnReturn() {
        if (_callback && IsShowing()) _callback();
    }

private:
    std::function<void()> _callback;
};

}  // namespace koikoi
