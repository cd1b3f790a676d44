/*
 * Assembles the scene's nodes and ties them to a controller that handles the gallery button, the
 * quit dialog and the back key. BuildTopPlaceholder creates the controller first, because the
 * callbacks hold a Ref to it, and gives it the dialog once that exists. Start then reports the
 * finished scene change, starts the music and prepares the dialog. The dialog and the blur behind
 * it go together: OnClickBackKey opens or closes both, and FixDialog closes both before it acts on
 * the answer.
 */
#include "frame/TopPlaceholder.h"

#include "core/Format.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/BackKeyManager.h"
#include "frame/CommonDialog.h"
#include "frame/FrameScenes.h"
#include "frame/MessageManager.h"
#include "frame/PostProcessManager.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/UiKit.h"

namespace koikoi {

namespace {
constexpr float kBlurStrength = 0.3f;
}

void TopPlaceholderController::Start() {
    // Opens the mask that the scene change closed over the screen. Without a manager there is
    // nothing to report to, and the screen still starts.
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBgm(SoundParam::BgmType::Sakuya3);
    if (CommonDialog* dialog = quitDialog.Get()) {
        // The dialog starts out inactive; OnClickBackKey reads this same flag to decide between
        // opening and closing.
        dialog->GetNode().SetActive(false);
        // Runs for either answer: the dialog and the blur go away first, and only Ok quits. The
        // dialog is looked up again through the Ref instead of being captured as a pointer.
        dialog->FixDialog = [this](CommonDialog::Result result) {
            if (CommonDialog* d = quitDialog.Get()) d->Hide();
            PostProcessManager::Instance().FadeOutBlur();
            if (result == CommonDialog::Result::Ok) GetRuntime().Quit();
        };
    }
}

void TopPlaceholderController::OnClickGalleryButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(GallerySceneName(), false);
}

void TopPlaceholderController::OnClickBackKey() {
    CommonDialog* dialog = quitDialog.Get();
    if (!dialog) return;
    // Back key while the dialog is open: it works like a cancel, closing the dialog and the blur
    // without quitting.
    if (dialog->GetNode().ActiveSelf()) {
        dialog->Hide();
        PostProcessManager::Instance().FadeOutBlur();
        return;
    }
    PostProcessManager::Instance().FadeInBlur(kBlurStrength);
    dialog->Show();
}

void BuildTopPlaceholder(engine::Scene& scene) {
    MessageManager& messages = MessageManager::Instance();
    engine::Node& root = scene.CreateNode("Top");
    auto& controller = root.AddComponent<TopPlaceholderController>();
    // Copied into the callbacks below, which test it before each use, so they do nothing once the
    // controller is gone.
    engine::Ref<TopPlaceholderController> ref = &controller;

    engine::Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    engine::Node& backdrop = canvasNode.CreateChild("Backdrop");
    engine::RectTransform::Of(backdrop).Fill();
    UiKit::AddBackdrop(backdrop, "Sprites/Title/title_backdrop");

    engine::Node& logo = canvasNode.CreateChild("Logo");
    engine::RectTransform::Of(logo).Size({700, 280}).Position({0, 110});
    engine::Image& logoImage = UiKit::AddImage(logo, "Sprites/Title/title_logo");
    logoImage.preserveAspect = true;
    logoImage.raycastTarget = false;

    engine::Node& name = canvasNode.CreateChild("Name");
    engine::RectTransform::Of(name).Size({900, 50}).Position({0, -60});
    engine::Text& nameText = name.AddComponent<engine::Text>(messages.Get("title_logo"), 34);
    nameText.color = UiKit::kLight;
    nameText.shadow = true;
    nameText.raycastTarget = false;

    engine::Button& gallery =
        UiKit::AddButton(canvasNode, "GalleryButton", UiKit::ButtonLook::Primary, {300, 120}, "Gallery");
    engine::RectTransform::Of(gallery.GetNode()).Position({0, -180});
    gallery.AddListener([ref] {
        if (ref) ref->OnClickGalleryButton();
    });

    engine::Node& version = canvasNode.CreateChild("Version");
    // Anchor and pivot are both the bottom-right corner, so the text stays 24 units from the right
    // edge and 12 from the bottom at any canvas size.
    engine::RectTransform::Of(version).Anchor({1, 0}).Pivot({1, 0}).Size({400, 40}).Position({-24, 12});
    engine::Text& versionText = version.AddComponent<engine::Text>(
        Format(messages.Get("title_version_format"), AppSystemThreadSafe::AppVersion()), 20,
        engine::TextAlign::LowerRight);
    versionText.color = engine::Color{1, 1, 1, 0.7f};
    versionText.raycastTarget = false;

    CommonDialog& dialog = CommonDialog::Create(canvasNode, "QuitDialog");
    dialog.SetMessageText(messages.Get("title_quit_message"));
    dialog.SetOkText(messages.Get("title_quit_ok"));
    dialog.SetCancelText(messages.Get("title_quit_cancel"));
    // Must be set before Start runs, which would otherwise find no dialog to hide or to give its
    // FixDialog callback.
    controller.quitDialog = &dialog;

    root.AddComponent<BackKeyObserver>([ref] {
        if (ref) ref->OnClickBackKey();
    });
}

}  // namespace koikoi
