// The koi-koi question, shown when the player has made a new yaku with cards left in hand:
// koi-koi (play on, Ok) or stop (take the points, Cancel).
#pragma once

#include <functional>

#include "game/FadePanel.h"

namespace koikoi {

class KoikoiDialog : public FadePanel {
public:
    enum class Result { Ok = 0, Cancel = 1 };
    using Callback = std::function<void(Result)>;

    void SetCallback(Callback callback) { _callback = std::move(callback); }
    void Show() { FadeShow(); }
    void Hide() { FadeHide(); }
    void OnOk() { Send(Result::Ok); }
    void OnCancel() { Send(Result::Cancel); }

private:
    void Send(Result result) {
        // A button pressed while the dialog fades out (after the answer) answers nothing.
        if (_callback && IsShowing()) _callback(result);
    }
    Callback _callback;
};

}  // namespace koikoi
