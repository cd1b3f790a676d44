/*
 * Checks when a text is rendered anew, by its render counter and by pixels on the surface, and how
 * its measured size reacts to a width limit, to text without spaces and to colour tags.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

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
    int lit = 0;
    // The text is red by now, so only the red channel is tested. Indexing by the surface width
    // relies on rows of 32-bit pixels without padding.
    const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
    for (int y = 320; y < 400; ++y)
        for (int x = 560; x < 720; ++x) lit += (px[y * ui.surface->w + x] & 0x00ff0000) != 0;
    SDL_UnlockSurface(ui.surface);
    EXPECT_GT(lit, 50);
}

TEST(UiText, PreferredSizeAndWrapping) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "text", {0, 0}, {200, 100});
    auto& text = n.AddComponent<Text>("one two three four five six", 30);
    // The single line must be wider than 200, or the height comparison below would have nothing to
    // wrap.
    const float w = text.PreferredWidth();
    EXPECT_GT(w, 200);
    EXPECT_GT(text.PreferredHeightFor(200), text.PreferredHeight() * 1.5f);
    text.SetText("こいこいこいこいこいこいこいこい");  // no spaces: breaks between characters
    EXPECT_GT(text.PreferredHeightFor(200), text.PreferredHeight() * 1.5f);
    // Tags are not characters: only a and b count.
    text.SetText("<color=#ff0000>ab</color>");
    Text plain("ab", 30);
    EXPECT_EQ(text.CharacterCount(), 2);
}

}  // namespace
}  // namespace koikoi::engine
