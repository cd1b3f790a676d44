/*
 * Builds a modal confirmation panel and runs its fades. Create assembles the node tree and binds
 * the buttons; Show activates the tree and tweens the CanvasGroup's alpha to 1, Hide tweens it to
 * 0 and then deactivates the node. Both share one tween, so each call first kills the fade that is
 * still running. A button press only reports through FixDialog and leaves the dialog open.
 */
#include "frame/CommonDialog.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GroupFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/UiKit.h"

namespace koikoi {

void CommonDialog::Awake() {
    _group = GetComponent<engine::CanvasGroup>();
}

engine::CanvasGroup* CommonDialog::Group() {
    // Looks again while the reference is empty, so Show and Hide also work when Awake has not run
    // yet or found no group.
    if (!_group) _group = GetComponent<engine::CanvasGroup>();
    return _group.Get();
}

void CommonDialog::Show() {
    // A fade-out still running would otherwise deactivate the dialog at its end, after it has been
    // shown again.
    _fade.Kill();
    GetNode().SetActive(true);
    engine::CanvasGroup* group = Group();
    if (!group) return;
    group->alpha = 0;
    // Hide leaves this false, so a dialog shown a second time would take no presses without it.
    group->interactable = true;
    _fade = engine::TweenAlpha(GetRuntime().Tweens(), *group, 1.0f, kFadeSeconds).SetUnscaled();
}

void CommonDialog::Hide() {
    _fade.Kill();
    engine::CanvasGroup* group = Group();
    // Without a group, or while the node is not active in the hierarchy, there is nothing to fade,
    // so it is switched off at once.
    if (!group || !GetNode().ActiveInHierarchy()) {
        GetNode().SetActive(false);
        return;
    }
    group->interactable = false;
    engine::Ref<engine::Node> node = &GetNode();
    _fade = engine::TweenAlpha(GetRuntime().Tweens(), *group, 0.0f, kFadeSeconds)
                .SetUnscaled()
                .OnComplete([node] {
                    // The node may be destroyed during the fade; the reference is then empty.
                    if (node) node->SetActive(false);
                });
}

void CommonDialog::OnOk() {
    if (FixDialog) FixDialog(Result::Ok);
}

void CommonDialog::OnCancel() {
    if (FixDialog) FixDialog(Result::Cancel);
}

void CommonDialog::SetMessageText(std::string text) {
    // While no text object is bound, the new text is dropped; the two label setters do the same.
    if (messageText) messageText->SetText(std::move(text));
}

void CommonDialog::SetOkText(std::string text) {
    if (okText) okText->SetText(std::move(text));
}

void CommonDialog::SetCancelText(std::string text) {
    if (cancelText) cancelText->SetText(std::move(text));
}

CommonDialog& CommonDialog::Create(engine::Node& parent, std::string name) {
    engine::Node& root = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(root).Fill();
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>(kSortOrder);
    canvas.SetOverrideSorting(true);
    root.AddComponent<engine::CanvasGroup>();

    // A dim veil that also keeps presses from reaching the screen behind.
    engine::Node& veil = root.CreateChild("Veil");
    engine::RectTransform::Of(veil).Fill();
    veil.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.35f};

    engine::Node& panel = root.CreateChild("Panel");
    engine::RectTransform::Of(panel).Size({760, 380});
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi");

    engine::Node& message = panel.CreateChild("Message");
    engine::RectTransform::Of(message).Fill(60, 150, 60, 50);
    engine::Text& messageText = message.AddComponent<engine::Text>("", 30);
    messageText.color = UiKit::kInk;
    messageText.raycastTarget = false;

    engine::Text* okLabel = nullptr;
    engine::Text* cancelLabel = nullptr;
    engine::Button& cancel =
        UiKit::AddButton(panel, "CancelButton", UiKit::ButtonLook::Secondary, {250, 110}, "", &cancelLabel);
    // Both buttons are 250 wide and their positions are 300 apart, which leaves a gap of 50
    // between them.
    engine::RectTransform::Of(cancel.GetNode()).Position({-150, -105});
    engine::Button& ok =
        UiKit::AddButton(panel, "OkButton", UiKit::ButtonLook::Primary, {250, 110}, "", &okLabel);
    engine::RectTransform::Of(ok.GetNode()).Position({150, -105});

    // Added after the CanvasGroup, so that its Awake can find the group.
    CommonDialog& dialog = root.AddComponent<CommonDialog>();
    dialog.messageText = &messageText;
    dialog.okText = okLabel;
    dialog.cancelText = cancelLabel;
    engine::Ref<CommonDialog> ref = &dialog;
    ok.AddListener([ref] {
        if (ref) ref->OnOk();
    });
    cancel.AddListener([ref] {
        if (ref) ref->OnCancel();
    });
    root.SetActive(false);
    return dialog;
}

}  // namespace koikoi
