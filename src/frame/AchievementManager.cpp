/*
 * Builds a hidden banner board once and then, each frame, advances the achievement queue and
 * copies its state to the board: visibility, text and position. The queue decides what is shown
 * and when; this side only displays it. Init also gives the logic its text lookup, which is taken
 * back on destruction.
 */
#include "frame/AchievementManager.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"
#include "meta/AchievementManager.h"

namespace koikoi::frame {

koikoi::AchievementManager& AchievementManager::Logic() const {
    return koikoi::AchievementManager::Instance();
}

bool AchievementManager::IsBannerShowing() const {
    return _board && _board->ActiveSelf();
}

void AchievementManager::Init() {
    Logic().SetTextSource([](std::string_view key) { return MessageManager::Instance().Get(key); });

    engine::Node& canvasNode = GetNode().CreateChild("AchievementCanvas");
    canvasNode.AddComponent<engine::Canvas>(kSortOrder);
    engine::Node& board = canvasNode.CreateChild("AchievementBoard");
    engine::RectTransform::Of(board).Size({kBoardWidth, kBoardHeight});
    engine::Image& image = UiKit::AddImage(board, "Sprites/UI/Panels/achievement_board");
    image.raycastTarget = false;
    // "Achievement unlocked" over the achievement's text, both after the board's vermilion tab.
    engine::Node& caption = board.CreateChild("Caption");
    engine::RectTransform::Of(caption).Fill(36, 50, 18, 6);
    engine::Text& captionText = caption.AddComponent<engine::Text>(
        MessageManager::Instance().Get("achievement_unlocked"), 17, engine::TextAlign::MiddleLeft);
    captionText.color = engine::Color::FromBytes(226, 190, 104);
    captionText.bold = true;
    captionText.wrap = false;
    captionText.raycastTarget = false;
    engine::Node& label = board.CreateChild("Message");
    engine::RectTransform::Of(label).Fill(36, 6, 18, 30);
    engine::Text& text = label.AddComponent<engine::Text>("", 24, engine::TextAlign::MiddleLeft);
    text.color = UiKit::kLight;
    text.wrap = false;
    text.raycastTarget = false;
    _board = &board;
    _text = &text;
    // Stays hidden until Update finds an active banner in the queue.
    board.SetActive(false);
}

void AchievementManager::OnDestroyed() {
    // The texts go with the run.
    Logic().SetTextSource({});
}

void AchievementManager::Update() {
    AchievementUi& queue = Logic().achievementUi();
    engine::Node* board = _board.Get();
    // Tested before the queue advances, so a banner caught halfway is hidden with its progress
    // kept and carries on from there after the last release.
    if (AreBannersHeld()) {
        if (board && board->ActiveSelf()) board->SetActive(false);
        return;
    }
    // Unscaled time keeps the banners at their own pace when the game's time scale changes.
    queue.Update(GetRuntime().Time().unscaledDeltaTime);
    const AchievementBoard& state = queue.Board();
    engine::Text* text = _text.Get();
    if (!board || !text) return;
    if (board->ActiveSelf() != state.IsActive()) board->SetActive(state.IsActive());
    if (!state.IsActive()) return;
    // The text is set and measured only when the message differs from the last one shown.
    if (state.message != _shownMessage) {
        _shownMessage = state.message;
        text->SetText(_shownMessage);
        // Long texts are squeezed to fit the board.
        const float room = kBoardWidth - 54;
        // Measured after SetText, as the width depends on the new text. The 54 is the 36 and 18
        // given to Fill in Init and must follow them: 506 units remain, so a text 1012 wide is
        // scaled to 0.5 across, with its height unchanged.
        const float width = text->PreferredWidth();
        text->GetNode().SetLocalScale({width > room ? room / width : 1.0f, 1, 1});
    }
    // Set every frame while a banner is active, so a PlaceBanners call also moves one already
    // showing. With y up, subtracting the drop lowers it.
    engine::RectTransform::Of(*board).SetAnchoredPosition({_bannerX, state.Position() - _bannerDrop});
}

}  // namespace koikoi::frame
