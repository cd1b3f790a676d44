/*
 * Fills a scrolling list with one row per achievement and shows the points total. The screen's
 * Awake sets the width of the list and moves the corner items into the safe area; Start then
 * creates the rows, gives them their texts and state, and sizes the content to hold them. Language
 * and screen aspect decide the widths and the scale, and both the rows and the screen take these
 * from AchievementListLayout, so the two have to stay in step. Each row keeps references to its
 * parts and tests them before use.
 */
#include "meta/screens/AchievementController.h"

#include <string>

#include "core/Format.h"
#include "engine/Runtime.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/UiKit.h"
#include "frame/help/ScreenChrome.h"
#include "meta/AchievementManager.h"
#include "meta/screens/AchievementListLayout.h"

namespace koikoi {

namespace {

bool IsJapanese() {
    return MessageManager::Instance().GetLanguage() == SystemLanguage::Japanese;
}

constexpr float kTextSize = 22;
constexpr float kPointsWidth = 110;
// The value is used at both ends, so the texts together lose 72 units of the row's width.
constexpr float kEdge = 36;  // texts from the row's ends (after the vermilion tick bar)
// A cleared row: a gold plate inside its frame (right of the vermilion tick bar) with dark ink, its
// points in vermilion and its check on a gold seal; a row still to clear is dimmed navy with grey
// texts.
constexpr engine::Color kPlate = engine::Color::FromBytes(240, 216, 150);
constexpr engine::Color kSeal = engine::Color::FromBytes(204, 156, 60);
constexpr engine::Color kVermilion = engine::Color::FromBytes(170, 50, 36);
constexpr engine::Color kLockedRow{0.55f, 0.56f, 0.62f, 0.75f};
constexpr float kSealSize = 44;
constexpr float kSealX = 30;  // the seal's middle left of the points' box

}  // namespace

// ---- row ----

AchievementLayoutElement::AchievementLayoutElement(engine::Text& theme, engine::Text& pts,
                                                   engine::Image& background, engine::Image& check)
    : theme(&theme), pts(&pts), background(&background), check(&check) {}

// Lays a row out from its middle, with x running from -width / 2 to width / 2. The positions set
// here are the ones a Japanese row keeps; Awake replaces them for other languages.
AchievementLayoutElement& AchievementLayoutElement::Create(engine::Node& parent, float width) {
    engine::Node& node = parent.CreateChild("Achievement");
    // Anchor and pivot are both at the top middle, so a row's y is the distance of its upper edge
    // from the top of the content, negative downwards.
    engine::RectTransform::Of(node).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({width, kHeight});
    engine::Image& background = UiKit::AddImage(node, "Sprites/UI/Panels/achievement_row");
    background.raycastTarget = false;
    engine::Node& glowNode = node.CreateChild("Glow");
    engine::RectTransform::Of(glowNode).Fill(16, 4, 4, 4);
    engine::Image& glow = glowNode.AddComponent<engine::Image>();
    glow.color = kPlate;
    glow.raycastTarget = false;

    const float half = width / 2;
    engine::Text& theme = ScreenChrome::AddLabel(node, "Theme", "", kTextSize, UiKit::kLight);
    theme.alignment = engine::TextAlign::MiddleLeft;
    // The pivot on the left edge makes the position the start of the text. The width is what
    // remains after both edges, the points' box and 50 more units: a row of 800 leaves 800 - 72 -
    // 110 - 50 = 568.
    engine::RectTransform::Of(theme.GetNode())
        .Pivot({0, 0.5f})
        .Size({width - 2 * kEdge - kPointsWidth - 50, kHeight})
        .Position({-half + kEdge, 0});

    engine::Text& pts = ScreenChrome::AddLabel(node, "Points", "", kTextSize, UiKit::kLight);
    pts.alignment = engine::TextAlign::MiddleRight;
    pts.bold = true;
    // Pivoted on its right edge, so the points end 36 units before the row's end whatever their
    // length.
    engine::RectTransform::Of(pts.GetNode())
        .Pivot({1, 0.5f})
        .Size({kPointsWidth, kHeight})
        .Position({half - kEdge, 0});

    // The seal and its check share their middle, left of the points.
    engine::Node& sealNode = node.CreateChild("Seal");
    // In a row of 800 the points' box starts at 400 - 36 - 110 = 254, and the seal's middle is 30
    // further left, at 224. Awake repeats this sum with the English position, so a change here is
    // needed there too.
    engine::RectTransform::Of(sealNode).Size({kSealSize, kSealSize}).Position({half - kEdge - kPointsWidth - kSealX, 0});
    engine::Image& seal = UiKit::AddImage(sealNode, "Sprites/UI/Widgets/page_dot");
    seal.color = kSeal;
    seal.raycastTarget = false;
    engine::Node& checkNode = node.CreateChild("Check");
    engine::RectTransform::Of(checkNode).Size({30, 30}).Position({half - kEdge - kPointsWidth - kSealX, 0});
    engine::Image& check = UiKit::AddImage(checkNode, "Sprites/UI/Marks/check");
    check.raycastTarget = false;
    check.preserveAspect = true;

    auto& row = node.AddComponent<AchievementLayoutElement>(theme, pts, background, check);
    // The constructor takes four of the parts; the seal and the glow are handed over separately.
    row.seal = &seal;
    row.glow = &glow;
    return row;
}

void AchievementLayoutElement::Awake() {
    // Covers all languages but Japanese, so any other language gets the English layout.
    if (IsJapanese()) return;
    const float f = AchievementListLayout::EnglishFactor(GetRuntime().Screen().Aspect());
    // Rows are shrunk when the factor is below 1 and are not enlarged. Start scales the distance
    // between rows by itself with RowScale, so a different scaling here would leave gaps or
    // overlaps there.
    if (f < 1) GetNode().SetLocalScale({f, f, 1});
    // The English list is wider: the texts keep to its ends.
    if (engine::Text* t = theme.Get()) t->GetNode().SetLocalPosition(themePositionEn);
    if (engine::Text* p = pts.Get()) p->GetNode().SetLocalPosition(ptsPositionEn);
    // ptsPositionEn is the right end of the points' box, so taking off the box's width and kSealX
    // gives the middle of the check, and of the seal after it.
    if (engine::Image* c = check.Get())
        c->GetNode().SetLocalPosition({ptsPositionEn.x - kPointsWidth - kSealX, ptsPositionEn.y, ptsPositionEn.z});
    if (engine::Image* s = seal.Get())
        s->GetNode().SetLocalPosition({ptsPositionEn.x - kPointsWidth - kSealX, ptsPositionEn.y, ptsPositionEn.z});
}

// One flag decides the whole look of the row. Each part is set for both cases, so a row can be
// given a new state later without traces of the old one.
void AchievementLayoutElement::SetText(const std::string& text, const std::string& points, bool isEnabled) {
    _enabled = isEnabled;
    if (engine::Text* t = theme.Get()) {
        t->SetText(text);
        t->color = isEnabled ? UiKit::kInk : gray;
    }
    if (engine::Text* p = pts.Get()) {
        p->SetText(points);
        p->color = isEnabled ? kVermilion : gray;
    }
    // White leaves the row's art in its own colours, while kLockedRow tints it darker and lets a
    // quarter of what is behind show through.
    if (engine::Image* b = background.Get()) b->color = isEnabled ? engine::Color::White() : kLockedRow;
    if (engine::Image* g = glow.Get()) g->GetNode().SetActive(isEnabled);
    if (engine::Image* s = seal.Get()) s->GetNode().SetActive(isEnabled);
    if (engine::Image* c = check.Get()) c->GetNode().SetActive(isEnabled);
}

// ---- screen ----

void AchievementController::Awake() {
    engine::Button* back = backButton.Get();
    // The canvas is looked up from the back button, so without that button the total is not moved
    // either.
    engine::Canvas* canvas = back ? back->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
    if (back && canvas) ScreenChrome::ShiftBySafeArea(back->GetNode(), *canvas, GetRuntime().Screen());
    if (engine::Node* total = totalNode.Get(); total && canvas)
        ScreenChrome::ShiftIntoSafeCorner(*total, {1, 1}, *canvas, GetRuntime().Screen());
    // Just the width is changed; the view's height stays as the scene set it.
    if (engine::RectTransform* view = scrollView.Get())
        view->sizeDelta.x = AchievementListLayout::ListWidth(IsJapanese(), GetRuntime().Screen().Aspect());
}

void AchievementController::Start() {
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    // Comes before the rows are added, so that filling the list does not count as the first reason
    // to show the bar.
    if (engine::AutoFadeScrollbar* bar = autoFadeScrollbar.Get()) bar->IgnoreFirstFadeIn();

    AchievementManager& achievements = AchievementManager::Instance();
    engine::RectTransform* content = achievementContent.Get();
    if (content) {
        // Rows are laid out at the English width and scaled; the Japanese list is narrower.
        const bool japanese = IsJapanese();
        const float width =
            japanese ? AchievementListLayout::kJapaneseWidth : AchievementListLayout::kEnglishWidth;
        // The scale is applied to the step and not to the gap above the first row.
        const float scale = AchievementListLayout::RowScale(japanese, GetRuntime().Screen().Aspect());
        const float step = (AchievementLayoutElement::kHeight + kRowGap) * scale;
        for (int no = 0; no < achievements.GetAllCount(); ++no) {
            // The row is 16 narrower than the list and is then moved 4 to the left; unscaled in a
            // list of full width, that leaves 4 units free on the left and 12 on the right.
            AchievementLayoutElement& row = AchievementLayoutElement::Create(content->GetNode(), width - 16);
            // With a gap of 6 and a step of 70, row 2 sits at -6 - 140 = -146.
            engine::RectTransform::Of(row.GetNode()).SetAnchoredPosition({-4, -kRowGap - step * no});
            row.SetText(achievements.GetString(no, true), achievements.GetStringPoint(no),
                        achievements.IsClear(no));
            _rows.emplace_back(&row);
        }
        // Set after the loop from the same step, so the last row can be scrolled fully into view:
        // ten rows with the numbers above need 6 + 700 + 6 = 712. With no achievements two gaps
        // remain.
        content->sizeDelta.y = kRowGap + step * achievements.GetAllCount() + kRowGap;
    }
    // The label shows points, those earned over those available, and not the number of cleared
    // rows.
    if (engine::Text* total = clearNum.Get())
        total->SetText(Format("{0}/{1}", achievements.GetClearPoint(), achievements.GetAllPoint()));
}

void AchievementController::Update() {
    // The keys work on the ScrollView found on the same node as the view's rectangle; if either is
    // absent, key scrolling is simply off.
    if (engine::RectTransform* view = scrollView.Get())
        if (auto* list = view->GetNode().GetComponent<engine::ScrollView>())
            ScreenChrome::ScrollByKeys(GetRuntime().GetInput(), *list);
}

void AchievementController::OnClickBackButton() {
    // The sound and the scene change are independent: without a sound manager the screen still
    // closes, and without a transition manager the press is just heard.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(std::string(SceneName::Top));
}

}  // namespace koikoi
