#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "engine/RenderContext.h"
#include "engine/Texture.h"
#include "engine/ui/BackgroundBlur.h"
#include "engine/Drawable.h"
#include "engine/ui/Image.h"

#include <string>

namespace koikoi::engine {
namespace {

using test::UiFixture;

// Contrast along row y from x0 to x1: the mean distance of the pixels' brightness from their
// average. Sharp black and white stripes give about 127; a blur evens them out towards 0.
long Sharpness(SDL_Surface* s, int y, int x0, int x1) {
    SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    long sum = 0;
    for (int x = x0; x < x1; ++x) sum += px[y * s->w + x] & 0xff;
    const long mean = sum / (x1 - x0);
    long dev = 0;
    for (int x = x0; x < x1; ++x) dev += std::abs(static_cast<long>(px[y * s->w + x] & 0xff) - mean);
    SDL_UnlockSurface(s);
    return dev / (x1 - x0);
}

// White bars 16 units wide, 16 apart, across a band of the canvas.
void Stripes(UiFixture& ui, Node& canvas, float x0, float x1) {
    for (float x = x0; x < x1; x += 32) {
        Node& bar = ui.Add(canvas, "bar", {x - 640 + 8, 0}, {16, 200});
        bar.AddComponent<Image>();
    }
}

TEST(UiBackgroundBlur, BlursWhatIsBelowInProportionAndLeavesTheUiAboveSharp) {
    UiFixture ui;
    Stripes(ui, *ui.canvasNode, 0, 640);
    Node& top = ui.rt.CreateNode("dialog canvas");
    top.AddComponent<Canvas>(10);
    Stripes(ui, top, 640, 1280);
    auto& blur = ui.rt.CreateNode("blur").AddComponent<BackgroundBlur>();
    blur.SetOrder(5);
    ui.Frame();

    long last = 0;
    for (float amount : {0.0f, 0.1f, 0.3f, 0.5f, 1.0f}) {
        SCOPED_TRACE(amount);
        blur.amount = amount;
        SDL_FillRect(ui.surface, nullptr, 0);
        ui.Render();
        const long below = Sharpness(ui.surface, 360, 40, 600);
        const long above = Sharpness(ui.surface, 360, 680, 1240);
        if (amount == 0) {
            EXPECT_EQ(blur.LastLevels(), 0);
            EXPECT_NEAR(below, above, above / 20);
        } else if (amount < 1) {
            EXPECT_LT(below, last);  // every step blurs more
        } else {
            EXPECT_LT(below, 5);  // 32-unit stripes are evened out completely
        }
        EXPECT_GT(above, 120);  // the canvas above the blur stays sharp
        last = below;
    }

    // Switched off, the amount is kept but nothing is drawn.
    blur.blur = false;
    ui.Render();
    EXPECT_EQ(blur.LastLevels(), 0);
    EXPECT_FLOAT_EQ(blur.amount, 1);
}

// Mean brightness along row y from x0 to x1 (0..255).
long Brightness(SDL_Surface* s, int y, int x0, int x1) {
    SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    long sum = 0;
    for (int x = x0; x < x1; ++x) sum += px[y * s->w + x] & 0xff;
    SDL_UnlockSurface(s);
    return sum / (x1 - x0);
}

// Counts its draws: whether what is behind the blur was drawn this frame.
class DrawCounter : public Drawable {
public:
    DrawCounter() { SetLayer(DrawLayer::kWorld); }
    void Draw(RenderContext&) override { ++draws; }
    int draws = 0;
};

// The picture behind is taken when the blur starts and held while it stays on: what changes behind
// does not show, and at full strength what is behind is not drawn at all. A falling amount lets the
// live picture through; the next start, or Refresh(), takes the picture again.
TEST(UiBackgroundBlur, HoldsThePictureBehindWhileOnAndLetsTheLivePictureThroughAsItFalls) {
    UiFixture ui;
    Stripes(ui, *ui.canvasNode, 0, 640);  // white on black: about half bright once blurred
    auto& counter = ui.rt.CreateNode("behind").AddComponent<DrawCounter>();
    auto& blur = ui.rt.CreateNode("blur").AddComponent<BackgroundBlur>();
    blur.SetOrder(5);
    const auto frame = [&](float amount) {
        blur.amount = amount;
        ui.Frame();
        SDL_FillRect(ui.surface, nullptr, 0);
        ui.Render();
        return Brightness(ui.surface, 360, 40, 600);
    };

    const long striped = frame(1);
    EXPECT_GT(striped, 60);
    EXPECT_LT(striped, 200);
    EXPECT_TRUE(blur.Holding());
    const int drawn = counter.draws;

    ui.canvasNode->SetActive(false);  // the stripes go away behind the blur
    EXPECT_NEAR(frame(1), striped, 2) << "the held picture is shown";
    EXPECT_EQ(counter.draws, drawn) << "covered: what is behind is not drawn";

    const long falling = frame(0.5f);  // half of the held blur over the live (black) picture
    EXPECT_NEAR(falling, striped / 2, striped / 8);
    EXPECT_EQ(counter.draws, drawn + 1);

    EXPECT_EQ(frame(0), 0) << "off: the live picture";
    EXPECT_FALSE(blur.Holding());
    EXPECT_EQ(frame(1), 0) << "started again: the picture is taken again";

    ui.canvasNode->SetActive(true);
    EXPECT_EQ(frame(1), 0) << "held";
    blur.Refresh();
    EXPECT_NEAR(frame(1), striped, 2) << "taken again after Refresh";
}

// Drawn into a texture (as with a lower render resolution), the blur samples that texture and
// leaves its blend, alpha and colour as they were: the texture is stretched to the window later.
TEST(UiBackgroundBlur, LeavesTheFramesTargetAsItWas) {
    UiFixture ui;
    auto& blur = ui.rt.CreateNode("blur").AddComponent<BackgroundBlur>();
    blur.amount = 0.5f;
    ui.Frame();
    std::string error;
    const auto target = Texture::CreateTarget(ui.rt.GetGraphics(), 640, 360, error);
    ASSERT_NE(target, nullptr) << error;
    SDL_SetTextureBlendMode(target->Get(), SDL_BLENDMODE_NONE);
    RenderContext context;
    context.renderer = ui.renderer;
    context.runtime = &ui.rt;
    ASSERT_TRUE(context.PushTarget(*target));
    blur.Draw(context);
    context.PopTarget();
    EXPECT_GT(blur.LastLevels(), 0);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 0, red = 0, green = 0, blue = 0;
    SDL_GetTextureBlendMode(target->Get(), &mode);
    SDL_GetTextureAlphaMod(target->Get(), &alpha);
    SDL_GetTextureColorMod(target->Get(), &red, &green, &blue);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(red + green + blue, 3 * 255);
}

// A real-time window leaves out the frames that would show nothing new but still fingerprints them:
// such frames keep the held picture (the blur is taken again only after frames nobody looked at),
// and the digest follows the amount and whether a picture is held.
TEST(UiBackgroundBlur, FramesOnlyFingerprintedKeepTheHeldPicture) {
    UiFixture ui;
    Stripes(ui, *ui.canvasNode, 0, 640);
    auto& blur = ui.rt.CreateNode("blur").AddComponent<BackgroundBlur>();
    blur.SetOrder(5);
    const auto digest = [&] {
        RenderContext ctx;
        ctx.renderer = ui.renderer;
        ctx.width = ui.rt.Screen().width;
        ctx.height = ui.rt.Screen().height;
        return ui.rt.Digest(ctx).main;
    };
    const auto shown = [&] {
        SDL_FillRect(ui.surface, nullptr, 0);
        ui.Render();
        return Brightness(ui.surface, 360, 40, 600);
    };
    blur.amount = 1;
    ui.Frame();
    const std::uint64_t taking = digest();
    const long striped = shown();
    ASSERT_TRUE(blur.Holding());
    ui.Frame();
    const std::uint64_t held = digest();
    EXPECT_NE(held, taking) << "a picture held is another picture than one about to be taken";

    ui.canvasNode->SetActive(false);  // behind the full blur: not drawn, so not in the digest
    for (int i = 0; i < 3; ++i) {
        ui.Frame();
        EXPECT_EQ(digest(), held);
    }
    EXPECT_TRUE(blur.Holding()) << "fingerprinted frames continue the held picture";
    ui.Frame();
    digest();
    EXPECT_NEAR(shown(), striped, 2) << "the picture held since the blur started";

    blur.amount = 0.5f;
    ui.Frame();
    EXPECT_NE(digest(), held) << "a new amount";
    ui.Frame();
    ui.Frame();  // a frame neither drawn nor fingerprinted ends the held picture
    digest();
    EXPECT_FALSE(blur.Holding());
}

}  // namespace
}  // namespace koikoi::engine
