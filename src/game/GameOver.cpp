/*
 * Presents the final score and rank as a timed reveal. ShowResult fills in all texts while their
 * nodes are hidden, then one tween sequence shows them step by step and enables the button last.
 * The rank shown and the rank of the offered draw are kept apart, since the draw may be
 * unavailable. Achievement banners are held and the board is blurred from the first call until
 * OnDestroy.
 */
#include "game/GameOver.h"

#include <algorithm>

#include "core/CountKey.h"
#include "core/Format.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/ResourceManager.h"
#include "game/GameController.h"
#include "game/GameSceneServices.h"

namespace koikoi {

using SeType = SoundParam::SeType;

namespace {

// Adds the group on demand, so a node needs no preparation before it can be faded.
engine::CanvasGroup& GroupOf(engine::Node& node) {
    if (auto* group = node.GetComponent<engine::CanvasGroup>()) return *group;
    return node.AddComponent<engine::CanvasGroup>();
}

// The closures hold a Ref rather than the reference, so a step that runs after the group is gone
// does nothing; the link also ties the tween to the group.
engine::Tween FadeGroup(engine::TweenManager& tweens, engine::CanvasGroup& group, float to, float seconds) {
    engine::Ref<engine::CanvasGroup> ref = &group;
    return tweens
        .To([ref] { return ref ? ref->alpha : 1.0f; },
            [ref](float a) {
                if (ref) ref->alpha = a;
            },
            to, seconds)
        .SetLink(&group);
}

void Activate(engine::Text* text, bool active) {
    if (text) text->GetNode().SetActive(active);
}

}  // namespace

// Alpha drops to 0 in the same call that activates the node, so it does not flash at full strength
// before the fade.
void GameOver::Reveal(engine::Node& node, float seconds) {
    node.SetActive(true);
    engine::CanvasGroup& group = GroupOf(node);
    group.alpha = 0;
    FadeGroup(GetRuntime().Tweens(), group, 1, seconds);
}

// The two flags make sure that the hold and the blur are released only if this screen took them,
// and once each.
void GameOver::OnDestroy() {
    _sequence.Kill();
    if (_holdingBanners) _services.HoldAchievementBanners(false);
    _holdingBanners = false;
    // The next screen starts sharp.
    if (_blurring) _services.FadeOutBlur();
    _blurring = false;
}

void GameOver::ShowResult() {
    SaveDataManager& data = SaveDataManager::Instance();
    const GameSaveData& game = data.GameData();
    _rank = game.GetGachaRank();
    GetNode().SetActive(true);
    // Guarded by the flag so that a repeated call does not take a second hold; the blur below
    // works the same way.
    if (!_holdingBanners) _services.HoldAchievementBanners(true);
    _holdingBanners = true;
    // The board blurs behind the panel, as behind every dialog; the game's advertisement banner at
    // the top left would lie over the panel's corner, so it goes, as for a round's result.
    if (!_blurring) _services.FadeInBlur(GameController::kBlurAmount);
    _blurring = true;
    GameSceneServices::Call(_services.hideBanner);
    if (panel) panel->SetActive(true);
    if (score) score->SetText(Format(_services.Text(CountKey("earned_point", game.Score)), game.Score));
    // Rows run from the best rank down. Each upper bound is one less than the threshold of the
    // rank above, so the ranges neither overlap nor leave a gap.
    const std::array<std::string, 4> right = {
        Format(_services.Text("score_s_format"), static_cast<int>(GameSaveData::RankS)),
        Format(_services.Text("score_ns_format"), static_cast<int>(GameSaveData::RankA),
               GameSaveData::RankS - 1),
        Format(_services.Text("score_ns_format"), static_cast<int>(GameSaveData::RankB),
               GameSaveData::RankA - 1),
        Format(_services.Text("score_ns_format"), 0, GameSaveData::RankB - 1)};
    const std::array<const char*, 4> left = {"rank_s", "rank_a", "rank_b", "rank_n"};
    for (size_t i = 0; i < 4; ++i) {
        if (rankRight[i]) rankRight[i]->SetText(right[i]);
        if (rankLeft[i]) rankLeft[i]->SetText(_services.Text(left[i]));
    }
    Activate(score, false);
    Activate(result, false);
    if (rank) rank->SetActive(false);
    if (check) check->SetActive(false);
    Activate(getPicture, false);
    for (size_t i = 0; i < 4; ++i) {
        Activate(rankLeft[i], false);
        Activate(rankRight[i], false);
    }

    // _rank stays as earned for display, while _gachaRank falls to 0 when the collection allows no
    // draw of that rank. The button then reads as the way to the title, and the picture line stays
    // hidden.
    _gachaRank = _rank;
    if (_gachaRank > 0 && !data.CollectionData().IsExecuteGacha(_gachaRank)) _gachaRank = 0;
    if (_gachaRank == 0 && button && button->GetNode().ChildCount() > 0)
        if (auto* label = button->GetNode().Child(0).GetComponent<engine::Text>())
            label->SetText(_services.Text("title"));
    // Hidden and not interactable until the last step; IsButtonShown needs both undone.
    if (buttonPanel) {
        buttonPanel->GetNode().SetActive(false);
        buttonPanel->interactable = false;
    }

    FadeStart();

    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Ref<GameOver> self = this;
    const bool japanese = _services.IsJapanese();
    // A sequence still running from an earlier call would reveal the parts a second time.
    _sequence.Kill();
    _sequence = tweens.NewSequence();
    // Intervals add up: heading at 0.5 s, score at 1.1, rank table at 1.7, rank at 2.7, its sound
    // at 2.9, check mark at 3.2 and button at 3.5. Each callback tests its Ref first, as the
    // screen may be gone by then.
    _sequence.AppendInterval(0.5f)
        .AppendCallback([self] {
            if (!self) return;
            self->_services.PlaySe(SeType::Don1);
            Activate(self->result, true);
        })
        .AppendInterval(0.6f)
        .AppendCallback([self] {
            if (!self) return;
            self->_services.PlaySe(SeType::Don1);
            Activate(self->score, true);
        })
        .AppendInterval(0.6f)
        .AppendCallback([self] {
            if (!self) return;
            self->_services.PlaySe(SeType::Don1);
            for (size_t i = 0; i < 4; ++i) {
                Activate(self->rankLeft[i], true);
                Activate(self->rankRight[i], true);
            }
        })
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            if (!self || !self->rank) return;
            // Indexed by rank from 0 to 3, the reverse of the table's row order.
            static constexpr std::array<const char*, 4> keys = {"rank_n", "rank_b", "rank_a", "rank_s"};
            static constexpr std::array<const char*, 4> marks = {
                "", "Sprites/UI/Marks/rank_b", "Sprites/UI/Marks/rank_a", "Sprites/UI/Marks/rank_s"};
            const size_t r = static_cast<size_t>(std::clamp(self->_rank, 0, 3));
            if (self->rankText) self->rankText->SetText(self->_services.Text(keys[r]));
            bool marked = false;
            // Rank 0 has no mark. If the sprite fails to load, marked stays false and the text is
            // shown instead.
            if (self->rankMark && r > 0)
                if (auto sprite = ResourceManager::LoadSprite(marks[r])) {
                    self->rankMark->SetSprite(*sprite);
                    marked = true;
                }
            if (self->rankMark) self->rankMark->GetNode().SetActive(marked);
            // The seal carries its letter; the text speaks for the rank without one.
            if (self->rankText) self->rankText->GetNode().SetActive(!marked);
            engine::Node& node = *self->rank;
            // Starts at three times its final scale and shrinks to 0.5 while fading in, like a
            // stamp coming down.
            node.SetLocalScale({1.5f, 1.5f, 1});
            self->Reveal(node, 0.3f);
            self->GetRuntime()
                .Tweens()
                .Scale(node, {0.5f, 0.5f, 0.5f}, 0.5f)
                .SetEase(engine::Ease::OutBounce);
        })
        .AppendInterval(0.2f)
        .AppendCallback([self] {
            // OutBounce first reaches its end value after 1/2.75 of its time, about 0.18 s of the
            // 0.5 s, so this sound falls close to the first impact.
            if (self) self->_services.PlaySe(SeType::Don1);
        })
        .AppendInterval(0.3f)
        .AppendCallback([self, japanese] {
            if (!self || !self->check) return;
            const int r = self->_rank;
            // The x position depends on the language and on whether any rank was earned.
            const float x = japanese ? (r >= 1 ? -120.0f : -130.0f) : (r >= 1 ? -110.0f : -165.0f);
            // Converts a rank to its table row: rank 3 is row 0, rank 0 is row 3. Without that
            // text the mark keeps its own height.
            engine::Text* row = self->rankLeft[static_cast<size_t>(3 - std::clamp(r, 0, 3))];
            const float y = row ? row->GetNode().LocalPosition().y : self->check->LocalPosition().y;
            self->check->SetLocalPosition({x, y, self->check->LocalPosition().z});
            self->Reveal(*self->check, 0.3f);
            if (self->_gachaRank > 0) {
                self->_services.PlaySe(SeType::Don1);
                Activate(self->getPicture, true);
            }
        })
        .AppendInterval(0.3f)
        .AppendCallback([self] {
            if (!self || !self->buttonPanel) return;
            // Set before the fade, so the button already works while it appears.
            self->buttonPanel->interactable = true;
            self->Reveal(self->buttonPanel->GetNode(), 0.3f);
        })
        .SetLink(this);
}

// Brings the image from transparent to opaque in 0.3 s, alongside the start of the sequence.
void GameOver::FadeStart() {
    if (!fade) return;
    fade->GetNode().SetActive(true);
    fade->SetAlpha(0);
    engine::Ref<engine::Image> ref = fade;
    GetRuntime()
        .Tweens()
        .To([ref] { return ref ? ref->Alpha() : 1.0f; },
            [ref](float a) {
                if (ref) ref->SetAlpha(a);
            },
            1.0f, 0.3f)
        .SetLink(fade);
}

// ActiveInHierarchy also covers a hidden parent, such as this whole screen before ShowResult.
bool GameOver::IsButtonShown() const {
    return buttonPanel && buttonPanel->GetNode().ActiveInHierarchy() && buttonPanel->interactable;
}

}  // namespace koikoi
