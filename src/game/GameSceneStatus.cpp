// The status display, the one-line notice and the centre word, and the layout helpers.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/TypewriterText.h"
#include "frame/ResourceManager.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "game/Bubble.h"
#include "game/GameSceneLayout.h"
#include "game/GameSceneServices.h"
#include "game/KoikoiUi.h"
#include "game/OneLineMessage.h"

namespace koikoi::GameSceneLayout {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

// Sets size and position only. Anchor and pivot stay as the new node has them, so elements that
// hang on an edge or fill their parent, such as LeftUi or FillArea, set up their rectangle
// themselves instead of coming through here.
Node& Child(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(std::move(name));
    RectTransform::Of(node).Size(size).Position(position);
    return node;
}

// The label never takes the pointer, so a text laid over a control leaves the tap to what lies
// beneath it.
Text& Label(Node& parent, std::string name, std::string text, float size, Color color, Vec2 position,
            Vec2 box, bool wrap) {
    Node& node = Child(parent, std::move(name), position, box);
    Text& t = node.AddComponent<Text>(std::move(text), size);
    t.color = color;
    t.wrap = wrap;
    t.raycastTarget = false;
    return t;
}

// For pictures that only decorate. A node that has to receive taps, such as the slider track or
// the menu button, gets its image from UiKit::AddImage directly, because this helper switches the
// raycast target off.
engine::Image& Picture(Node& node, std::string_view path) {
    engine::Image& image = UiKit::AddImage(node, path);
    image.raycastTarget = false;
    return image;
}

// Lets a text shrink to maxWidth towards the side it is aligned to. The pivot is moved to that
// side first, then TextResize is added. The alignment must therefore be set before this call; a
// later change would leave the pivot on the old side.
void SqueezeToFit(Text& text, float maxWidth) {
    // The pivot's x for the alignment: 0 for left, 1 for right, and the middle for the centred
    // ones, which reach the default branch.
    float edge = 0.5f;
    switch (text.alignment) {
        case engine::TextAlign::UpperLeft:
        case engine::TextAlign::MiddleLeft:
        case engine::TextAlign::LowerLeft:
            edge = 0;
            break;
        case engine::TextAlign::UpperRight:
        case engine::TextAlign::MiddleRight:
        case engine::TextAlign::LowerRight:
            edge = 1;
            break;
        default:
            break;
    }
    // The rectangle stays where it is; only the point the squeeze keeps in place moves.
    RectTransform& rect = RectTransform::Of(text.GetNode());
    // Position and shift are taken before the pivot changes, since both refer to the old one.
    // Example: a left-aligned text 200 wide with pivot 0.5 at x 0 gets a shift of (0 - 0.5) * 200
    // = -100, so pivot 0 at x -100 is the same left edge as before.
    const Vec2 position = rect.AnchoredPosition();
    const float shift = (edge - rect.pivot.x) * rect.sizeDelta.x;
    rect.Pivot({edge, rect.pivot.y}).Position({position.x + shift, position.y});
    text.GetNode().AddComponent<TextResize>(maxWidth);
}

engine::Slider& AddSlider(Node& parent, std::string name, Vec2 position, float width) {
    Node& track = Child(parent, std::move(name), position, {width, 28});
    UiKit::AddImage(track, "Sprites/UI/Widgets/slider_track");
    Node& fillArea = track.CreateChild("FillArea");
    RectTransform::Of(fillArea).Fill(4, 0, 4, 0);
    Node& fill = fillArea.CreateChild("Fill");
    RectTransform::Of(fill).Size({0, 0});
    Picture(fill, "Sprites/UI/Widgets/slider_fill");
    Node& handleArea = track.CreateChild("HandleArea");
    RectTransform::Of(handleArea).Fill(22, 0, 22, 0);
    Node& handle = handleArea.CreateChild("Handle");
    // The slider stretches the handle over the track's height: 16 more makes a round 44 x 44 knob.
    RectTransform::Of(handle).Size({44, 44 - 28});
    Picture(handle, "Sprites/UI/Widgets/slider_knob");
    auto& slider = track.AddComponent<engine::Slider>();
    slider.SetFillRect(&RectTransform::Of(fill));
    slider.SetHandleRect(&RectTransform::Of(handle));
    return slider;
}

// The node itself shows the "on" background, and "Off" is a child that covers it completely. The
// controller is given the covering image and the knob, so the order of creation matters: the knob
// comes after "Off" to be drawn above it.
engine::ToggleSwitchController& AddSwitch(Node& parent, std::string name, Vec2 position, float scale) {
    Node& on = Child(parent, std::move(name), position, {200, 96});
    on.SetLocalScale({scale, scale, 1});
    UiKit::AddImage(on, "Sprites/UI/Widgets/toggle_bg_on");
    Node& off = on.CreateChild("Off");
    RectTransform::Of(off).Fill();
    engine::Image& offImage = Picture(off, "Sprites/UI/Widgets/toggle_bg_off");
    Node& knob = on.CreateChild("Knob");
    // Built in the "on" position, at the right: the knob reaches from 8 to 92 of the 100 units
    // right of the centre, which leaves a margin of 8 at the end.
    RectTransform::Of(knob).Size({84, 84}).Position({50, 0});
    Picture(knob, "Sprites/UI/Widgets/toggle_knob");
    auto& toggle = on.AddComponent<engine::ToggleSwitchController>();
    toggle.button = &knob;
    toggle.inactiveBackground = &offImage;
    return toggle;
}

namespace {

// One status group: panel, icon, caption and number; the bubble beside it.
struct Group {
    // Pointers into the node tree, which owns what they point to; the struct only carries them
    // from BuildGroup to BuildStatus.
    Node* node;
    Text* number;
    Bubble* bubble;
};

Group BuildGroup(Node& panel, const char* name, const char* icon, const std::string& caption, float y,
                 float bubbleY) {
    // The panel is 210 wide from the screen's left edge; the groups sit over the draw pile.
    Node& group = Child(panel, name, {-1, y}, {150, 72});
    UiKit::AddImage(group, "Sprites/UI/Panels/status_panel").raycastTarget = false;
    Node& iconNode = Child(group, "Icon", {-46, 0}, {44, 44});
    Picture(iconNode, icon);
    // The caption keeps clear of the panel's corner marks (from x = 53): a longer one is set smaller.
    Text& captionText = Label(group, "Caption", caption, 17, Color{1, 1, 1, 0.75f}, {18, 19}, {96, 22});
    captionText.GetNode().AddComponent<TextResize>(68.0f).minSqueeze = 0.9f;
    // The number keeps between the icon (to x = -24) and the inside of the panel's right frame (x = 66): a
    // score such as "888 pts" is narrowed, a longer one set smaller.
    Text& number = Label(group, "Number", "", 30, Color::White(), {19, -6}, {80, 38});
    number.bold = true;
    number.outline = true;
    number.outlineColor = Color{0, 0, 0, 0.6f};
    number.GetNode().AddComponent<TextResize>(80.0f).minSqueeze = 0.75f;

    Node& bubbleNode = Child(panel, std::string(name) + "Bubble", {-1, bubbleY}, {96, 36});
    UiKit::AddImage(bubbleNode, "Sprites/UI/Panels/bubble").raycastTarget = false;
    Text& bubbleText = Label(bubbleNode, "Text", "0", 24, Bubble::kPlus, {0, 1}, {90, 32});
    bubbleText.bold = true;
    auto& bubble = bubbleNode.AddComponent<Bubble>(&bubbleText);
    bubbleNode.SetActive(false);
    return {&group, &number, &bubble};
}

}  // namespace

// Creates the KoikoiUi component first and then fills in its pointers one by one while the nodes
// are built. Until this function returns, some of them are not set, so nothing may use the
// component earlier.
KoikoiUi& BuildStatus(Node& canvas, const GameSceneServices& services) {
    Node& root = canvas.CreateChild("KoikoiUi");
    RectTransform::Of(root).Fill();
    auto& ui = root.AddComponent<KoikoiUi>(services);

    Node& left = root.CreateChild("LeftUi");
    // Anchor and pivot both lie on the screen edge, so each side panel stays attached to its edge
    // whatever the width of the screen. The right panel below does the same with 1 instead of 0.
    RectTransform::Of(left).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Size({210, 400});
    Node& right = root.CreateChild("RightUi");
    RectTransform::Of(right).Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size({280, 80});
    ui.leftUi = &left;
    ui.rightUi = &right;

    // The two groups mirror each other about the middle of the panel: life at 150 with its bubble
    // below it at 98, score at -150 with its bubble above it at -98. Both bubbles thus point
    // inwards, to the draw pile.
    const Group life =
        BuildGroup(left, "Life", "Sprites/UI/Marks/icon_life", services.Text("game_life_label"), 150, 98);
    const Group score = BuildGroup(left, "Score", "Sprites/UI/Marks/icon_score",
                                   services.Text("game_score_label"), -150, -98);
    ui.lifeParent = life.node;
    ui.scoreParent = score.node;
    ui.life = life.number;
    ui.score = score.number;
    ui.lifeBubble = life.bubble;
    ui.scoreBubble = score.bubble;

    // Between the life panel and the draw pile (where the bubble shows only between rounds). The
    // anchor is drawn at 0.4 scale (the text's font 2.5 times the size it shows), so that the rise
    // of 30 of its units stays in the gap: from just above the pile to just below the panel's frame,
    // also on narrow screens, where the gap is smaller.
    Node& minusAnchor = Child(*life.node, "MinusAnchor", {30, -56}, {0, 0});
    minusAnchor.SetLocalScale({0.4f, 0.4f, 1});
    Text& minus = Label(minusAnchor, "LifeMinus", "-1", 70, Color::FromBytes(255, 96, 72), {1, 1}, {150, 90});
    minus.bold = true;
    minus.outline = true;
    minus.outlineWidth = 5;  // 2 as drawn
    minus.GetNode().SetActive(false);
    ui.lifeMinus = &minus;

    // Right panel: the round counter and the menu button, from the right edge inwards.
    Node& roundFrame = right.CreateChild("RoundFrame");
    // Hangs by its right edge, 76 in from the screen's edge, which leaves the strip to its right
    // for the menu button. A wider frame would grow to the left, away from the button.
    RectTransform::Of(roundFrame)
        .Anchor({1, 0.5f})
        .Pivot({1, 0.5f})
        .Size({KoikoiUi::kRoundFrameWidth, 48})
        .Position({-76, 0});
    UiKit::AddImage(roundFrame, "Sprites/UI/Panels/round_frame").raycastTarget = false;
    Node& roundIcon = roundFrame.CreateChild("Icon");
    RectTransform::Of(roundIcon).Anchor({0, 0.5f}).Size({34, 34}).Position({26, 0});
    Picture(roundIcon, "Sprites/UI/Marks/icon_round");
    // Drawn at half scale (its font twice the size it shows), centred beside the icon.
    Node& roundsNode = Child(roundFrame, "Rounds", {16, 0}, {400, 80});
    roundsNode.SetLocalScale({0.5f, 0.5f, 1});
    Text& rounds = roundsNode.AddComponent<Text>("", 48);
    rounds.color = UiKit::kLight;
    rounds.bold = true;
    rounds.wrap = false;
    rounds.raycastTarget = false;
    ui.rounds = &rounds;
    ui.roundFrame = &roundFrame;

    Node& menuNode = right.CreateChild("Menu");
    RectTransform::Of(menuNode).Anchor({1, 0.5f}).Size({62, 62}).Position({-40, 2});
    UiKit::AddImage(menuNode, "Sprites/UI/Buttons/round_menu_normal");
    auto& menu = menuNode.AddComponent<engine::Button>();
    // A picture that cannot be loaded leaves the button's own default in place, so the menu still
    // works without it.
    if (auto s = ResourceManager::LoadSprite("Sprites/UI/Buttons/round_menu_pressed"))
        menu.pressedSprite = *s;
    if (auto s = ResourceManager::LoadSprite("Sprites/UI/Buttons/round_menu_disabled"))
        menu.disabledSprite = *s;
    // White leaves the pictures untinted; the pressed and disabled states are told apart by their
    // sprites.
    menu.pressedColor = Color::White();
    menu.disabledColor = Color::White();
    ui.menu = &menu;

    for (size_t i = 0; i < ui.debug.size(); ++i) {
        Text& debug = Label(root, "Debug" + std::to_string(i), "", 14, Color{1, 1, 1, 0.6f},
                            {0, -330 + 18 * static_cast<float>(i)}, {600, 18});
        debug.GetNode().SetActive(false);
        ui.debug[i] = &debug;
    }
    return ui;
}

OneLineMessage& BuildOneLineMessage(Node& canvas) {
    Node& root = Child(canvas, "OneLineMessage", {0, 0}, {600, 80});
    // The notice lies over the table, so it must let taps through to the cards beneath it.
    root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    // Low enough that, at the top, it stays clear of the field's upper row (whose cards it asks for).
    Node& frame = Child(root, "Frame", {0, 0}, {400, 50});
    UiKit::AddImage(frame, "Sprites/UI/Panels/oneline_frame").raycastTarget = false;
    Node& messageNode = Child(root, "Message", {0, 1}, {2400, 80});
    // Half scale with a doubled font, as for the round counter: 52 shows as 26, and the box of
    // 2400 covers 1200 on the canvas, far beyond the 400-wide frame.
    messageNode.SetLocalScale({0.5f, 0.5f, 1});
    Text& message = messageNode.AddComponent<Text>("", 52);
    message.color = UiKit::kLight;
    message.wrap = false;
    message.raycastTarget = false;
    auto& notice = root.AddComponent<OneLineMessage>();
    notice.frame = &frame;
    notice.message = &message;
    root.SetActive(false);
    return notice;
}

// Builds the word hidden, with its backdrop behind it. The sparkle factory is moved into the
// component, and effectParent is kept as a pointer, so that node has to live as long as the word
// is used.
CenterWordUi& BuildCenterWord(Node& canvas, Node& effectParent, const GameSceneServices& services,
                              CenterWordUi::EffectFactory sparkle) {
    Node& root = Child(canvas, "CenterWord", {0, 10}, {1000, 170});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    Node& backdrop = root.CreateChild("Backdrop");
    // Negative insets widen the backdrop beyond its parent by 60 on each side, from 1000 to 1120.
    RectTransform::Of(backdrop).Fill(-60, 0, -60, 0);
    Picture(backdrop, "Sprites/UI/Panels/centre_backdrop");
    Node& wordNode = Child(root, "Word", {0, 4}, {1000, 150});
    Text& word = wordNode.AddComponent<Text>("", 96);
    word.bold = true;
    word.color = Color::White();
    word.wrap = false;
    word.outline = true;
    word.outlineColor = Color{0.1f, 0.06f, 0.02f, 0.85f};
    word.outlineWidth = 3;
    word.raycastTarget = false;
    auto& writer = wordNode.AddComponent<engine::TypewriterText>();
    // A word of five characters takes a quarter of a second to write.
    writer.charactersPerSecond = 20;
    // The word's width follows the screen in other languages than Japanese (set when created).
    auto& ui = root.AddComponent<CenterWordUi>(services, std::move(sparkle));
    ui.centerWord = &word;
    ui.typewriterText = &writer;
    ui.effectParent = &effectParent;
    root.SetActive(false);
    return ui;
}

}  // namespace koikoi::GameSceneLayout
