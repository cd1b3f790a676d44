// A two-button confirmation dialog that fades in and out and reports which button was pressed.
// The owning screen deactivates it at start and sets FixDialog; Show() asks; the handler calls
// Hide() (and removes the blur) and acts on the result. The buttons neither hide the dialog nor
// play a sound: the handler decides.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class CanvasGroup;
class Text;
class Button;
}  // namespace engine

class CommonDialog : public engine::Component {
public:
    enum class Result { Ok = 0, Cancel = 1 };
    // Dialog canvases sort above the background blur.
    static constexpr int kSortOrder = 600;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> okText;
    engine::Ref<engine::Text> cancelText;
    std::function<void(Result)> FixDialog;

    // Activates the dialog, alpha 0, and fades it in over 0.3 s.
    void Show();
    // Fades it out over 0.3 s, then deactivates it. It takes no presses while it fades out.
    void Hide();
    void OnOk();
    void OnCancel();
    void SetMessageText(std::string text);
    void SetOkText(std::string text);
    void SetCancelText(std::string text);

    // The dialog in the game's look under `parent` (a full-screen object with its own canvas),
    // inactive, with its two buttons bound to OnOk and OnCancel.
    static CommonDialog& Create(engine::Node& parent, std::string name = "CommonDialog");

protected:
    void Awake() override;

private:
    engine::CanvasGroup* Group();
    engine::Ref<engine::CanvasGroup> _group;
    engine::Tween _fade;
};

}  // namespace koikoi
