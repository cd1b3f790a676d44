/*
 * Runs audio players, clips and the asset cache against a real Runtime. The fixture opens SDL's
 * dummy device, and its tests start, pause and stop players made by one helper, with positions
 * read from a clock that a test can replace while the mixer keeps its own real time. Further tests
 * cover decoding, channel growth, the single music stream and the cache, and the last two use a
 * Runtime whose device stays closed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace koikoi::engine {
namespace {

// Players over SDL's dummy audio driver: everything plays, silently.
class AudioTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the cache starts empty and its counts can
    // be checked exactly.
    Runtime rt;

    AudioTest() {
        // The hint has to come before Open, because SDL picks its audio driver when the device is
        // initialised.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        rt.Audio().Open();
    }

    // Each call makes a node of its own, so several players can share one clip and still be
    // controlled separately.
    AudioSource& Player(std::shared_ptr<AudioClip> clip) {
        auto& source = rt.CreateNode("player").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
};

TEST_F(AudioTest, SamplesPlayPauseStopAndKeepTheirOwnClock) {
    ASSERT_TRUE(rt.Audio().IsOpen());
    // The players' clock is stepped by hand; the mixer plays on in real time, so the players loop
    // and the 0.12 s clip never ends under them however slowly this test runs.
    double now = 100;
    // The lambda captures now by reference, so adding to the variable moves the time seen by all
    // players of this runtime.
    rt.Audio().SetClock([&now] { return now; });
    auto clip = rt.Assets().LoadClip("Sounds/decision3");
    ASSERT_TRUE(clip) << rt.Assets().LastError();
    EXPECT_EQ(clip->Name(), "decision3");
    EXPECT_GT(clip->Length(), 0.05);
    EXPECT_EQ(rt.Assets().LoadClip("Sounds/decision3"), clip) << "cached";

    AudioSource& a = Player(clip);
    AudioSource& b = Player(clip);
    a.SetLoop(true);
    b.SetLoop(true);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.Time(), 0);
    a.Play();
    now += 0.001;
    b.Play();
    EXPECT_TRUE(a.IsPlaying() && b.IsPlaying());
    EXPECT_LT(a.StartedAt(), b.StartedAt()) << "players can be ordered by how long they have played";
    now += 0.02;
    // The first player started 0.001 s before the second, and both then ran 0.02 s: 0.021 against
    // 0.02.
    EXPECT_NEAR(a.Time(), 0.021, 1e-9);
    EXPECT_NEAR(b.Time(), 0.02, 1e-9);

    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsPaused());
    now += 10;
    EXPECT_NEAR(a.Time(), 0.021, 1e-9) << "the clock stands still while paused";
    a.UnPause();
    EXPECT_TRUE(a.IsPlaying());
    now += 0.03;
    EXPECT_NEAR(a.Time(), 0.051, 1e-9) << "the pause is not counted";
    // One whole clip length on top of 0.051 wraps round to 0.051 again.
    now += clip->Length();
    EXPECT_NEAR(a.Time(), 0.051, 1e-9) << "a loop starts over";
    a.Play();
    EXPECT_EQ(a.Time(), 0) << "Play restarts";
    a.SetVolume(7);
    // A volume above the range is clamped, here 7 to 1.
    EXPECT_EQ(a.Volume(), 1);
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.Time(), 0);
    EXPECT_TRUE(b.IsPlaying());
    b.SetEnabled(false);
    EXPECT_FALSE(b.IsPlaying()) << "disabling stops";
    b.Play();
    EXPECT_FALSE(b.IsPlaying()) << "a disabled player does not start";

    // Without a loop the position stops at the end, and the player stops when the mixer ends the
    // clip (waited for with a generous bound: the mixer runs in real time).
    AudioSource& once = Player(clip);
    once.Play();
    now += 10;
    const double t = once.Time();
    // Two answers are right, because the mixer runs by itself: the position held at the clip's
    // length while the player still counts as playing, or 0 if the mixer has already ended it.
    EXPECT_TRUE(t == clip->Length() || (t == 0 && !once.IsPlaying())) << t;
    // At most 1000 waits of 10 ms, about 10 s, for a clip of 0.12 s.
    for (int i = 0; i < 1000 && once.IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(once.IsPlaying()) << "the clip ended";
    EXPECT_EQ(once.Time(), 0);
}

TEST_F(AudioTest, DecodedSamplesHoldTheMixersSamplesAndNoMore) {
    ASSERT_TRUE(rt.Audio().IsOpen());
    // Clips at two sample rates, converted to the device's format.
    for (const char* name : {"Sounds/decision3", "Sounds/FHS1_026_Koikoi"}) {
        const auto file = Resources::Resolve(name, {".ogg", ".wav"});
        ASSERT_TRUE(file) << name;
        const DecodedSample sample = AudioClip::DecodeSample(*file);
        ASSERT_TRUE(sample.chunk) << sample.error;
        Mix_Chunk* reference = Mix_LoadWAV(file->string().c_str());
        ASSERT_TRUE(reference) << Mix_GetError();
        // The lengths must match before the bytes are compared, otherwise memcmp could read past
        // the shorter buffer.
        ASSERT_EQ(sample.chunk->alen, reference->alen) << name;
        EXPECT_EQ(std::memcmp(sample.chunk->abuf, reference->abuf, reference->alen), 0) << name;
#if defined(__GLIBC__)
        // The allocator may round a block up, so up to 4096 spare bytes pass; a decode buffer left
        // far too large would not.
        EXPECT_LT(malloc_usable_size(sample.chunk->abuf), sample.chunk->alen + 4096u) << name;
#endif
        Mix_FreeChunk(reference);
    }
}

TEST_F(AudioTest, ManyPlayersGrowTheChannels) {
    auto clip = rt.Assets().LoadClip("Sounds/shu6");
    ASSERT_TRUE(clip);
    std::vector<AudioSource*> players;
    // SDL_mixer starts with 8 channels, so 40 players sounding together force it to allocate more.
    // Looping keeps the early ones playing while the later ones start.
    for (int i = 0; i < 40; ++i) {
        players.push_back(&Player(clip));
        players.back()->SetLoop(true);
        players.back()->Play();
    }
    EXPECT_GE(rt.Audio().MixingChannels(), 40);
    for (AudioSource* p : players) EXPECT_TRUE(p->IsPlaying());
    // Destroying one player in mid-play and running a frame must leave its neighbour's channel
    // alone.
    players[3]->GetNode().Destroy();
    rt.Tick(0.016);
    EXPECT_TRUE(players[4]->IsPlaying());
}

TEST_F(AudioTest, OneStreamAtATime) {
    auto title = rt.Assets().LoadMusic("Sounds/SolvaneMaterial_Sakuya3_loop");
    auto game = rt.Assets().LoadMusic("Sounds/n72");
    ASSERT_TRUE(title && game) << rt.Assets().LastError();
    EXPECT_EQ(title->GetKind(), AudioClip::Kind::Stream);
    AudioSource& a = Player(title);
    AudioSource& b = Player(game);
    a.SetLoop(true);
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    // SDL_mixer has a single music stream, so starting the second player takes it from the first,
    // even though that one loops.
    b.Play();
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());
    b.Pause();
    EXPECT_TRUE(b.IsPaused());
    b.UnPause();
    b.Stop();
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(AudioTest, ReleaseUnusedKeepsWhatIsInUse) {
    auto used = rt.Assets().LoadClip("Sounds/tan1");
    // The returned clip is dropped at once, so only the cache still holds it, while the variable
    // used keeps the first clip alive.
    rt.Assets().LoadClip("Sounds/tan2");
    rt.Assets().LoadText("Text/string_en");
    ASSERT_EQ(rt.Assets().CachedCount(), 3u);
    EXPECT_EQ(rt.Assets().ReleaseUnused(), 1u);  // tan2; texts are not shared objects and stay
    // This is answered from the cache with the same object, so the count stays at 2: the clip and
    // the text.
    EXPECT_EQ(rt.Assets().LoadClip("Sounds/tan1"), used);
    EXPECT_EQ(rt.Assets().CachedCount(), 2u);
}

TEST(AudioWithoutDevice, EverythingIsSilentAndNothingFails) {
    Runtime rt;  // device never opened
    EXPECT_FALSE(rt.Assets().LoadClip("Sounds/decision3"));
    EXPECT_NE(rt.Assets().LastError().find("no audio device"), std::string::npos);
    // This player has no clip and no device, yet every call must return quietly and the position
    // must stay 0.
    auto& source = rt.CreateNode("p").AddComponent<AudioSource>();
    source.Play();
    source.Pause();
    source.UnPause();
    source.SetVolume(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
    rt.Tick(0.016);
}

TEST(AssetCache, TextsSpritesAndMisses) {
    Runtime rt;
    auto text = rt.Assets().LoadText("Text/string_en");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
    EXPECT_EQ(rt.Assets().CachedCount(), 1u);
    // A miss gives an empty result, and LastError names the asset that was asked for.
    EXPECT_FALSE(rt.Assets().LoadText("Text/no_such_file"));
    EXPECT_NE(rt.Assets().LastError().find("no text Text/no_such_file"), std::string::npos);
    EXPECT_FALSE(rt.Assets().LoadSprite("Sprites/NoSuchSheet/sprite"));
    EXPECT_FALSE(rt.Assets().LoadTexture("../etc/passwd"));
    EXPECT_EQ(rt.Assets().CachedCount(), 1u) << "failures are not cached";
    rt.Assets().CacheClear();
    EXPECT_EQ(rt.Assets().CachedCount(), 0u);
    // The cache was just emptied, so the text is loaded again; the contents are compared, not the
    // objects.
    EXPECT_EQ(*rt.Assets().LoadText("Text/string_en"), *text);
}

}  // namespace
}  // namespace koikoi::engine
