/*
 * Builds a rank tab and gives a group of them radio behaviour. Create stacks an "on" and an "off"
 * image under one button, and SetIsOn shows one of the two and recolours the label. A tap reaches
 * Select, which switches the rest of the group off, this toggle on, and then calls onSelected. The
 * group must be set beforehand, or the other tabs stay as they are.
 */
#include "meta/collection/RankToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"

namespace koikoi {

namespace {
// Key part shared by node name, seal sprite and message: 3 gives "s", 2 gives "a", and every other
// rank falls through to "b".
const char* RankWord(int rank) {
    return rank == 3 ? "s" : rank == 2 ? "a" : "b";
}
constexpr engine::Color kOffLabel{0.78f, 0.76f, 0.72f, 1};
}  // namespace

RankToggle& RankToggle::Create(engine::Node& parent, int rank) {
    engine::Node& node = parent.CreateChild(std::string("Rank") + RankWord(rank));
    engine::RectTransform::Of(node).Size(kSize);
    auto& toggle = node.AddComponent<RankToggle>();
    toggle._rank = rank;
    for (const bool on : {false, true}) {
        engine::Node& tab = node.CreateChild(on ? "TabOn" : "TabOff");
        engine::RectTransform::Of(tab).Fill();
        engine::Image& image =
            UiKit::AddImage(tab, on ? "Sprites/UI/Panels/tab_on" : "Sprites/UI/Panels/tab_off");
        (on ? toggle.tabOn : toggle.tabOff) = &image;
    }

    engine::Node& seal = node.CreateChild("Seal");
    engine::RectTransform::Of(seal).Anchor({0, 0.5f}).Size({46, 46}).Position({32, 1});
    engine::Image& sealImage = UiKit::AddImage(seal, std::string("Sprites/UI/Marks/rank_") + RankWord(rank));
    sealImage.preserveAspect = true;
    sealImage.raycastTarget = false;

    engine::Node& text = node.CreateChild("Label");
    engine::RectTransform::Of(text).Fill(56, 4, 10, 4);
    engine::Text& labelText = text.AddComponent<engine::Text>(
        MessageManager::Instance().Get(std::string("collection_rank_") + RankWord(rank)), 22);
    labelText.wrap = false;
    labelText.bold = true;
    labelText.raycastTarget = false;
    toggle.label = &labelText;

    engine::Button& button = node.AddComponent<engine::Button>();
    // The press tint goes to the "off" image, the one showing while a tap can still change
    // something.
    button.SetTargetGraphic(toggle.tabOff.Get());
    button.pressedColor = engine::Color{0.85f, 0.85f, 0.85f, 1};
    engine::Ref<RankToggle> ref = &toggle;
    button.AddListener([ref] {
        if (ref) ref->Select();
    });
    toggle.button = &button;
    // Brings images and label colour in line with the unselected state; selecting a first tab is
    // left to the caller.
    toggle.SetIsOn(false);
    return toggle;
}

void RankToggle::SetIsOn(bool on) {
    _isOn = on;
    if (engine::Image* image = tabOn.Get()) image->GetNode().SetActive(on);
    if (engine::Image* image = tabOff.Get()) image->GetNode().SetActive(!on);
    if (engine::Text* text = label.Get()) text->color = on ? UiKit::kLight : kOffLabel;
}

void RankToggle::Select() {
    if (_isOn) return;
    // The others go off before the callback runs, so it finds this toggle as the only one of its
    // group that is on. Refs that have gone empty are skipped.
    for (const auto& other : _group)
        if (RankToggle* t = other.Get(); t && t != this) t->SetIsOn(false);
    SetIsOn(true);
    if (onSelected) {
        // Calling a copy keeps the function alive even if it replaces onSelected or removes this
        // toggle.
        const auto callback = onSelected;
        callback();
    }
}

}  // namespace koikoi
