/*
 * Checks two timed effects of the frame layer, the screen blur and the common dialog, by ticking a
 * runtime by hand and reading their state between frames. BlurTest works on the post-process
 * manager with the resident scene loaded. DialogTest adds an empty scene of its own and creates
 * the dialog under its root. Durations are therefore counted in frames of kDt, and a fade makes no
 * progress unless a test runs frames.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/ui/BackgroundBlur.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/CommonDialog.h"
#include "frame/PostProcessManager.h"

namespace koikoi {
namespace {

class BlurTest : public ::testing::Test, public test::FrameFixture {
protected:
    BlurTest() {
        LoadResident();
        Frame();
    }
    ScreenBlur& Feature() { return *PostProcessManager::Feature(); }
    // Bound before the constructor body runs, so Instance() has to work before the resident scene
    // is loaded.
    PostProcessManager& post = PostProcessManager::Instance();
};

TEST_F(BlurTest, AFadeInRaisesTheAmountSlowlyAndASecondOneRestartsItAndAddsItsOwnRise) {
    post.FadeInBlur(0.3f);
    EXPECT_TRUE(Feature().processing);
    EXPECT_FLOAT_EQ(Feature().blurAmount, 0);
    EXPECT_FLOAT_EQ(post.addAmount, 0.3f * 0.001f * 0.3f);
    Frames(11);
    // addAmount is a rate per second: 0.3 * 0.001 * 0.3 = 0.00009, or 0.0000015 in a frame of 1/60
    // s.
    const float step = post.addAmount * static_cast<float>(kDt);
    const float single = Feature().blurAmount;
    EXPECT_NEAR(single, 11 * step, step * 0.01f) << "addAmount per second, from the next frame on";
    EXPECT_GT(Feature().Blur()->amount, 0) << "the engine's blur shows it";

    post.FadeInBlur(0.3f);
    EXPECT_FLOAT_EQ(Feature().blurAmount, 0);
    // The second call sets the amount back to 0 but leaves the first routine running, so 11 frames
    // now bring about 22 steps.
    Frames(11);
    EXPECT_NEAR(Feature().blurAmount, 2 * single, step * 1.01f) << "both routines raise it";
}

TEST_F(BlurTest, AFadeOutEndsAtZeroWithProcessingOffWhateverTheFadeInsWereDoing) {
    post.FadeInBlur(0.5f);
    post.FadeInBlur(0.5f);
    FramesUntil([&] { return Feature().Strength() >= 1; });
    // FramesUntil also returns when its limit of 600 frames runs out, so this makes sure that full
    // strength was reached.
    ASSERT_FLOAT_EQ(Feature().Strength(), 1);
    post.FadeOutBlur();
    const int frames = FramesUntil([&] { return !post.IsFading(); }, 2000);
    // The full amount divided by the rate gives seconds, and dividing by kDt gives frames. The 5
    // extra frames are slack for starting and ending.
    EXPECT_LT(frames, static_cast<int>(ScreenBlur::kFullAmount / post.addAmount / kDt) + 5);
    EXPECT_FLOAT_EQ(Feature().blurAmount, 0);
    EXPECT_FALSE(Feature().processing);
    // The engine's blur is read one frame after the feature has switched off.
    Frame();
    EXPECT_FALSE(Feature().Blur()->blur);

    post.FadeOutBlur();  // nothing to remove: ends at once
    EXPECT_LT(FramesUntil([&] { return !post.IsFading(); }), 3);
}

class DialogTest : public ::testing::Test, public test::FrameFixture {
protected:
    DialogTest() : FrameFixture(true) {
        LoadResident();
        screen = &rt.Scenes().CreateEmpty("screen");
        root = &screen->CreateNode("root");
        dialog = &CommonDialog::Create(*root);
    }
    float Alpha() { return dialog->GetComponent<engine::CanvasGroup>()->alpha; }
    engine::Scene* screen = nullptr;
    engine::Node* root = nullptr;
    CommonDialog* dialog = nullptr;
};

TEST_F(DialogTest, ShowFadesInHideFadesOutAndTheButtonsOnlyReport) {
    EXPECT_FALSE(dialog->GetNode().ActiveSelf()) << "made inactive";
    dialog->OnOk();  // no handler: nothing happens
    std::vector<CommonDialog::Result> results;
    dialog->FixDialog = [&](CommonDialog::Result r) { results.push_back(r); };
    dialog->SetMessageText("Quit?");
    EXPECT_EQ(dialog->messageText->GetText(), "Quit?");

    dialog->Show();
    EXPECT_TRUE(dialog->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // 20 frames are a third of a second, enough for the whole fade-in.
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    dialog->OnOk();
    dialog->OnCancel();
    EXPECT_EQ(results,
              (std::vector<CommonDialog::Result>{CommonDialog::Result::Ok, CommonDialog::Result::Cancel}));
    EXPECT_TRUE(dialog->GetNode().ActiveSelf()) << "the handler decides when to hide";

    dialog->Hide();
    // A sixth of a second into the fade-out: the dialog is still active but takes no presses.
    Frames(10);
    EXPECT_TRUE(dialog->GetNode().ActiveSelf());
    EXPECT_FALSE(dialog->GetComponent<engine::CanvasGroup>()->interactable)
        << "no presses while it fades out";
    // The new Show must cancel the running fade-out, or the dialog would become inactive within
    // the next 30 frames.
    dialog->Show();  // asked again before it is gone
    Frames(30);
    EXPECT_TRUE(dialog->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    dialog->Hide();
    Frames(30);
    EXPECT_FALSE(dialog->GetNode().ActiveSelf());
}

TEST_F(DialogTest, ItsButtonsReachTheHandlerThroughThePointer) {
    std::vector<CommonDialog::Result> results;
    dialog->FixDialog = [&](CommonDialog::Result r) { results.push_back(r); };
    dialog->Show();
    Frames(20);
    // Ok sits right of the centre, Cancel left, both below it (canvas 1280 x 720, y down in pixels).
    Press({640 + 150, 360 + 105});
    Release({640 + 150, 360 + 105});
    Press({640 - 150, 360 + 105});
    Release({640 - 150, 360 + 105});
    Press({640, 100});  // on the veil: nothing
    Release({640, 100});
    EXPECT_EQ(results,
              (std::vector<CommonDialog::Result>{CommonDialog::Result::Ok, CommonDialog::Result::Cancel}));
}

}  // namespace
}  // namespace koikoi
