// Yaku announcements: their pacing, the voice of each yaku in each language, the typewriter speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/CenterWordUi.h"
#include "game/FudaObject.h"

namespace koikoi {
namespace {

using test::SceneHarness;
using SeType = SoundParam::SeType;

// Plays yaku announcements through the controller and checks when each sound starts, which voice
// is chosen and how the name is typed. A yaku travels as one number with its kind above the low 16
// bits and its points in them, so kind 12 with 3 points is 786435. ShowYaku takes a list of such
// codes and a callback for the end of the sequence, and runs as a routine that StartRoutine
// begins. YakuVoice turns a code and the language into a clip, which the harness records as a
// "voice:" call.
int Code(int kind, int points) {
    return (kind << 16) | points;
}

TEST(SceneAnnouncement, ThreeYakuTwoSecondsApartThenTheEngineIsTold) {
    SceneHarness h;
    GameController& controller = h.Build();
    h.calls.clear();
    const double start = h.runtime.Time().time;
    double finished = -1;
    controller.StartRoutine(
        controller.ShowYaku({Code(Yaku::Akatan, 5), Code(Yaku::Tan, 6), Code(Yaku::Hikari, 8)},
                            [&] { finished = h.runtime.Time().time; }));
    // Three announcements of two seconds take 6 s, and the rest leaves room for the callback.
    h.Run(6.5);
    std::vector<std::pair<std::string, double>> sounds;
    for (const auto& c : h.calls)
        if (c.what.rfind("se:", 0) == 0 || c.what.rfind("voice:", 0) == 0)
            sounds.emplace_back(c.what, c.time - start);
    // Each yaku gives a stroke and then its voice at the same time. Hikari with 8 points is spoken
    // as Shikou.
    const std::vector<std::string> expected = {
        "se:" + SceneHarness::SeName(SeType::Decision5), "voice:" + SceneHarness::SeName(SeType::Akatan_en),
        "se:" + SceneHarness::SeName(SeType::Decision5), "voice:" + SceneHarness::SeName(SeType::Tan_en),
        "se:" + SceneHarness::SeName(SeType::Decision5), "voice:" + SceneHarness::SeName(SeType::Shikou_en)};
    ASSERT_EQ(sounds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sounds[i].first, expected[i]);
        // The integer division pairs the sounds: entries 0 and 1 are due at 0 s, 2 and 3 at 2 s, 4
        // and 5 at 4 s.
        EXPECT_NEAR(sounds[i].second, 2.0 * static_cast<double>(i / 2), 0.02) << i;
    }
    // The callback waits for the last announcement's full two seconds, not just for its start.
    EXPECT_NEAR(finished - start, 6.0, 0.03);
}

TEST(SceneAnnouncement, AnEmptyListIsFinishedAtOnce) {
    SceneHarness h;
    GameController& controller = h.Build();
    bool finished = false;
    controller.StartRoutine(controller.ShowYaku({}, [&] { finished = true; }));
    // No frame has run, so the callback must come from within StartRoutine. A wait here would hold
    // up the game for nothing.
    EXPECT_TRUE(finished);
}

TEST(SceneAnnouncement, VoicesByKindPointsAndLanguage) {
    // Hikari is the kind listed with several point values, because its points decide between four
    // clips.
    struct Case {
        int code;
        SeType english;
        int japanese;  // the Japanese clip's value
    } cases[] = {
        {Code(Yaku::Hikari, 10), SeType::Gokou_en, 27},
        {Code(Yaku::Hikari, 8), SeType::Shikou_en, 28},
        {Code(Yaku::Hikari, 7), SeType::Ameshikou_en, 29},
        {Code(Yaku::Hikari, 5), SeType::Sankou_en, 30},
        {Code(Yaku::AkaAotan, 11), SeType::AkaAotan_en, 43},
        {Code(Yaku::Akatan, 5), SeType::Akatan_en, 33},
        {Code(Yaku::Aotan, 6), SeType::Aotan_en, 34},
        {Code(Yaku::Inoshika, 5), SeType::Inoshikacho_en, 35},
        {Code(Yaku::Hanami, 5), SeType::Hanami_en, 31},
        {Code(Yaku::Tsukimi, 5), SeType::Tsukimi_en, 32},
        {Code(Yaku::Tan, 2), SeType::Tan_en, 37},
        {Code(Yaku::Tane, 1), SeType::Tane_en, 36},
        {Code(Yaku::Kasu, 1), SeType::Kasu_en, 38},
        {Code(Yaku::Teshi, 6), SeType::Teshi_en, 39},
        {Code(Yaku::Kuttuki, 6), SeType::Kuttuki_en, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameController::YakuVoice(c.code, false), c.english) << c.code;
        EXPECT_EQ(static_cast<int>(GameController::YakuVoice(c.code, true)), c.japanese) << c.code;
    }
    // Fixing these two values ties the enum to the bare clip numbers used in the next test.
    EXPECT_EQ(static_cast<int>(SeType::Tan), 37);
    EXPECT_EQ(static_cast<int>(SeType::Tan_en), 54);
    // A kind without a clip gives None instead of the voice of some other yaku.
    EXPECT_EQ(GameController::YakuVoice(Code(12, 3), true), SeType::None);
}

TEST(SceneAnnouncement, KoikoiAndStopAreCalledOnTheVoicePlayersInTheTextLanguage) {
    for (const bool japanese : {true, false}) {
        SceneHarness h(1280, 720, japanese);
        GameController& controller = h.Build();
        h.Take();
        GameAction koikoi;
        koikoi.Kind = GameActionKind::ShowKoikoi;
        controller.Dispatch(koikoi);
        // The call is recorded during Dispatch, with no frame run. The English clips used here lie
        // 17 above the Japanese ones: 41 and 58, 42 and 59, 37 and 54.
        EXPECT_EQ(h.Take(), std::vector<std::string>{"voice:" + std::to_string(japanese ? 41 : 58)})
            << "spoken on the voice players";
        GameAction stop;
        stop.Kind = GameActionKind::ShowAgari;
        controller.Dispatch(stop);
        EXPECT_EQ(h.Take(), std::vector<std::string>{"voice:" + std::to_string(japanese ? 42 : 59)});
        controller.PlayYakuVoice(Code(Yaku::Tan, 1));
        EXPECT_EQ(h.Take().back(), "voice:" + std::to_string(japanese ? 37 : 54));
    }
}

TEST(SceneAnnouncement, TheNameIsTypedAtASpeedThatGrowsWithItsLength) {
    for (const int speedOption : {0, 8}) {
        SceneHarness h(1280, 720, true);
        // The option is set before Build so that the scene is made with it.
        SaveDataManager::Instance().OptionData().AnimationSpeed = speedOption;
        GameController& controller = h.Build();
        controller.StartRoutine(controller.ShowYaku({Code(Yaku::Inoshika, 5)}, {}));
        const std::string shown = controller.centerWordUi->centerWord->GetText();
        const std::string name = h.Text("yaku_3");
        // Characters are counted, not bytes, as a Japanese name takes several bytes for one
        // character. Twice the characters give twice the speed, so long names do not take longer
        // to type.
        const float speed =
            static_cast<float>(engine::CountCharacters(name)) / FudaObject::AdjustSpeed(16.6666f);
        EXPECT_EQ(shown, "<speed=" + std::to_string(speed) + ">" + name);
        // The tag carries the speed as text with six decimals, so the parsed value is compared
        // with a tolerance.
        EXPECT_NEAR(controller.centerWordUi->centerWord->SpeedTag(), speed, 1e-4);
        // One sparkle per character, then the word fades out.
        h.Run(1.5);
        EXPECT_EQ(controller.centerWordUi->EffectIndex(), engine::CountCharacters(name));
        h.Run(1.5);
        EXPECT_FALSE(controller.centerWordUi->IsShown());
    }
}

}  // namespace
}  // namespace koikoi
