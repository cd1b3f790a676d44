/*
 * Builds a showcase scene from one registered function: a card table in the world, a blur over it,
 * and two canvases of widgets on top. Build creates the blur before the panels, because the widget
 * and text builders both take its BlurCycle and tie a slider and a label to it. The other builders
 * need nothing from each other and fill one area of the screen apiece. Listeners and tween
 * closures capture Refs and test them before use. The orders 5, 10 and 100 keep the blur under the
 * panels and the panels under the particle overlay.
 */
#include <SDL.h>  // Camera keeps SDL vertices by value

#include <array>
#include <string>

#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/gallery/EasePlot.h"
#include "engine/gallery/Gallery.h"
#include "engine/gallery/GalleryKit.h"
#include "engine/gallery/GalleryParts.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/BackgroundBlur.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/ValueObserver.h"

namespace koikoi::engine {

namespace {

using namespace gallery;

constexpr Color kGold = Color::FromBytes(255, 214, 102);
constexpr Color kCream = Color::FromBytes(250, 244, 228);
constexpr Color kPanel{0.05f, 0.07f, 0.16f, 0.82f};
constexpr float kPanelHeight = 456;
constexpr float kStripHeight = 196;

// Picks one of two literals by a flag fixed when the scene is built, so texts already made do not
// follow a later change of language. The result is one of the two arguments and lives as long as
// they do.
struct Words {
    bool ja;
    const char* operator()(const char* en, const char* jp) const { return ja ? jp : en; }
};

// --- the table: felt, cards turning over, sparkles, the blur over it all ---

Sprite CardSprite(Runtime& rt, const std::string& name) {
    // A missing image gives a plain red card instead of a failed scene. Its 66 x 108 pixels have
    // nearly the same proportions as the 0.033 x 0.0541 quads it is drawn on.
    if (auto s = rt.Assets().LoadSprite("Cards/" + name)) return *s;
    std::string error;
    return Sprite::Whole(Texture::Solid(rt.GetGraphics(), 66, 108, Color::FromBytes(180, 40, 40), error),
                         name);
}

void BuildTable(Scene& scene) {
    Runtime& rt = scene.GetRuntime();
    rt.SetClearColor(Color::FromBytes(20, 58, 40));
    Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetTag("MainCamera");
    // Looking down at the table, tilted a little so that the perspective shows.
    // The cards (at z = 0) come out below the middle of the screen, under the texts.
    cameraNode.SetPosition({0, 0.62f, -0.026f});
    // The view direction is (0, -0.62, 0.065), about 6 degrees off straight down. The y axis would
    // be almost parallel to it and a poor up vector, so z serves as up.
    cameraNode.SetRotation(Quat::LookRotation(Vec3{0, 0, 0.039f} - cameraNode.Position(), {0, 0, 1}));
    cameraNode.AddComponent<Camera>().SetFieldOfView(30);

    Node& felt = scene.CreateNode("Felt");
    auto& feltQuad = felt.AddComponent<QuadRenderer>(Vec2{0.9f, 0.5f});
    if (auto s = rt.Assets().LoadSprite("Sprites/Table/table_felt")) feltQuad.SetFront(*s);
    feltQuad.SetSubdivision(4, 4);
    felt.SetPosition({0, -0.01f, -0.02f});  // well below the cards, so it is drawn first

    // Loaded once and shared by the three cards; only the fronts differ.
    const Sprite back = CardSprite(rt, "Back");
    const std::array<const char*, 3> faces{"Mar1", "Aug1", "Nov1"};
    TweenManager& tweens = rt.Tweens();
    // The cards sit at x = -0.045, 0 and 0.045, which leaves gaps of 0.012 between them. The wait
    // before the first turn is taken off the last interval again, so each loop lasts 0.8 + 0.9 +
    // 0.8 + 0.9 = 3.4 s and the cards keep their stagger for ever. Card 2 waits 0.5 s at the start
    // and 0.4 s at the end; with a fifth card the last interval would be negative.
    for (int i = 0; i < 3; ++i) {
        Node& card = scene.CreateNode(std::string("Card ") + faces[static_cast<size_t>(i)]);
        card.SetPosition({-0.045f + 0.045f * static_cast<float>(i), 0.001f, 0});
        auto& quad = card.AddComponent<QuadRenderer>(Vec2{0.033f, 0.0541f});
        quad.SetFront(CardSprite(rt, faces[static_cast<size_t>(i)]));
        quad.SetBack(back);
        quad.SetSubdivision(6, 8);
        // Over and back about the long axis, one after the other.
        tweens.NewSequence()
            .AppendInterval(0.25f * static_cast<float>(i))
            .Append(tweens.LocalRotate(card, {0, 0, kPi}, 0.8f, RotateMode::FastBeyond360)
                        .SetEase(Ease::InOutSine))
            .AppendInterval(0.9f)
            .Append(
                tweens.LocalRotate(card, {0, 0, 0}, 0.8f, RotateMode::FastBeyond360).SetEase(Ease::InOutSine))
            .AppendInterval(0.9f - 0.25f * static_cast<float>(i))
            .SetLoops(-1);
    }

    Node& sparkNode = scene.CreateNode("Sparkles");
    // Slightly above the cards, which lie at y = 0.001.
    sparkNode.SetPosition({0, 0.004f, 0});
    auto& sparks = sparkNode.AddComponent<ParticleSystem>();
    ParticleSettings& s = sparks.Settings();
    s.looping = true;
    s.duration = 1;
    // At 14 a second and at most 1.2 s of life, about 17 particles are alive at once, well under
    // the cap of 40.
    s.rateOverTime = 14;
    s.maxParticles = 40;
    s.radius = 0.07f;
    s.flat = true;
    s.planeNormal = {0, 1, 0};
    s.direction = {0, 0, 1};
    s.startSpeed = {0.002f, 0.01f};
    s.startSize = {0.006f, 0.012f};
    s.startLifetime = {0.6f, 1.2f};
    s.angularVelocity = {-2, 2};
    s.startColor = Color::FromBytes(255, 236, 170);
    // Alpha starts and ends at 0, so sparkles neither pop in nor vanish abruptly: one that lives 1
    // s is fully visible after 0.2 s.
    s.colorOverLifetime = {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {{0, 0.4f}, {0.3f, 1.0f}, {1, 0.6f}};
    if (auto sprite = rt.Assets().LoadSprite("Sprites/Effects/sparkle")) sparks.sprite = *sprite;
    sparks.additive = true;
    sparks.Play();
}

// --- left panel: buttons, icons, slider, switches, fills ---

void BuildWidgets(Node& canvas, const Words& w, BlurCycle& blurCycle) {
    Runtime& rt = canvas.GetRuntime();
    Node& panel = Box(canvas, "Widgets", {12, -64}, {300, kPanelHeight}, {0, 1});
    Panel(panel, "Sprites/UI/Panels/panel_indigo", kPanel);
    // Turns panel coordinates, counted from the top left with y downwards, into offsets from the
    // panel's centre with y upwards. at(150, 228) is (0, 0) and at(80, 66) is (-70, 162). The 150
    // is half the panel's width and must change with it.
    const auto at = [](float x, float y) { return Vec2{x - 150, kPanelHeight / 2 - y}; };
    Label(panel, w("Buttons", "ボタン"), at(150, 22), {276, 24}, 17, TextAlign::MiddleLeft, kGold).bold =
        true;

    Text& count = Label(panel, w("pressed 0 times", "押した回数 0"), at(220, 132), {130, 24}, 15,
                        TextAlign::MiddleCenter, kCream);
    // The press listener is copied into six buttons. The shared pointer makes them count together;
    // a plain int captured by value would give each button its own total.
    auto presses = std::make_shared<int>(0);
    Ref<Text> countRef = &count;
    const bool ja = w.ja;
    const auto press = [presses, countRef, ja] {
        ++*presses;
        if (countRef) countRef->SetText(Format(ja ? "押した回数 {0}" : "pressed {0} times", *presses));
    };
    LabelButton(panel, "Sprites/UI/Buttons/button_primary", w("OK", "決定"), at(80, 66), {130, 64})
        .AddListener(press);
    LabelButton(panel, "Sprites/UI/Buttons/button_secondary", w("Back", "戻る"), at(220, 66), {130, 64})
        .AddListener(press);
    // Gets no listener, so it has no part in the count.
    LabelButton(panel, "Sprites/UI/Buttons/button_primary", w("Disabled", "無効"), at(80, 132), {130, 64})
        .SetInteractable(false);

    // These complete the file names of the round button images. The centres are 70 apart and the
    // buttons 56 wide, which leaves gaps of 14.
    const std::array<const char*, 4> icons{"menu", "settings", "help", "back"};
    for (size_t i = 0; i < icons.size(); ++i)
        IconButton(panel, std::string("Sprites/UI/Buttons/round_") + icons[i],
                   at(45 + 70 * static_cast<float>(i), 196), 56)
            .AddListener(press);

    Label(panel, w("Slider (blur)", "スライダー（ぼかし）"), at(150, 242), {276, 22}, 15,
          TextAlign::MiddleLeft, kGold);
    Slider& slider = MakeSlider(panel, at(122, 272), 210);
    Text& value = Label(panel, "0.00", at(262, 272), {60, 22}, 15, TextAlign::MiddleRight, kCream);
    Ref<Text> valueRef = &value;
    Ref<BlurCycle> cycle = &blurCycle;
    // Moving the slider marks the cycle as manual and then writes the value straight to its blur.
    // The blur pointer is tested here, inside the call, and Build sets it before this panel is
    // made.
    slider.onValueChanged.AddListener([valueRef, cycle](float v) {
        if (valueRef) valueRef->SetText(Format("{0:f2}", static_cast<double>(v)));
        if (cycle) {
            cycle->manual = true;
            if (cycle->blur) cycle->blur->amount = v;
        }
    });

    Label(panel, w("Switches", "スイッチ"), at(150, 312), {276, 22}, 15, TextAlign::MiddleLeft, kGold);
    // Switch a is turned on before the callbacks are attached, so the label has to be filled by
    // hand once with showState().
    ToggleSwitchController& a = MakeSwitch(panel, at(70, 346), 0.5f);
    ToggleSwitchController& b = MakeSwitch(panel, at(180, 346), 0.5f);
    a.GoToOnImmediately();
    Text& state = Label(panel, "", at(262, 346), {70, 22}, 14, TextAlign::MiddleCenter, kCream);
    Ref<Text> stateRef = &state;
    Ref<ToggleSwitchController> ar = &a, br = &b;
    // Reads both switches afresh, since the label shows the pair. That is why the two callbacks
    // can ignore the bool they are given.
    const auto showState = [stateRef, ar, br] {
        if (stateRef && ar && br)
            stateRef->SetText(std::string(ar->CurrToggle() ? "on" : "off") + " / " +
                              (br->CurrToggle() ? "on" : "off"));
    };
    showState();
    a.SetChangeStateCallback([showState](bool) { showState(); });
    b.SetChangeStateCallback([showState](bool) { showState(); });

    Label(panel, w("Fills", "ゲージ"), at(150, 386), {276, 22}, 15, TextAlign::MiddleLeft, kGold);
    Node& barBack = Box(panel, "fill back", at(110, 420), {180, 20});
    Panel(barBack, "Sprites/UI/Widgets/slider_track", Color::FromBytes(30, 30, 40));
    Node& bar = Box(barBack, "fill", {0, 0}, {180, 20});
    auto& barImage = bar.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/slider_fill"));
    barImage.type = Image::Type::Filled;
    Node& dial = Box(panel, "radial", at(250, 414), {56, 56});
    auto& dialImage = dial.AddComponent<Image>(UiArt(rt, "Sprites/UI/Marks/icon_score"));
    dialImage.type = Image::Type::Filled;
    dialImage.fillMethod = Image::FillMethod::Radial360;
    TweenManager& tweens = rt.Tweens();
    // The tweens below reach the images through these Refs: with the image gone, the getter gives
    // 0 and the setter does nothing.
    Ref<Image> barRef = &barImage, dialRef = &dialImage;
    tweens
        .To([barRef] { return barRef ? barRef->fillAmount : 0.0f; },
            [barRef](float v) {
                if (barRef) barRef->fillAmount = v;
            },
            1.0f, 2.0f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(&barImage);
    // Set before the tween is made, because the tween finds its starting value through the getter.
    // The dial runs evenly from 0.1 to 1 in 2.5 s, passing 0.55 halfway, then jumps back to 0.1.
    dialImage.fillAmount = 0.1f;
    tweens
        .To([dialRef] { return dialRef ? dialRef->fillAmount : 0.0f; },
            [dialRef](float v) {
                if (dialRef) dialRef->fillAmount = v;
            },
            1.0f, 2.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetLink(&dialImage);
}

// --- centre: texts in both languages, the typewriter, the blur's amount ---

void BuildTexts(Node& canvas, Node& overlay, const Words& w, BlurCycle& blurCycle) {
    Node& centre = Box(canvas, "Texts", {0, -64}, {300, 300}, {0.5f, 1});
    // Counts y down from the top of the 300-high box: at(34) is 116 above its centre.
    const auto at = [](float y) { return Vec2{0, 150 - y}; };

    // The title and the line under it bypass w, so both scripts are on screen whatever the
    // language.
    Text& title = Label(centre, "花札こいこい", at(34), {300, 60}, 42, TextAlign::MiddleCenter, kGold);
    title.bold = true;
    title.outline = true;
    title.outlineWidth = 2.5f;
    title.outlineColor = Color::FromBytes(40, 16, 8);
    Text& english =
        Label(centre, "Koi-Koi, the flower cards", at(80), {300, 34}, 22, TextAlign::MiddleCenter);
    english.shadow = true;
    english.shadowOffset = {2, -2};
    Text& rich =
        Label(centre,
              w("<color=#ff6b5e>Red ribbons</color>, <color=#7fb2ff>blue ribbons</color> and <b>five "
                "lights</b>: wrapped, centred and tinted by tags.",
                "<color=#ff6b5e>赤短</color>・<color=#7fb2ff>青短</color>・<b>五光</b>。"
                "折り返し、中央揃え、タグで色付けした日本語の文章です。"),
              at(132), {280, 62}, 15, TextAlign::MiddleCenter, kCream);
    rich.lineSpacing = 1.05f;
    rich.shadow = true;

    // Starts empty: the text comes from the writer, which the loop below feeds with its list of
    // words.
    Text& word = Label(centre, "", at(200), {300, 70}, 44, TextAlign::MiddleCenter);
    word.bold = true;
    word.outline = true;
    word.outlineColor = Color::FromBytes(120, 20, 20);
    word.characterSpacing = -10;
    auto& writer = word.GetNode().AddComponent<TypewriterText>();
    writer.charactersPerSecond = 3;
    // Placed on the overlay, not beside the word, so the sparkles are drawn above the panels. No
    // rate is set and Play is not called here; the emitter is handed to the TypewriterLoop
    // instead.
    Node& sparkNode = Box(overlay, "typewriter sparkles", {0, 0}, {10, 10}, {0, 0});
    auto& sparkles = sparkNode.AddComponent<UiParticles>();
    ParticleSettings& s = sparkles.Settings();
    s.maxParticles = 120;
    s.startSpeed = {40, 140};
    s.startSize = {10, 22};
    s.startLifetime = {0.35f, 0.7f};
    s.angularVelocity = {-4, 4};
    s.colorOverLifetime = {{0, {1, 0.95f, 0.7f, 1}}, {1, {1, 0.8f, 0.3f, 0}}};
    s.sizeOverLifetime = {{0, 1.0f}, {1, 0.3f}};
    if (auto sprite = canvas.GetRuntime().Assets().LoadSprite("Sprites/Effects/sparkle"))
        sparkles.sprite = *sprite;
    sparkles.additive = true;
    auto& loop = centre.AddComponent<TypewriterLoop>();
    loop.writer = &writer;
    loop.sparkles = &sparkles;
    loop.words = {"<speed=1>猪鹿蝶", "<speed=1.3>Moon viewing", "<speed=1>花見で一杯"};

    Text& blurLabel = Label(centre, "", at(246), {200, 24}, 15, TextAlign::MiddleCenter, kCream);
    blurLabel.shadow = true;
    // The label is left empty here and handed to the cycle, which is why this function needs
    // blurCycle.
    blurCycle.label = &blurLabel;
}

// --- right panel: a paging view with dots and arrows, a scroll view with its scrollbar ---

void BuildViews(Node& canvas, const Words& w) {
    Runtime& rt = canvas.GetRuntime();
    Node& panel = Box(canvas, "Views", {-12, -64}, {330, kPanelHeight}, {1, 1});
    Panel(panel, "Sprites/UI/Panels/panel_indigo", kPanel);
    // Same conversion as in BuildWidgets, with half of this panel's width of 330.
    const auto at = [](float x, float y) { return Vec2{x - 165, kPanelHeight / 2 - y}; };
    Label(panel, w("Paging view", "ページビュー"), at(165, 22), {306, 24}, 17, TextAlign::MiddleLeft, kGold)
        .bold = true;

    Node& pagesRoot = Box(panel, "pages", at(165, 118), {240, 150});
    pagesRoot.AddComponent<Image>().color = {1, 1, 1, 0.04f};
    pagesRoot.AddComponent<RectMask>();
    Node& content = pagesRoot.CreateChild("content");
    auto& pages = pagesRoot.AddComponent<PagingScrollView>();
    // The content is set before the first AddPage, and every page added is a child of it.
    pages.SetContent(&RectTransform::Of(content));
    const std::array<const char*, 4> marks{"松", "梅", "桜", "藤"};
    const std::array<Color, 4> tints{Color::FromBytes(214, 69, 65), Color::FromBytes(70, 110, 200),
                                     Color::FromBytes(70, 160, 90), Color::FromBytes(200, 150, 50)};
    // marks and tints are read with the same index, so the two arrays must stay equally long.
    for (size_t i = 0; i < marks.size(); ++i) {
        Node& page = content.CreateChild("page");
        RectTransform::Of(page);
        Node& card = Box(page, "card", {0, 0}, {200, 130});
        Panel(card, "Sprites/UI/Panels/panel_washi", kCream);
        Label(card, marks[i], {-40, 4}, {80, 90}, 64, TextAlign::MiddleCenter, tints[i]).bold = true;
        Label(card, Format(w.ja ? "{0} ページ目" : "page {0}", static_cast<int>(i + 1)), {40, 4}, {100, 40},
              18, TextAlign::MiddleCenter, Color::FromBytes(40, 40, 60));
        pages.AddPage(page);
    }
    // Ties the view to its dots and arrows. There must be one dot for each page, in page order,
    // hence the loop over marks again.
    auto& dots = panel.AddComponent<PageDots>();
    dots.view = &pages;
    for (size_t i = 0; i < marks.size(); ++i) {
        // The dots stand at -45, -15, 15 and 45 from the centre. The 45 is half of three 30-wide
        // steps, so another page needs a new value to keep the row centred.
        Node& dot = Box(panel, "dot", at(165 - 45 + 30 * static_cast<float>(i), 208), {20, 20});
        auto& image = dot.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/page_dot"));
        // Decoration only: the dots must not catch pointer input.
        image.raycastTarget = false;
        dots.dots.emplace_back(&image);
    }
    Button& left = IconButton(panel, "Sprites/UI/Buttons/round_arrow_left", at(22, 118), 40);
    Button& right = IconButton(panel, "Sprites/UI/Buttons/round_arrow_right", at(308, 118), 40);
    Ref<PagingScrollView> pagesRef = &pages;
    left.AddListener([pagesRef] {
        if (pagesRef) pagesRef->PreviousPage();
    });
    right.AddListener([pagesRef] {
        if (pagesRef) pagesRef->NextPage();
    });
    dots.left = &left.GetNode();
    dots.right = &right.GetNode();

    Label(panel, w("Scroll view", "スクロールビュー"), at(165, 242), {306, 24}, 17, TextAlign::MiddleLeft,
          kGold)
        .bold = true;
    // Spans x = 12 to 298 in the panel. The scrollbar takes 302 to 314 and shares the centre and
    // height, so the two line up with a gap of 4.
    Node& viewport = Box(panel, "scroll", at(155, 345), {286, 170});
    viewport.AddComponent<Image>().color = {0, 0, 0, 0.25f};
    viewport.AddComponent<RectMask>();
    Node& list = viewport.CreateChild("content");
    constexpr int kRows = 24;
    constexpr float kRowHeight = 34;
    // Hangs from the top edge and stretches with the viewport's width. 24 rows of 34 make 816,
    // against 170 visible: five rows at a time.
    RectTransform::Of(list).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kRows * kRowHeight});
    const std::array<const char*, 12> months{"松", "梅", "桜", "藤",   "菖蒲", "牡丹",
                                             "萩", "芒", "菊", "紅葉", "柳",   "桐"};
    for (int i = 0; i < kRows; ++i) {
        Node& row = list.CreateChild("row");
        // Each row is 30 high in a slot of 34, with 2 free above and below. Row 0 covers -2 to
        // -32, row 1 covers -36 to -66, and the last ends at -814, 2 short of the content's end.
        RectTransform::Of(row)
            .Anchor({0, 1}, {1, 1})
            .Pivot({0.5f, 1})
            .Size({-8, kRowHeight - 4})
            .Position({0, -2 - kRowHeight * static_cast<float>(i)});
        row.AddComponent<Image>().color = i % 2 ? Color{1, 1, 1, 0.06f} : Color{1, 1, 1, 0.12f};
        // The twelve months repeat: row 12 shows the first one again.
        Label(row,
              Format(w.ja ? "{0}　{1}月" : "{0}  month {1}", months[static_cast<size_t>(i % 12)], i % 12 + 1),
              {0, 0}, {260, 30}, 16, TextAlign::MiddleLeft, kCream);
    }
    auto& scroll = viewport.AddComponent<ScrollView>();
    scroll.SetContent(&RectTransform::Of(list));
    Node& barNode = Box(panel, "scrollbar", at(308, 345), {12, 170});
    auto& bar = barNode.AddComponent<Scrollbar>();
    Node& handle = barNode.CreateChild("handle");
    RectTransform::Of(handle).Size({0, 0});
    // White, because AutoFadeScrollbar writes {1, 1, 1, alpha} to this image and would wipe out
    // any tint.
    Image& handleImage = Panel(handle, "Sprites/UI/Panels/scrollbar_handle", Color::White());
    bar.SetHandleRect(&RectTransform::Of(handle));
    scroll.SetScrollbar(&bar);
    // Sits on the Scrollbar's own node, since its Awake looks for the bar there when none has been
    // set.
    auto& fade = barNode.AddComponent<AutoFadeScrollbar>();
    fade.SetHandle(&handleImage);
    // The first value change only clears the flag and the state stays Hide; the second one fades
    // the handle in.
    fade.IgnoreFirstFadeIn();
}

// --- bottom strip: every easing curve ---

void BuildEasings(Node& canvas, const Words& w) {
    Node& strip = canvas.CreateChild("Easings");
    RectTransform::Of(strip)
        .Anchor({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .Size({-24, kStripHeight})
        .Position({0, 10});
    Panel(strip, "Sprites/UI/Panels/panel_indigo", kPanel);
    Label(strip, w("Easing", "イージング"), {0, kStripHeight / 2 - 12}, {200, 18}, 13,
          TextAlign::MiddleCenter, kGold);
    Node& grid = strip.CreateChild("grid");
    RectTransform::Of(grid).Fill(8, 4, 8, 18);
    grid.AddComponent<GridLayout>();
    // The cast needs the Ease values to run from 0 to kEaseCount - 1 without gaps. The grid layout
    // places the cells, so none gets a position here.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        Node& cell = grid.CreateChild(std::string(EaseName(ease)));
        Node& plot = cell.CreateChild("plot");
        // Leaves 16 free at the bottom for the name, which takes 1 to 15 there.
        RectTransform::Of(plot).Fill(6, 16, 6, 4);
        plot.AddComponent<gallery::EasePlot>(ease);
        Text& name =
            Label(cell, std::string(EaseName(ease)), {0, 0}, {0, 14}, 11, TextAlign::MiddleCenter, kCream);
        // Replaces the size passed to Label with a strip along the cell's lower edge, so the name
        // follows whatever width the grid gives the cell.
        RectTransform::Of(name.GetNode())
            .Anchor({0, 0}, {1, 0})
            .Pivot({0.5f, 0})
            .Size({0, 14})
            .Position({0, 1});
    }
}

void Build(Scene& scene) {
    Runtime& rt = scene.GetRuntime();
    const Words w{rt.Language() == SystemLanguage::Japanese};
    BuildTable(scene);

    // Everything below the blur's order is blurred: the table (world layer). The canvases stay sharp.
    Node& blurNode = scene.CreateNode("Blur");
    auto& blur = blurNode.AddComponent<BackgroundBlur>();
    blur.SetOrder(5);
    auto& blurCycle = blurNode.AddComponent<BlurCycle>();
    // Set before the widgets are built, as the slider reaches the blur through the cycle.
    blurCycle.blur = &blur;

    Node& canvas = scene.CreateNode("Canvas");
    // Must stay above the blur's order of 5, or the panels would be blurred with the table.
    canvas.AddComponent<Canvas>(10);
    RectTransform::Of(canvas);
    Node& overlay = scene.CreateNode("Overlay");
    overlay.AddComponent<Canvas>(100);
    RectTransform::Of(overlay);

    Node& bar = canvas.CreateChild("Title bar");
    RectTransform::Of(bar).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-24, 48}).Position({0, -8});
    Panel(bar, "Sprites/UI/Panels/panel_indigo", kPanel);
    Text& heading = Label(bar, w("Gallery \u2014 the engine's widgets", "ギャラリー　エンジンの部品"), {0, 0},
                          {600, 40}, 24, TextAlign::MiddleLeft, kGold);
    // Heading and hint fill the same bar with margins of 20; opposite alignments keep them apart,
    // so long wording in either could make them meet.
    RectTransform::Of(heading.GetNode()).Fill(20, 0, 20, 0);
    heading.bold = true;
    Text& hint = Label(bar, w("tap anywhere: particles", "どこでもタップ：パーティクル"), {0, 0}, {400, 40},
                       15, TextAlign::MiddleRight, kCream);
    RectTransform::Of(hint.GetNode()).Fill(20, 0, 20, 0);

    BuildWidgets(canvas, w, blurCycle);
    BuildTexts(canvas, overlay, w, blurCycle);
    BuildViews(canvas, w);
    BuildEasings(canvas, w);

    // On the overlay, so bursts show over the panels. As with the typewriter's sparkles, the
    // emitter is only configured here and then handed to its driver, TapBurst.
    Node& tapNode = Box(overlay, "tap burst", {0, 0}, {10, 10}, {0, 0});
    auto& tap = tapNode.AddComponent<UiParticles>();
    ParticleSettings& s = tap.Settings();
    s.maxParticles = 160;
    s.startSpeed = {160, 420};
    s.startSize = {8, 18};
    s.startLifetime = {0.3f, 0.6f};
    s.drag = 3;
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.85f, 0.4f, 0}}};
    s.sizeOverLifetime = {{0, 1.0f}, {1, 0.2f}};
    if (auto sprite = rt.Assets().LoadSprite("Sprites/Effects/tap_particle")) tap.sprite = *sprite;
    tap.additive = true;
    tap.stretch = 0.04f;
    tapNode.AddComponent<TapBurst>().particles = &tap;
}

}  // namespace

// Only stores Build under the scene's name, so this must run before the scene is asked for by that
// name.
void RegisterGalleryScene() {
    SceneManager::Register(std::string(kGallerySceneName), Build);
}

}  // namespace koikoi::engine
