/*
 * Checks text through real UI frames: when a Text renders its glyphs again, what happens once more
 * fonts are requested than the library keeps open, and how preferred sizes react to wrapping and
 * markup. Each test builds its own fixture. RenderCount() is a running total, so the order of
 * changes and Render() calls decides the expected numbers.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

namespace koikoi::engine {
namespace {

using test::UiFixture;

TEST(UiText, JapaneseRendersAndIsCachedUntilItChanges) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "text", {0, 0}, {600, 100});
    auto& text = n.AddComponent<Text>("花札こいこい Koi-Koi", 40);
    ui.Frame();
    ui.Render();
    ASSERT_EQ(text.RenderCount(), 1);
    text.color = {1, 0, 0, 0.5f};  // colour costs nothing
    ui.Render();
    EXPECT_EQ(text.RenderCount(), 1);
    text.SetText("勝負");
    ui.Render();
    EXPECT_EQ(text.RenderCount(), 2);
    text.maxVisibleCharacters = 1;  // a reveal draws part of the same textures
    ui.Render();
    EXPECT_EQ(text.RenderCount(), 2);
    text.maxVisibleCharacters = -1;

    // Something was drawn near the centre of the screen.
    SDL_LockSurface(ui.surface);
    // Counts the lit pixels in a 160 by 80 window centred on (640, 360). Indexing by y * w + x
    // relies on 32-bit pixels and rows without padding.
    int lit = 0;
    const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
    for (int y = 320; y < 400; ++y)
        for (int x = 560; x < 720; ++x) lit += (px[y * ui.surface->w + x] & 0x00ff0000) != 0;
    SDL_UnlockSurface(ui.surface);
    EXPECT_GT(lit, 50);
}

TEST(UiText, FontsBeyondTheOpenLimitAreClosedAndReopenedAlike) {
    UiFixture ui;
    FontLibrary& fonts = FontLibrary::Get();
    TTF_Font* first = fonts.Font(FontStyle::Regular, 17);
    ASSERT_TRUE(first);
    // The numbers are kept because the loop below can close this font, after which the pointer
    // must not be used.
    const int height = TTF_FontHeight(first), advance = static_cast<int>(MeasureUtf8(first, "花札 koi"));
    // Twice kMaxOpen different sizes, so the limit is passed whatever its value is.
    for (int px = 100; px < 100 + static_cast<int>(FontLibrary::kMaxOpen) * 2; ++px)
        ASSERT_TRUE(fonts.Font(FontStyle::Bold, px, px % 3));
    EXPECT_LE(fonts.OpenCount(), FontLibrary::kMaxOpen);
    TTF_Font* again = fonts.Font(FontStyle::Regular, 17);
    ASSERT_TRUE(again);
    EXPECT_EQ(TTF_FontHeight(again), height);
    EXPECT_EQ(static_cast<int>(MeasureUtf8(again, "花札 koi")), advance);
    // A text laid out meanwhile in many sizes still renders.
    Node& n = ui.Add(*ui.canvasNode, "text", {0, 0}, {600, 100});
    auto& text = n.AddComponent<Text>("勝負 <b>Koi</b>", 40);
    ui.Frame();
    ui.Render();
    EXPECT_EQ(text.RenderCount(), 1);
    EXPECT_GT(text.PreferredWidth(), 0);
}

TEST(UiText, PreferredSizeAndWrapping) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "text", {0, 0}, {200, 100});
    auto& text = n.AddComponent<Text>("one two three four five six", 30);
    const float w = text.PreferredWidth();
    EXPECT_GT(w, 200);
    // A factor of 1.5 lies between one line and two, so this holds only if the text wrapped at
    // 200.
    EXPECT_GT(text.PreferredHeightFor(200), text.PreferredHeight() * 1.5f);
    text.SetText("こいこいこいこいこいこいこいこい");  // no spaces: breaks between characters
    EXPECT_GT(text.PreferredHeightFor(200), text.PreferredHeight() * 1.5f);
    text.SetText("<color=#ff0000>ab</color>");
    Text plain("ab", 30);
    // Only a and b count; the tags around them do not.
    EXPECT_EQ(text.CharacterCount(), 2);
}

}  // namespace
}  // namespace koikoi::engine
