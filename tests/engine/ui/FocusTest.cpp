#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace koikoi::engine {
namespace {

// A screen of buttons in two rows (canvas centre at 0,0, y up), clicks counted by name.
//
//     A   B   C        (y +100)
//     D       E        (y -100)
class FocusTest : public ::testing::Test, public test::UiFixture {
protected:
    Button& AddButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size = {160, 80}) {
        Node& n = Add(parent, name.c_str(), pos, size);
        n.AddComponent<Image>();
        Button& b = n.AddComponent<Button>();
        b.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Screen() {
        AddButton(*canvasNode, "A", {-300, 100});
        AddButton(*canvasNode, "B", {0, 100});
        AddButton(*canvasNode, "C", {300, 100});
        AddButton(*canvasNode, "D", {-300, -100});
        AddButton(*canvasNode, "E", {300, -100});
        Frame();
    }
    void Key(Input::KeyCode key, bool shift = false) {
        Input& in = rt.GetInput();
        in.BeginFrame();
        if (shift) in.FeedKey(SDLK_LSHIFT, true);
        in.FeedKey(key, true);
        Frame();
        keySeen = in.KeyDown(key);  // what a reader after the focus saw of the press
        in.BeginFrame();
        in.FeedKey(key, false);
        if (shift) in.FeedKey(SDLK_LSHIFT, false);
        Frame();
    }
    void Pad(int button) {
        Input& in = rt.GetInput();
        in.BeginFrame();
        in.FeedPadButton(button, true);
        Frame();
        in.BeginFrame();
        in.FeedPadButton(button, false);
        Frame();
    }
    std::string Focused() {
        const FocusTarget t = Focus::Focused(rt);
        return t.owner ? t.owner->GetNode().Name() : "";
    }

    std::vector<std::string> clicks;
    bool keySeen = false;
};

TEST_F(FocusTest, ArrowsAndTheDpadGoToTheNearestControlThatWayAndEnterOrAUsesIt) {
    Screen();
    EXPECT_FALSE(Focus::HighlightShown(rt)) << "no highlight before a key or a pad is used";
    Key(SDLK_DOWN);  // the first key shows the focus on the first control and moves it
    EXPECT_TRUE(Focus::HighlightShown(rt));
    EXPECT_EQ(Focused(), "D");
    EXPECT_FALSE(keySeen) << "a key that moved the focus is not seen by the screen too";
    struct Step {
        Input::KeyCode key;
        int pad;
        const char* to;
    };
    for (const Step& s :
         {Step{SDLK_RIGHT, -1, "E"}, Step{SDLK_UP, -1, "C"}, Step{SDLK_LEFT, -1, "B"},
          Step{0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "A"}, Step{0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "B"},
          // Down from B: D and E are as near; D comes first in reading order.
          Step{SDLK_DOWN, -1, "D"}}) {
        if (s.key) Key(s.key);
        if (s.pad >= 0) Pad(s.pad);
        EXPECT_EQ(Focused(), s.to) << s.to;
    }
    Key(SDLK_LEFT);  // nowhere to go: the key is left to the screen
    EXPECT_EQ(Focused(), "D");
    EXPECT_TRUE(keySeen);

    Key(SDLK_RETURN);
    EXPECT_FALSE(keySeen) << "Enter used by the focus";
    Pad(SDL_CONTROLLER_BUTTON_A);
    Key(SDLK_SPACE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"D", "D", "D"}));

    // The mouse hides the highlight; the focus stays where it was.
    rt.GetInput().BeginFrame();
    rt.GetInput().FeedMouseMotion({10, 10});
    Frame();
    EXPECT_FALSE(Focus::HighlightShown(rt));
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusTest, TabGoesRoundInReadingOrderAndShiftTabBack) {
    Screen();
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        Key(SDLK_TAB);
        order.push_back(Focused());
    }
    // The first Tab shows the focus on A (the first of the equal largest) and steps on.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D", "E", "A", "B"}));
    Key(SDLK_TAB, true);
    Key(SDLK_TAB, true);
    EXPECT_EQ(Focused(), "E");
}

TEST_F(FocusTest, ADialogTakesTheFocusAndGivesItBackAndCoveredControlsAreOutOfReach) {
    Screen();
    Key(SDLK_RIGHT);
    Key(SDLK_RIGHT);
    ASSERT_EQ(Focused(), "C");

    Node& dialogNode = rt.CreateNode("dialog");
    dialogNode.AddComponent<Canvas>(10);
    Node& shade = Add(dialogNode, "Shade", {0, 0}, {4000, 4000});
    shade.AddComponent<Image>();  // takes the pointer from all below
    AddButton(dialogNode, "Cancel", {-120, 0}, {160, 80});
    AddButton(dialogNode, "Ok", {120, 0}, {200, 80}).GetNode().AddComponent<FocusDefault>();
    Key(SDLK_DOWN);  // nothing below: the focus only comes to the dialog's default
    EXPECT_EQ(Focused(), "Ok");
    Key(SDLK_LEFT);
    EXPECT_EQ(Focused(), "Cancel");
    std::vector<std::string> reachable;
    for (const FocusTarget& t : Focus::Targets(rt)) reachable.push_back(t.owner->GetNode().Name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"Cancel", "Ok"}));

    dialogNode.SetActive(false);
    Frame();
    Key(SDLK_LEFT);
    EXPECT_EQ(Focused(), "B") << "back on C when the dialog closed, then one to the left";

    // Opened again (a pause menu), it starts on its main action, not where it was left.
    dialogNode.SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Ok");
    dialogNode.SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusTest, ClaimedKeysStayTheScreensAndASliderTakesLeftAndRight) {
    Screen();
    Focus::ClaimKeys(rt, {SDLK_LEFT, SDLK_RIGHT});
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(keySeen) << "a claimed key does not move the focus";
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "B") << "the d-pad still does";
    Frame();
    Frame();  // a claim lasts the frame it is made in and the next
    Key(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "C");

    Node& n = Add(*canvasNode, "Volume", {0, -300}, {400, 40});
    n.AddComponent<Image>();
    Slider& slider = n.AddComponent<Slider>();
    slider.SetRange(0, 1);
    slider.SetValue(0.5f);
    Frame();
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    ASSERT_EQ(Focused(), "Volume");
    Key(SDLK_RIGHT);
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);
    EXPECT_EQ(Focused(), "Volume");
    Key(SDLK_RETURN);  // a slider is set with the arrows; Enter does not jump it
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);
}

TEST_F(FocusTest, ABackdropTakesTheFocusOnlyWhenNothingElseCan) {
    Node& tapAnywhere = Add(*canvasNode, "Backdrop", {0, 0}, {1280, 720});
    tapAnywhere.AddComponent<Image>();
    Button& backdrop = tapAnywhere.AddComponent<Button>();
    backdrop.AddListener([this] { clicks.push_back("Backdrop"); });
    Frame();
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Backdrop"}));
    EXPECT_FALSE(Focus::HighlightShown(rt)) << "a backdrop is not framed";

    AddButton(tapAnywhere, "Next", {0, -200});
    Frame();
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Backdrop", "Next"}));
    EXPECT_TRUE(Focus::HighlightShown(rt));
}

// A screen whose largest control is an advertisement starts on its own action, yet the keys still
// reach the advertisement.
TEST_F(FocusTest, AControlMarkedNeverDefaultDoesNotTakeTheFocusOnItsOwn) {
    AddButton(*canvasNode, "Advert", {0, -250}, {600, 90}).GetNode().AddComponent<FocusNeverDefault>();
    AddButton(*canvasNode, "Continue", {0, 100});
    Frame();
    Key(SDLK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Continue"}));
    Key(SDLK_DOWN);
    EXPECT_EQ(Focused(), "Advert");
}

// A table's cards as a focus source: two items below the buttons, one of which it asks for once.
class Cards : public FocusSource {
public:
    void CollectFocus(std::vector<FocusItem>& items) override {
        if (!listed) return;
        items.push_back({{300, 500, 100, 150}, 0});
        items.push_back({{700, 500, 100, 150}, 1});
    }
    void Activate(int id) override { used.push_back(id); }
    int TakeFocusRequest() override { return std::exchange(request, -1); }

    bool listed = true;
    int request = -1;
    std::vector<int> used;
};

// A card asked for while a dialog covers it (an advertisement over a resumed table) takes the focus
// once the dialog closes, so that A plays a card; a request its source withdraws meanwhile lapses.
TEST_F(FocusTest, ASourcesRequestForACoveredItemWaitsUntilTheDialogOverItCloses) {
    Screen();
    Cards& cards = rt.CreateNode("cards").AddComponent<Cards>();
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(Focused(), "B");

    for (const bool withdrawn : {false, true}) {
        Node& dialogNode = rt.CreateNode("dialog");
        dialogNode.AddComponent<Canvas>(10);
        Node& shade = Add(dialogNode, "Shade", {0, 0}, {4000, 4000});
        shade.AddComponent<Image>();
        AddButton(dialogNode, "Close", {0, 0}).GetNode().AddComponent<FocusDefault>();
        Frame();
        cards.request = 1;
        Frame();
        EXPECT_EQ(Focused(), "Close") << "the card is out of reach under the dialog";
        cards.listed = !withdrawn;
        Pad(SDL_CONTROLLER_BUTTON_A);  // closes the dialog
        dialogNode.SetActive(false);
        Frame();
        cards.listed = true;
        Frame();
        if (withdrawn) {
            EXPECT_EQ(Focused(), "B") << "back where it was before the dialog";
        } else {
            EXPECT_EQ(Focus::Focused(rt).owner, &cards);
            Pad(SDL_CONTROLLER_BUTTON_A);
            EXPECT_EQ(cards.used, std::vector<int>{1});
            Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);  // from the right-hand card: B is as near as E, and first
            ASSERT_EQ(Focused(), "B");
        }
        dialogNode.Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace koikoi::engine
