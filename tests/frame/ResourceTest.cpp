/*
 * Exercises asset loading through the static ResourceManager and the memory the wipe holds.
 * Sprites, textures and clips are loaded by path, kept in a shared cache and handed out as shared
 * pointers, so an asset can outlive its cache entry while a caller holds it. The tests read that
 * cache directly to see what was loaded, dropped or kept. Others cover the halving of large
 * pictures, the buffers of WipeMask, the placeholder for missing music and nine-slice borders.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "FrameFixture.h"
#include "core/Log.h"
#include "engine/Runtime.h"
#include "frame/PixelMaps.h"
#include "frame/ResourceManager.h"
#include "frame/WipeMask.h"

namespace koikoi {
namespace {

class ResourceTest : public ::testing::Test, public test::FrameFixture {
protected:
    // The true asks the frame fixture for a software renderer, so that textures can be made. The
    // driver hint has to come before Open: SDL chooses its audio driver when audio starts, and a
    // later hint would leave the tests depending on a real sound device.
    ResourceTest() : FrameFixture(true) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        rt.Audio().Open();
    }
};

TEST_F(ResourceTest, LoadsAreCachedPerKindAndASheetIsSplitOnce) {
    const std::string sheet = "Sprites/Hanga/Rank1/Thumbnail/";
    auto a = ResourceManager::LoadSprite(sheet, "hanga01_01_tmb");
    auto b = ResourceManager::LoadSprite(sheet, "hanga01_02_tmb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->texture, b->texture);
    // Two sprites cut from one sheet cost one load. The exact count also relies on the cache being
    // empty when the test begins.
    EXPECT_EQ(ResourceManager::Cache().sheetLoads, 1);
    EXPECT_FALSE(ResourceManager::LoadSprite(sheet, "no_such_print"));

    auto logo = ResourceManager::LoadSprite("Sprites/Title/title_logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(ResourceManager::LoadSprite("Sprites/Title/title_logo")->texture, logo->texture);
    EXPECT_FALSE(ResourceManager::LoadSprite("Sprites/Title/nothing"));
    EXPECT_EQ(ResourceManager::LoadTextAsset("Text/nothing"), "");
    EXPECT_FALSE(ResourceManager::LoadTextAsset("Text/string_en").empty());
    EXPECT_FALSE(ResourceManager::LoadAudioClip("Sounds/nothing"));
    EXPECT_TRUE(ResourceManager::LoadAudioClip("Sounds/pi"));

    // Clearing resets the counter along with the entries, which is why the reload below brings
    // sheetLoads to 1 and not 2.
    ResourceManager::CacheClear();
    EXPECT_EQ(ResourceManager::Cache().Count(), 0u);
    EXPECT_NE(logo->texture->Get(), nullptr) << "handed-out assets stay valid";
    ResourceManager::LoadSprite(sheet, "hanga01_01_tmb");
    EXPECT_EQ(ResourceManager::Cache().sheetLoads, 1) << "a fresh cache";
}

// What a screen used goes from the caches once nothing else holds it; what is still held stays,
// also a sheet whose sprites are held.
TEST_F(ResourceTest, ReleaseUnusedDropsOnlyWhatNothingElseHolds) {
    const std::string sheet = "Sprites/Hanga/Rank1/Thumbnail/";
    auto held = ResourceManager::LoadSprite("Sprites/Title/title_logo");
    auto cut = ResourceManager::LoadSprite(sheet, "hanga01_01_tmb");
    auto clip = ResourceManager::LoadAudioClip("Sounds/pi");
    ASSERT_TRUE(held && cut && clip);
    // The results of these three loads are discarded, so the test itself holds none of them.
    ResourceManager::LoadSprite("Sprites/Title/tatami");
    ResourceManager::LoadTexture("Sprites/Title/tatami");
    ResourceManager::LoadAudioClip("Sounds/bell");
    // A weak pointer, since a shared one would itself keep the texture in use. The picture was
    // asked for both as a sprite and as a texture, so it expires only when no cache owns it any
    // longer.
    std::weak_ptr<engine::Texture> tatami = ResourceManager::LoadTexture("Sprites/Title/tatami");

    EXPECT_GT(ResourceManager::ReleaseUnused(), 0u);
    EXPECT_TRUE(tatami.expired()) << "nothing held the mat's picture: it is freed";
    const ResourceCache& cache = ResourceManager::Cache();
    EXPECT_FALSE(cache.sprites.contains("Sprites/Title/tatami"));
    EXPECT_FALSE(cache.audioClips.contains("Sounds/bell"));
    EXPECT_TRUE(cache.sprites.contains("Sprites/Title/title_logo"));
    // The sheet is cached under its folder, and the one sprite in cut is enough to keep it there.
    EXPECT_TRUE(cache.spriteSheets.contains(sheet));
    EXPECT_TRUE(cache.audioClips.contains("Sounds/pi"));
    EXPECT_EQ(ResourceManager::LoadSprite("Sprites/Title/title_logo")->texture, held->texture);
    const int sheetLoads = cache.sheetLoads;
    EXPECT_EQ(ResourceManager::LoadSprite(sheet, "hanga01_01_tmb")->texture, cut->texture);
    EXPECT_EQ(cache.sheetLoads, sheetLoads) << "the held sheet was not loaded again";

    held.reset();
    cut.reset();
    clip.reset();
    ResourceManager::ReleaseUnused();
    EXPECT_FALSE(cache.sprites.contains("Sprites/Title/title_logo"));
    EXPECT_FALSE(cache.spriteSheets.contains(sheet));
    EXPECT_EQ(engine::Runtime::Current().Assets().CachedCount(), 0u);
}

// The wipe keeps its pictures no higher than it draws them: a large picture is halved on loading,
// each pixel the rounded mean of its 2x2 block; an odd last row or column is averaged with itself.
TEST_F(ResourceTest, PicturesAreHalvedToTheRowsTheyAreDrawnAt) {
    PixelImage image;
    image.width = 3;
    image.height = 2;
    image.argb = {0xff000000u, 0xff0000ffu, 0x80ff0000u, 0xff000000u, 0xff000003u, 0x80ff0000u};
    // A width of 3 halves to 1, so the half-transparent red third column has no part in the result
    // and alpha stays ff. Blue sums to 258, and 258 / 4 = 64.5 rounds up to 65, which is 0x41;
    // cutting off the fraction would give 0x40.
    const PixelImage half = Halve(image);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.argb[0], 0xff000041u) << "(0 + 255 + 0 + 3) / 4, rounded";

    const auto full = LoadPixelImage("Sprites/Wipe/wipe_cover");
    const auto kept = LoadPixelImage("Sprites/Wipe/wipe_cover", 720);
    ASSERT_TRUE(full && kept);
    EXPECT_EQ(full->height, 1440);
    EXPECT_EQ(kept->height, 720);
    EXPECT_EQ(kept->width, full->width / 2);
    EXPECT_EQ(LoadPixelImage("Sprites/Wipe/mask_fan", 720)->height, 720) << "already low enough";
}

// Between wipes only the decoded pictures stay: the screen-sized buffers and texture go when the
// mask is hidden, and the next wipe composes the same picture again.
TEST_F(ResourceTest, AHiddenWipeGivesBackItsScreenSizedBuffers) {
    engine::Scene& scene = rt.Scenes().CreateEmpty("screen");
    engine::Node& node = scene.CreateNode("wipe");
    auto& mask = node.AddComponent<WipeMask>(std::make_shared<Material>());
    mask.SetMaskSprite("Sprites/Wipe/mask_fan");
    mask.SetImageSprite("Sprites/Wipe/wipe_cover");
    rt.Tick(kDt);
    std::vector<std::uint32_t> first, again;
    ASSERT_TRUE(mask.Compose(640, 360, 0.4f, first));
    EXPECT_GE(mask.WorkingBytes(), size_t{640} * 360 * 5) << "the grey and colour planes";
    node.SetActive(false);
    EXPECT_EQ(mask.WorkingBytes(), 0u);
    // The sprites are not set again, so the second picture has to come from the decoded ones kept
    // while the node was hidden.
    node.SetActive(true);
    ASSERT_TRUE(mask.Compose(640, 360, 0.4f, again));
    EXPECT_EQ(again, first);
}

TEST_F(ResourceTest, MissingMusicFallsBackToThePlaceholderWithAWarning) {
    LogCapture log;
    auto clip = ResourceManager::LoadSoundBgm("Sounds/no_such_track");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "DummySound");
    EXPECT_EQ(clip->GetKind(), engine::AudioClip::Kind::Stream);
    EXPECT_TRUE(log.Contains("DummyAudioClip:Sounds/no_such_track"));
    EXPECT_EQ(ResourceManager::LoadSoundBgm("Sounds/n72")->Name(), "n72");
}

TEST_F(ResourceTest, UiSpritesGetTheirNineSliceBorders) {
    auto panel = ResourceManager::LoadSprite("Sprites/UI/Panels/panel_washi");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border, (engine::SpriteBorder{64, 64, 64, 64}));
    auto button = ResourceManager::LoadSprite("Sprites/UI/Buttons/button_primary_normal");
    ASSERT_TRUE(button);
    // The last side differs from the other three, so mixing it up with one of them would show
    // here; the even border of the panel could not tell.
    EXPECT_EQ(button->border, (engine::SpriteBorder{56, 56, 56, 64}));
    EXPECT_TRUE(ResourceManager::LoadSprite("Sprites/Title/title_logo")->border.IsEmpty());
}

}  // namespace
}  // namespace koikoi
