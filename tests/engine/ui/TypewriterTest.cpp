/*
 * Reveals text at a known rate in frames of 1/60 second and compares the logged events, the frame
 * count, the character rectangles and the drawn pixels with what that rate predicts. Each reveal
 * test builds a rig on a fixture, starts a reveal, then steps frames. Expected times follow from
 * 10 characters per second, or 6 frames a character, unless a speed tag changes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

// Lit pixels of the surface inside a pixel rectangle.
int LitPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    SDL_LockSurface(s);
    int lit = 0;
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    // The right and bottom edges are excluded. The mask leaves alpha out, so opaque black counts
    // as unlit.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lit += (px[y * s->w + x] & 0x00ffffff) != 0;
    SDL_UnlockSurface(s);
    return lit;
}

// Turns the writer's three events into one ordered log, such as start, 0, 1, end. The listeners
// hold this, so a rig must stay where it was built while events can fire.
struct Rig {
    explicit Rig(UiFixture& ui, Vec2 size = {800, 200}) {
        Node& n = ui.Add(*ui.canvasNode, "word", {0, 0}, size);
        text = &n.AddComponent<Text>("", 60);
        writer = &n.AddComponent<TypewriterText>();
        writer->charactersPerSecond = 10;
        writer->onRevealStarted.AddListener([this] { log.push_back("start"); });
        writer->onCharacterRevealed.AddListener([this](int i) { log.push_back(std::to_string(i)); });
        writer->onFinished.AddListener([this] { log.push_back("end"); });
        ui.Frame();
    }
    Text* text;
    TypewriterText* writer;
    std::vector<std::string> log;
};

TEST(UiTypewriter, SpeedTagSetsTheRateAndEveryCharacterHasItsEvent) {
    struct Case {
        const char* text;
        float rate;  // characters per second with charactersPerSecond = 10
        std::vector<std::string> log;
    } cases[] = {
        {"<speed=2>猪鹿蝶", 20, {"start", "0", "1", "2", "end"}},
        {"<speed=0.5>か\u3099き", 5, {"start", "0", "1", "end"}},  // ka + voicing mark is one
        {"Go on", 10, {"start", "0", "1", "3", "4", "end"}},       // the space has no event
        {"<speed=abc>光", 10, {"start", "0", "end"}},              // a broken tag: plain speed
        {"<speed=-3>光", 10, {"start", "0", "end"}},
        {"", 10, {"start", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiFixture ui;
        Rig rig(ui);
        rig.writer->ShowText(c.text);
        EXPECT_FLOAT_EQ(rig.writer->Rate(), c.rate);
        EXPECT_EQ(rig.text->maxVisibleCharacters, 0);
        int frames = 0;
        // The limit of 1000 frames makes a reveal that never ends fail the checks below instead of
        // hanging.
        while (rig.writer->IsRevealing() && frames < 1000) {
            ui.Frame();
            ++frames;
        }
        EXPECT_EQ(rig.log, c.log);
        // One character per 1/rate seconds at 60 frames per second.
        const int inked = static_cast<int>(c.log.size()) - 2;
        EXPECT_NEAR(frames, inked * 60 / c.rate, 1.5);
        EXPECT_EQ(rig.text->maxVisibleCharacters, -1);
    }
}

TEST(UiTypewriter, NextCharacterWalksTheLayoutAndSkipFinishes) {
    UiFixture ui;
    Rig rig(ui, {200, 300});  // narrow: the text wraps
    std::vector<Rect> quads;
    rig.writer->onCharacterRevealed.AddListener([&](int) {
        int index;
        Rect r;
        // During the event for character i the writer already points at i + 1, so quads[0] is
        // character 1 and quads[2] is character 3.
        if (rig.writer->NextCharacter(index, r)) quads.push_back(r);
    });
    rig.writer->ShowText("こいこいこい");
    int first = -1;
    Rect r0;
    ASSERT_TRUE(rig.writer->NextCharacter(first, r0));
    EXPECT_EQ(first, 0);
    EXPECT_GT(r0.width, 30);  // a 60-unit kana
    EXPECT_GT(r0.height, 50);
    // 20 frames at 10 per second are 3.3 characters, clear of the borders at 18 and 24 frames.
    for (int i = 0; i < 20; ++i) ui.Frame();  // three characters
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].y, r0.y, 0.01f);  // same line, one character on
    EXPECT_NEAR(quads[0].x - r0.x, r0.width, 0.5f);
    EXPECT_LT(quads[2].y, quads[0].y - 40);  // the fourth character starts line two
    EXPECT_NEAR(quads[2].x, r0.x, 0.5f);

    rig.log.clear();
    rig.writer->Skip();
    // Characters 0 to 2 were already out. Skipping reports just the last index, 5, not 3 and 4.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"5", "end"}));
    EXPECT_FALSE(rig.writer->IsRevealing());
    int index;
    Rect r;
    EXPECT_FALSE(rig.writer->NextCharacter(index, r));
}

TEST(UiTypewriter, RevealDrawsPartOfTheCachedText) {
    UiFixture ui;
    Rig rig(ui);
    rig.text->SetText("Koi-Koi 花札");
    ui.Render();
    const int all = LitPixels(ui.surface, 240, 260, 1040, 460);
    rig.writer->StartReveal();
    // The first character is due after 6 frames and the second after 12, so 7 shows exactly one.
    for (int i = 0; i < 7; ++i) ui.Frame();  // one character at 10 per second
    // The full text drawn before is wiped, or its pixels could enter the second count.
    SDL_FillRect(ui.surface, nullptr, 0);
    ui.Render();
    const int one = LitPixels(ui.surface, 240, 260, 1040, 460);
    EXPECT_GT(one, 0);
    EXPECT_LT(one, all / 4);
    EXPECT_EQ(rig.text->RenderCount(), 1);
}

TEST(UiText, CharacterSpacingTightensTheText) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "t", {0, 0}, {800, 100});
    auto& text = n.AddComponent<Text>("こいこい", 60);
    const float normal = text.PreferredWidth();
    text.characterSpacing = -20;  // a fifth of the size closer after every character
    // The step is 60 * 20 / 100 = 12 units. Four characters have three gaps, so the width shrinks
    // by 36; the spacing after the last one does not count.
    EXPECT_NEAR(text.PreferredWidth(), normal - 3 * 12, 1.0f);
    Rect a, b;
    ASSERT_TRUE(text.CharacterRect(0, a));
    ASSERT_TRUE(text.CharacterRect(1, b));
    EXPECT_NEAR(b.x - a.x, a.width - 12, 0.6f);
}

}  // namespace
}  // namespace koikoi::engine
