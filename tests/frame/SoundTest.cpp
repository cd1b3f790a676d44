/*
 * Checks how SoundManager turns requests for effects, voices and music into playing audio sources,
 * run over a silent driver. An effect type is mapped to a clip name, the clip is found in a bank,
 * and a player from the effects or the voice pool plays it at the volume of the option record.
 * Changed options reach players that are already playing through the Update...ForSoundOption
 * calls. Music has one player, whose volume combines the option, any fade and the duck that lowers
 * it under spoken calls. Further tests cover MusicDuck alone, background loading in SeBank and the
 * table of clip names.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

#include "FrameFixture.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "frame/SoundManager.h"

namespace koikoi {
namespace {

using SeType = SoundParam::SeType;
using Mode = SoundParam::PlaySeMode;
using Kind = SoundParam::SeKind;

// The sound manager of the resident scene over SDL's dummy audio driver: everything plays, silently.
class SoundTest : public ::testing::Test, public test::FrameFixture {
protected:
    SoundTest() { sound.Initialize(); }
    // Initialised before the constructor body runs, so the manager already exists when Initialize
    // is called on it.
    SoundManager& sound = Resident();
    // Runs while this object is still being built, so it may use what the bases provide but no
    // member of SoundTest. The order matters: the driver hint before Open, and the resident scene
    // before Instance, which is dereferenced here.
    SoundManager& Resident() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        rt.Audio().Open();
        LoadResident();
        return *SoundManager::Instance();
    }

    // Finds the players now sounding a clip, matched by clip name and not by effect type. A kind
    // other than Voice reads the effects pool. The raw pointers belong to the pool, and a later
    // PlaySe may restart such a player, so compare start times read before and after.
    std::vector<engine::AudioSource*> Playing(const std::string& clip, Kind kind = Kind::Se) {
        std::vector<engine::AudioSource*> found;
        const auto& pool = kind == Kind::Voice ? sound.VoicePlayers() : sound.SePlayers();
        for (const auto& ref : pool)
            if (ref && ref->IsPlaying() && ref->Clip() && ref->Clip()->Name() == clip)
                found.push_back(ref.Get());
        return found;
    }
};

TEST_F(SoundTest, SevenQuickCallsOfOneEffectPlaySixAndTheSeventhRestartsTheOneThatStartedFirst) {
    ASSERT_TRUE(rt.Audio().IsOpen());
    for (int i = 0; i < 6; ++i) sound.PlaySe(SeType::Bell);
    auto six = Playing("bell");
    ASSERT_EQ(six.size(), 6u);
    // The pool order says nothing certain about age, so the players are sorted by start time. The
    // front one is the player the seventh call has to take over.
    std::sort(six.begin(), six.end(), [](auto* a, auto* b) { return a->StartedAt() < b->StartedAt(); });
    engine::AudioSource* oldest = six.front();
    const double newestBefore = six.back()->StartedAt();
    sound.PlaySe(SeType::Bell);
    EXPECT_EQ(Playing("bell").size(), 6u);
    // The same player now has a later start than the newest of the six, so it was restarted and
    // not merely left running.
    EXPECT_GT(oldest->StartedAt(), newestBefore) << "restarted from the beginning";

    sound.StopSe(SeType::Bell);
    EXPECT_TRUE(Playing("bell").empty());
    EXPECT_FALSE(sound.IsPlayingSe(SeType::Bell));
}

TEST_F(SoundTest, LoopModePlaysOneCopyAndOverriteRestartsTheOneThatPlays) {
    sound.PlaySe(SeType::Gacha, Mode::Loop);
    sound.PlaySe(SeType::Gacha, Mode::Loop);
    auto loops = Playing("gacha");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(loops.front()->Loop());

    sound.PlaySe(SeType::Shakin3);
    engine::AudioSource* first = Playing("shakin3").front();
    const double started = first->StartedAt();
    // In the default mode this second call would add another copy, as the six bells above show.
    // Here the count stays at one and the same player gets a later start.
    sound.PlaySe(SeType::Shakin3, Mode::Overrite);
    ASSERT_EQ(Playing("shakin3").size(), 1u);
    EXPECT_GT(first->StartedAt(), started);
    EXPECT_FALSE(first->Loop());
}

TEST_F(SoundTest, TypesPlayTheirClipsFromTheirPoolsAndSomePlayNothing) {
    sound.PlaySe(SeType::OkButton);
    EXPECT_EQ(Playing("decision3").size(), 1u);
    sound.PlaySe(SeType::CancelButton);
    sound.PlaySe(SeType::None);
    size_t playing = 0;
    // Counts every busy player whatever its clip, because CancelButton and None have no clip name
    // to look for. The one found is OkButton, still sounding.
    for (const auto& p : sound.SePlayers()) playing += p->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1u) << "CancelButton and None play nothing";

    sound.PlaySe(SeType::Hanami_en, Mode::Default, Kind::Voice);
    EXPECT_EQ(Playing("FHS1_011_Hanami de ippai_en", Kind::Voice).size(), 1u);
    EXPECT_TRUE(Playing("FHS1_011_Hanami de ippai_en", Kind::Se).empty()) << "voices use their own pool";
    EXPECT_TRUE(sound.IsPlayingSe(SeType::Hanami_en, Kind::Voice));
    sound.StopAllSe(Kind::Voice);
    EXPECT_FALSE(sound.IsPlayingSe(SeType::Hanami_en, Kind::Voice));
    EXPECT_TRUE(sound.IsPlayingSe(SeType::OkButton));

    sound.PlaySe("no_such_clip");
    EXPECT_TRUE(Playing("no_such_clip").empty()) << "a clip in no bank plays nothing";
}

TEST_F(SoundTest, PoolsGrowWhenEveryPlayerIsBusyAndNewPlayersTakeTheOptionVolumes) {
    SaveDataManager::Instance().OptionData().SeVolume = 0.5f;
    // Eleven different effects, so the limit of six copies of one effect does not come into play.
    // They have to be long ones: a short effect could end before the last call and free its
    // player, and the pool would then stay smaller than 11.
    const SeType longOnes[] = {SeType::Bell,      SeType::Don1,  SeType::Don2,    SeType::Don3,
                               SeType::Gacha,     SeType::Info,  SeType::Shakin1, SeType::Shakin3,
                               SeType::Decision5, SeType::Slam3, SeType::Open1};
    for (SeType t : longOnes) sound.PlaySe(t);
    EXPECT_EQ(sound.SePlayers().size(), 11u);
    for (const auto& p : sound.SePlayers()) EXPECT_FLOAT_EQ(p->Volume(), 0.5f);
    SaveDataManager::Instance().OptionData().SeVolume = 0.25f;
    // Changing the record alone does not touch players that exist; this call carries the new
    // volume to them.
    sound.UpdateSeForSoundOption();
    for (const auto& p : sound.SePlayers()) EXPECT_FLOAT_EQ(p->Volume(), 0.25f);
    sound.StopAllSe();
    sound.PlaySe(SeType::Bell);
    EXPECT_EQ(sound.SePlayers().size(), 11u) << "pools never shrink and reuse free players";

    // Spoken calls (the koi-koi call among them) take the voice volume, and follow its slider.
    SaveDataManager::Instance().OptionData().VoiceVolume = 0.3f;
    sound.PlaySe(SeType::Koikoi_en, Mode::Default, Kind::Voice);
    ASSERT_EQ(Playing("FHS1_026_Koikoi_en", Kind::Voice).size(), 1u);
    EXPECT_FLOAT_EQ(Playing("FHS1_026_Koikoi_en", Kind::Voice).front()->Volume(), 0.3f);
    SaveDataManager::Instance().OptionData().VoiceVolume = 0.7f;
    sound.UpdateVoiceForSoundOption();
    EXPECT_FLOAT_EQ(Playing("FHS1_026_Koikoi_en", Kind::Voice).front()->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(Playing("bell").front()->Volume(), 0.25f) << "effects keep theirs";
}

TEST_F(SoundTest, MusicOfTheSameTypeKeepsPlayingAsItIsAndAFadedTrackStaysSilent) {
    sound.PlayBgm(SoundParam::BgmType::Sakuya3);
    engine::AudioSource& music = *sound.BgmPlayer();
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    sound.FadeOutBgm(0.3f);
    // The wait returns the number of frames it took, so this also bounds how long the fade may
    // last.
    EXPECT_LT(FramesUntil([&] { return !sound.IsFadingOut(); }), 40);
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    EXPECT_TRUE(music.IsPlaying()) << "the player runs on silently";
    EXPECT_EQ(sound.CurrentBgmType(), SoundParam::BgmType::Sakuya3);
    // Asking for the current type does nothing, even after a fade to silence. To hear music again,
    // another type has to be played, as with n72 below, where the volume comes from the options.
    sound.PlayBgm(SoundParam::BgmType::Sakuya3);
    EXPECT_FLOAT_EQ(music.Volume(), 0) << "neither restarted nor restored";
    SaveDataManager::Instance().OptionData().BgmVolume = 0.8f;
    sound.PlayBgm(SoundParam::BgmType::n72);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    EXPECT_EQ(music.Clip()->Name(), "n72");
    sound.StopBgm();
    EXPECT_EQ(sound.CurrentBgmType(), SoundParam::BgmType::None);
}

TEST_F(SoundTest, TheMusicDucksWhileACallPlaysOnEitherPoolAndComesBackAfterIt) {
    SaveDataManager::Instance().OptionData().BgmVolume = 0.8f;
    sound.PlayBgm(SoundParam::BgmType::n72);
    engine::AudioSource& music = *sound.BgmPlayer();
    sound.PlaySe(SeType::Decision5);
    Frames(6);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f) << "an effect ducks nothing";
    struct Case {
        SeType call;
        Kind kind;
    };
    // A call ducks the music whichever pool plays it.
    for (const Case c : {Case{SeType::AkaAotan, Kind::Voice}, Case{SeType::Koikoi_en, Kind::Se}}) {
        // The round before left the option at 0.5, so it is put back to 0.8 for the second case.
        SaveDataManager::Instance().OptionData().BgmVolume = 0.8f;
        sound.UpdateBgmForSoundOption();
        sound.PlaySe(c.call, Mode::Default, c.kind);
        Frames(6);  // past the attack
        ASSERT_TRUE(sound.IsCallPlaying()) << static_cast<int>(c.call);
        // The depth in decibels becomes a factor of 10^(dB / 20). At the -10 dB that MusicDuckTest
        // holds, that is 0.3162, so 0.8 drops to about 0.253 and 0.5 to about 0.158.
        EXPECT_NEAR(music.Volume(), 0.8f * std::pow(10.0f, MusicDuck::kDepthDb / 20), 1e-4);
        // The player's volume still rules under the duck.
        SaveDataManager::Instance().OptionData().BgmVolume = 0.5f;
        sound.UpdateBgmForSoundOption();
        EXPECT_NEAR(music.Volume(), 0.5f * std::pow(10.0f, MusicDuck::kDepthDb / 20), 1e-4);
        sound.StopAllSe(c.kind);
        // Few enough frames to catch the music on its way up, between the ducked level and the
        // full 0.5.
        Frames(3);
        EXPECT_GT(music.Volume(), 0.5f * std::pow(10.0f, MusicDuck::kDepthDb / 20)) << "released gradually";
        EXPECT_LT(music.Volume(), 0.5f);
        Frames(30);  // past the release
        EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    }
    // A fade-out under a duck ends silent, and stays silent when the call ends.
    sound.PlaySe(SeType::AkaAotan, Mode::Default, Kind::Voice);
    sound.FadeOutBgm(0.1f);
    Frames(12);
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    sound.StopAllSe(Kind::Voice);
    // Long enough for the duck to let go completely. Its rising factor is applied to a faded
    // volume of 0, so nothing comes back.
    Frames(30);
    EXPECT_FLOAT_EQ(music.Volume(), 0);
}

TEST_F(SoundTest, ATaikoStrokeRepeatedWithinASecondPlaysLighter) {
    double now = 50;
    // The clock reads a local variable by reference, so time moves only when the test adds to it.
    // It must be taken out again before the test ends, as the runtime outlives that variable.
    rt.Audio().SetClock([&now] { return now; });
    SaveDataManager::Instance().OptionData().SeVolume = 0.8f;
    // Several strokes of one clip can sound together, so the latest start picks out the one just
    // played.
    auto newest = [&](const std::string& clip) {
        auto players = Playing(clip);
        EXPECT_FALSE(players.empty()) << clip;
        return *std::max_element(players.begin(), players.end(),
                                 [](auto* a, auto* b) { return a->StartedAt() < b->StartedAt(); });
    };
    struct Step {
        double after;  // seconds since the last stroke
        SeType type;
        float volume;
    };
    // With the option at 0.8, a stroke soon after another of its type plays at half, 0.4. The
    // third comes 1.0 after the first but 0.5 after the second and is still light, so the gap runs
    // from the latest stroke. Don2 is full because types are timed apart, and the next Don1 is
    // full after 0.2 + 1.5 = 1.7 seconds.
    const Step steps[] = {{0, SeType::Don1, 0.8f},   {0.5, SeType::Don1, 0.4f}, {0.5, SeType::Don1, 0.4f},
                          {0.2, SeType::Don2, 0.8f}, {1.5, SeType::Don1, 0.8f}, {0.9, SeType::Don1, 0.4f}};
    std::vector<std::pair<engine::AudioSource*, float>> strokes;  // each player's share of the volume
    for (const Step& s : steps) {
        now += s.after;
        sound.PlaySe(s.type);
        engine::AudioSource* player = newest(SoundFunc::GetSeFilePath(s.type));
        EXPECT_FLOAT_EQ(player->Volume(), s.volume) << now;
        // Keeps the share and not the volume: 1 for a full stroke, 0.5 for a light one. At an
        // option of 0.5 they must then play at 0.5 and 0.25.
        strokes.emplace_back(player, s.volume / 0.8f);
    }
    // The effects slider moves while the strokes play: each keeps its own level under the new volume.
    for (const float volume : {0.5f, 1.0f}) {
        SaveDataManager::Instance().OptionData().SeVolume = volume;
        sound.UpdateSeForSoundOption();
        for (const auto& [player, share] : strokes)
            EXPECT_FLOAT_EQ(player->Volume(), volume * share) << "at volume " << volume;
    }
    sound.StopAllSe();
    rt.Audio().SetClock(nullptr);
}

TEST(MusicDuckTest, DipsWithinTheAttackHoldsAndComesBackOverTheRelease) {
    struct Step {
        float seconds;
        bool call;
        float db;
    };
    // The steps run on from one another. The dip covers 5 dB in 0.04 s, so the full 10 dB take
    // 0.08 s; the return covers 5 dB in 0.2 s, so 0.4 s in full. A new call at -5 dB goes on from
    // there: 0.02 s more gives -7.5. The level stops at -10 and at 0, and an update of 0 seconds
    // changes nothing.
    const Step steps[] = {
        {0.1f, false, 0},  {0.04f, true, -5},    {0.04f, true, -10}, {2.0f, true, -10},
        {0.2f, false, -5}, {0.02f, true, -7.5f},  // a new call dips again from where the music is
        {0.1f, true, -10}, {0.3f, false, -2.5f}, {0.2f, false, 0},   {0, true, 0},
    };
    MusicDuck duck;
    for (size_t i = 0; i < std::size(steps); ++i) {
        duck.Update(steps[i].seconds, steps[i].call);
        EXPECT_NEAR(duck.Db(), steps[i].db, 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(duck.Gain(), 1);
    duck.Update(1, true);
    EXPECT_NEAR(duck.Gain(), 0.3162f, 1e-4);
    // Update tells whether the level moved, so a caller can skip setting the volume while the duck
    // is held.
    EXPECT_FALSE(duck.Update(1, true)) << "held: nothing to apply";
}

TEST_F(SoundTest, MusicStartedWhileTimeStandsStillIsPausedAndResumesLater) {
    rt.SetTimeScale(0);
    Frame();
    sound.PlayBgm(SoundParam::BgmType::n72);
    EXPECT_TRUE(sound.BgmPlayer()->IsPaused());
    rt.SetTimeScale(1);
    // Restoring the time scale is not enough: the music waits for this call and then for the delay
    // given. One frame later it is still paused, and after eight more it plays.
    sound.ResumeBgm(0.1f);
    Frame();
    EXPECT_TRUE(sound.BgmPlayer()->IsPaused());
    Frames(8);
    EXPECT_TRUE(sound.BgmPlayer()->IsPlaying());
}

TEST_F(SoundTest, TheSceneBankIsAskedFirstAndCountsAsAbsentOnceItsSceneIsGone) {
    engine::Scene& screen = rt.Scenes().CreateEmpty("screen");
    engine::Node& node = screen.CreateNode("bank");
    node.SetTag(std::string(SeBank::kTag));
    auto& bank = node.AddComponent<SeBank>();
    bank.AddClip(ResourceManager::LoadAudioClip("AssetBundle/DummySound"));
    sound.PlaySe("DummySound");
    EXPECT_TRUE(Playing("DummySound").empty()) << "not picked up yet";
    // The manager does not notice a new bank by itself. This call has to follow once the tagged
    // node has its component, and again after the scene is gone.
    sound.UpdateSceneSeBank();
    sound.PlaySe("DummySound");
    EXPECT_EQ(Playing("DummySound").size(), 1u);
    sound.StopAllSe();
    rt.Scenes().Unload(screen);
    // A frame passes after Unload before the manager looks for a scene bank again.
    Frame();
    sound.UpdateSceneSeBank();
    sound.PlaySe("DummySound");
    EXPECT_TRUE(Playing("DummySound").empty());
    sound.PlaySe(SeType::Deal);
    EXPECT_EQ(Playing("deal").size(), 1u) << "the common bank still answers";
}

// A bank's clips decode on a worker thread one after the other; a clip played before its turn loads
// at once (and only once), and a name without a file is given up without holding up the others.
// Clips passed over (the yaku calls of the language not spoken) wait until they are played.
TEST_F(SoundTest, ABankPreloadsItsClipsInTheBackgroundAndAClipPlayedBeforeItsTurnLoadsAtOnce) {
    auto& bank = rt.CreateNode("bank").AddComponent<SeBank>(
        std::vector<std::string>{"bell", "deal", "no_such_clip", "decision3", "FHS1_007_Gokou_en"});
    // The flag says which calls are spoken: with true the names ending in _en are passed over,
    // with false those without it. The ending alone is not enough, as bell_en shows.
    const auto later = [](std::string_view name) { return SoundFunc::IsOtherLanguageVoice(name, true); };
    // Four of the five names are left to load, since the English call is passed over. The name
    // without a file still counts until it has been tried.
    EXPECT_EQ(bank.PreloadInBackground(later), 4u);
    const auto played = bank.Find("decision3");
    ASSERT_NE(played, nullptr);
    // Each call moves the loading on and returns how many clips remain, so it has to be repeated
    // until it reports 0. The limit of 5000 rounds keeps a stuck worker from hanging the test.
    for (int i = 0; i < 5000 && bank.PreloadInBackground(later) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(bank.PreloadInBackground(later), 0u);
    EXPECT_FALSE(bank.seList().back().tried) << "the English call waits";
    EXPECT_NE(bank.Find("FHS1_007_Gokou_en"), nullptr) << "and loads when played";
    EXPECT_FALSE(SoundFunc::IsOtherLanguageVoice("FHS1_007_Gokou", true));
    EXPECT_TRUE(SoundFunc::IsOtherLanguageVoice("FHS1_007_Gokou", false));
    EXPECT_FALSE(SoundFunc::IsOtherLanguageVoice("bell_en", true)) << "not a call";
    // Every entry has been tried by now, the English call through Find just above. A tried entry
    // with a null clip marks a name without a file.
    for (const SeBank::Entry& entry : bank.seList()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(entry.tried);
        if (entry.name == "no_such_clip") {
            EXPECT_EQ(entry.clip, nullptr);
        } else {
            ASSERT_NE(entry.clip, nullptr);
            EXPECT_EQ(entry.clip->Name(), entry.name);
            EXPECT_GT(entry.clip->Length(), 0);
        }
    }
    // The same pointer as before shows that the background loading did not replace the clip loaded
    // on demand.
    EXPECT_EQ(bank.Find("decision3"), played) << "loaded once";
}

TEST(SoundFuncTest, EveryTypeNamesItsClipAndEveryClipAndTrackIsPackaged) {
    struct Case {
        SeType type;
        const char* clip;
    };
    // Some real types, such as IconTouch and PopupOpen, have an empty clip name just like None,
    // which is how they come to play nothing.
    const Case cases[] = {{SeType::None, ""},
                          {SeType::IconTouch, ""},
                          {SeType::OkButton, "decision3"},
                          {SeType::PopupOpen, ""},
                          {SeType::CancelButton, ""},
                          {SeType::Pi, "pi"},
                          {SeType::Decision5, "decision5"},
                          {SeType::Gokou, "FHS1_007_Gokou"},
                          {SeType::AkaAotan, "FHS1_029_AkaAotan"},
                          {SeType::Gokou_en, "FHS1_007_Gokou_en"},
                          {SeType::Tsukimi_en, "FHS1_012_Tsukimi de ippai_en"},
                          {SeType::AkaAotan_en, "FHS1_029_AkaAotan_en"}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundFunc::GetSeFilePath(c.type), c.clip) << static_cast<int>(c.type);
    EXPECT_EQ(SoundFunc::AllSeFileNames().size(), 1u + 22 + 34);
    for (const std::string& name : SoundFunc::AllSeFileNames())
        EXPECT_TRUE(Resources::Resolve("Sounds/" + name, {".ogg", ".wav"})) << name;
    for (auto type : {SoundParam::BgmType::Sakuya3, SoundParam::BgmType::n72})
        EXPECT_TRUE(Resources::Resolve(SoundFunc::GetBgmFilePath(type), {".ogg", ".wav"}));
    EXPECT_EQ(SoundFunc::GetBgmFilePath(SoundParam::BgmType::None), "Sounds/");
}

}  // namespace
}  // namespace koikoi
