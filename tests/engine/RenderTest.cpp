/*
 * Draws small scenes with SDL's software renderer into a memory surface and reads the pixels back,
 * so drawing is checked without a window. The fixture owns the surface, the renderer, a runtime
 * and a camera looking straight down; a test adds quads, calls Render and samples points that the
 * camera itself projects. Other tests cover the texture side: mipmap choice, conversion and
 * scaling in bands, kept scaled copies, atlases, folders and the asset cache. Frame digests and
 * the redraw policy, which decide whether a frame needs drawing, are checked as plain values.
 * Teardown order matters throughout, because textures belong to a renderer that goes before the
 * runtime does.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/Resources.h"
#include "engine/Camera.h"
#include "engine/PictureBands.h"
#include "engine/QuadRenderer.h"
#include "engine/RedrawPolicy.h"
#include "engine/RenderContext.h"
#include "engine/ScaledCopyCache.h"
#include "engine/Runtime.h"
#include "engine/SpriteSheet.h"

namespace koikoi::engine {
namespace {

namespace fs = std::filesystem;

// A runtime drawing with SDL's software renderer into a surface; no window needed.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;
    // Members are initialised in the order they are declared, and these depend on it: the renderer
    // needs the surface, the camera node needs the runtime and the camera needs its node. Moving
    // one above what it uses would read an uninitialised member.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Runtime rt;
    Node& cameraNode = rt.CreateNode("camera");
    Camera& camera = cameraNode.AddComponent<Camera>();

    RenderFixture() {
        // The runtime gets its graphics before a test body runs, since Solid and the other texture
        // makers take them from the runtime.
        rt.SetGraphics(Graphics(renderer));
        rt.Screen().width = kW;
        rt.Screen().height = kH;
        // Straight down from 0.5 above the table, +z at the top of the screen.
        cameraNode.SetPosition({0, 0.5f, 0});
        cameraNode.SetEulerAngles({kPi / 2, 0, 0});
        camera.SetFieldOfView(40);
    }
    // The runtime is a member, so it is destroyed after this body, when the renderer is already
    // gone. Invalidating the graphics first makes textures that are still held let go of their SDL
    // handles. The surface goes last, as the renderer draws into it.
    ~RenderFixture() override {
        rt.Shutdown();
        rt.InvalidateGraphics();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The error text is dropped here; a failure shows as a null texture.
    std::shared_ptr<Texture> Solid(Color c) {
        std::string error;
        return Texture::Solid(rt.GetGraphics(), 8, 8, c, error);
    }
    QuadRenderer& AddQuad(Vec3 position, Vec2 size, Color front) {
        Node& n = rt.CreateNode("quad");
        n.SetPosition(position);
        auto& q = n.AddComponent<QuadRenderer>(size);
        q.SetFront(Sprite::Whole(Solid(front)));
        return q;
    }
    // Clears to black, so a pixel that nothing covers reads as black. SDL may queue draw commands,
    // and Pixel reads the surface memory directly, so the flush has to come before any sampling.
    void Render() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        RenderContext context;
        context.renderer = renderer;
        context.width = kW;
        context.height = kH;
        rt.Render(context);
        SDL_RenderFlush(renderer);
    }
    Color Pixel(Vec2 p) const {
        // Fractions are cut off and points outside the surface are clamped to its edge, so a wrong
        // projection gives a wrong colour instead of a read out of bounds.
        const int x = std::clamp(static_cast<int>(p.x), 0, kW - 1),
                  y = std::clamp(static_cast<int>(p.y), 0, kH - 1);
        // The pitch counts bytes and a pixel has 4, so the pitch is divided by 4 before it steps
        // through Uint32 rows.
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, surface->format, &r, &g, &b, &a);
        return Color::FromBytes(r, g, b, a);
    }
    // Allows just under 13 of 255 per colour channel, which takes up rounding in blending and
    // conversion. Alpha is not compared.
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
    }
};

TEST_F(RenderFixture, WorldToScreenMatchesThePinholeModel) {
    // The tangent belongs to half the vertical field of view of 40 degrees that the fixture sets.
    const float tanHalf = std::tan(20.0f * kPi / 180);
    const float aspect = static_cast<float>(kW) / kH;
    struct Case {
        Vec3 world;
    };
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{0.1f, 0, 0}, Vec3{0, 0, 0.05f}, Vec3{-0.07f, 0.2f, -0.03f}}) {
        // For (0.1, 0, 0) the depth is 0.5, so x = 160 * (1 + 0.1 / 0.5 / 0.364 / 1.778), about
        // 209.5, and y stays at 90. The z of a screen point is its depth along the view, which is
        // what lets ScreenToWorldPoint undo the projection.
        const Vec3 s = camera.WorldToScreenPoint(w);
        const float depth = 0.5f - w.y;
        EXPECT_NEAR(s.z, depth, 1e-5f);
        EXPECT_NEAR(s.x, kW / 2.0f * (1 + w.x / depth / tanHalf / aspect), 1e-2f);
        EXPECT_NEAR(s.y, kH / 2.0f * (1 + w.z / depth / tanHalf), 1e-2f);  // y counts from the bottom
        // Back again, and through a ray.
        const Vec3 back = camera.ScreenToWorldPoint(s);
        EXPECT_NEAR(Distance(back, w), 0, 1e-4f);
        const Ray ray = camera.ScreenPointToRay({s.x, s.y});
        // Going along the ray by the real distance lands on the point only if the ray starts on
        // the line of sight and its direction has unit length.
        EXPECT_NEAR(Distance(ray.At(Distance(ray.origin, w)), w), 0, 1e-4f);
        const Vec2 px = camera.WorldToPixel(w);
        // Pixels count from the top and screen points from the bottom, so the two heights add up
        // to kH.
        EXPECT_NEAR(px.y, kH - s.y, 1e-3f);
    }
}

TEST_F(RenderFixture, PickingFindsTheFrontMostQuad) {
    // In x the low quad spans -0.05 to 0.05 and the high one -0.02 to 0.08. The centre lies on
    // both, and the high quad is nearer to the camera; -0.045 lies on the low one alone.
    auto& low = AddQuad({0, 0.001f, 0}, {0.1f, 0.1f}, Color::White());
    auto& high = AddQuad({0.03f, 0.01f, 0}, {0.1f, 0.1f}, Color::White());
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    EXPECT_EQ(camera.PickAtPixel(centre), &high);
    EXPECT_EQ(camera.PickAtPixel(camera.WorldToPixel({-0.045f, 0, 0})), &low);
    EXPECT_EQ(camera.PickAtPixel({2, 2}), nullptr);
    // An inactive node must not catch the pick, so the quad beneath it answers.
    high.GetNode().SetActive(false);
    EXPECT_EQ(camera.PickAtPixel(centre), &low);
    // A card turned on its edge still picks by its real shape.
    low.GetNode().SetEulerAngles({0, 0, kPi / 2});
    // This point was on the quad while it lay flat. Standing on its edge, the quad shows as a thin
    // line near the centre, so a pick by its untransformed size would wrongly hit here.
    EXPECT_EQ(camera.PickAtPixel(camera.WorldToPixel({-0.04f, 0, 0})), nullptr);
}

TEST_F(RenderFixture, FrontBackAndDepthOrder) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    auto& card = AddQuad({0, 0, 0}, {0.1f, 0.15f}, red);
    // The back sprite is set apart from the front, and the side that faces the camera decides
    // which one is drawn.
    card.SetBack(Sprite::Whole(Solid(blue)));
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    Render();
    EXPECT_TRUE(Near(Pixel(centre), red));
    EXPECT_EQ(camera.LastQuadCount(), 1);

    card.GetNode().SetEulerAngles({0, 0, kPi});  // turned about its long axis
    Render();
    EXPECT_TRUE(Near(Pixel(centre), blue));
    card.SetBack({});
    Render();
    EXPECT_TRUE(Near(Pixel(centre), Color::Black())) << "no back: nothing from behind";

    // A quad above hides the one below, whatever the creation order.
    card.GetNode().SetEulerAngles({0, 0, 0});
    AddQuad({0, -0.01f, 0}, {0.2f, 0.2f}, green);
    Render();
    EXPECT_TRUE(Near(Pixel(centre), red));
    // The point (0.08, 0.09) lies outside the card, whose half sizes are 0.05 and 0.075, but
    // inside the green quad, whose half size is 0.1. It shows that green is drawn at all, so red
    // at the centre means that red covers it.
    EXPECT_TRUE(Near(Pixel(camera.WorldToPixel({0.08f, 0, 0.09f})), green));
    card.SetAlpha(0);
    Render();
    // With alpha 0 the card lets the quad beneath it show through unchanged.
    EXPECT_TRUE(Near(Pixel(centre), green));

    // A sort point below the green quad orders the red one before it: drawn first, hidden.
    card.SetAlpha(1);
    card.SetSortPoint({0, -0.02f, 0});
    Render();
    EXPECT_TRUE(Near(Pixel(centre), green));
}

TEST_F(RenderFixture, BackgroundReplacesWhenOpaqueBlendsWhenNotAndStaysInsideTheClip) {
    // Blending is switched on beforehand, so the translucent case depends on the blend mode and
    // not on what the renderer starts with.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const Vec2 centre{kW / 2.0f, kH / 2.0f}, corner{2, 2};
    // The clip is the rectangle from (80, 45) with size 160 x 90: the centre (160, 90) is inside
    // it and the corner (2, 2) outside.
    const SDL_Rect middle{kW / 4, kH / 4, kW / 2, kH / 2};
    struct Case {
        Color background;
        const SDL_Rect* clip;
        Color centre, corner;  // over the black the frame is cleared to
    };
    const Color teal{0.2f, 0.4f, 0.6f, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // White at alpha 0.5 over the cleared black gives 0.5 in each channel, the grey expected. An
    // unblended background would give white.
    for (const Case& c : {Case{teal, nullptr, teal, teal}, Case{{1, 1, 1, 0.5f}, nullptr, grey, grey},
                          Case{teal, &middle, teal, Color::Black()}}) {
        camera.SetBackground(c.background);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        // The clip is set between the clear and the drawing, which is why the shared Render is not
        // used here. SDL_RenderClear ignores the clip rectangle, so a background painted with it
        // would reach the corner too and the third case would read teal there instead of black.
        SDL_RenderSetClipRect(renderer, c.clip);
        RenderContext context;
        context.renderer = renderer;
        context.width = kW;
        context.height = kH;
        rt.Render(context);
        SDL_RenderFlush(renderer);
        // Lifts the clip again so that it does not reach the next case.
        SDL_RenderSetClipRect(renderer, nullptr);
        EXPECT_TRUE(Near(Pixel(centre), c.centre)) << c.background.a << (c.clip ? " clipped" : "");
        EXPECT_TRUE(Near(Pixel(corner), c.corner)) << c.background.a << (c.clip ? " clipped" : "");
    }
}

TEST_F(RenderFixture, OrientationIsTheSameForCopiedAndSubdividedQuads) {
    // Face and back with a black top-left quarter; where does the mark show on screen?
    auto marked = [&](Color body) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, ColorByte(body.r), ColorByte(body.g), ColorByte(body.b), 255));
        const SDL_Rect corner{0, 0, 8, 8};
        SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 0, 255));
        std::string error;
        auto t = Texture::FromSurface(rt.GetGraphics(), s, error);
        // The texture has its own copy of the pixels, so the surface can go at once.
        SDL_FreeSurface(s);
        return Sprite::Whole(t);
    };
    Node& n = rt.CreateNode("card");
    auto& q = n.AddComponent<QuadRenderer>(Vec2{0.1f, 0.1f});
    q.SetFront(marked(Color{1, 1, 1, 1}));
    q.SetBack(marked(Color{0, 0, 1, 1}));
    struct Case {
        Vec3 euler;
        bool tilted;
        bool expectBack;
        bool markTopLeft;  // else bottom-right
    };
    // Turning about z by pi shows the back with its mark still at the top left, so the back is not
    // mirrored. Turning by (pi, 0, pi) keeps the face up but spins it half a turn, which moves the
    // mark to the bottom right.
    for (const Case c : {Case{{0, 0, 0}, false, false, true}, Case{{kPi, 0, kPi}, false, false, false},
                         Case{{0, 0, kPi}, false, true, true}, Case{{0, 0, 0}, true, false, true},
                         Case{{kPi, 0, kPi}, true, false, false}, Case{{0, 0, kPi}, true, true, true}}) {
        cameraNode.SetPosition(c.tilted ? Vec3{0, 0.45f, -0.15f} : Vec3{0, 0.5f, 0});
        cameraNode.SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - cameraNode.Position(), {0, 0, 1}));
        n.SetEulerAngles(c.euler);
        Render();
        // Seen straight from above, the quad is an upright rectangle on screen and goes out as one
        // plain copy. Under the tilted camera it is not, so no copy may be counted. This makes
        // sure that both drawing paths are really compared.
        EXPECT_EQ(camera.LastCopyCount(), c.tilted ? 0 : 1);
        // The two points sit well inside opposite quarters of the quad, which reaches 0.05 from
        // its centre, so small rounding at the edges cannot change the answer.
        const Vec2 tl = camera.WorldToPixel({-0.03f, 0, 0.03f}), br = camera.WorldToPixel({0.03f, 0, -0.03f});
        const Color atTl = Pixel(tl), atBr = Pixel(br);
        const Color body = c.expectBack ? Color{0, 0, 1, 1} : Color{1, 1, 1, 1};
        EXPECT_TRUE(Near(c.markTopLeft ? atTl : atBr, Color::Black()))
            << c.euler.x << "," << c.euler.z << " tilted " << c.tilted;
        EXPECT_TRUE(Near(c.markTopLeft ? atBr : atTl, body))
            << c.euler.x << "," << c.euler.z << " tilted " << c.tilted;
    }
}

TEST_F(RenderFixture, SubdivisionKeepsTheTextureStraightUnderATiltedCamera) {
    // Black on the left of a boundary, white on its right: under a steep camera the boundary must
    // stay straight as projected, which plain affine mapping of large triangles would bend away.
    // Turned, the quad's depth changes both ways; seen from the front, like a floor, only from front
    // to back, and a cell as wide as the quad still bends a boundary off its diagonal into zig-zags.
    struct Case {
        float yaw;
        int blackColumns;  // of 64
    };
    // Half black puts the boundary through the middle of the quad. The two unturned cases put it
    // at a quarter and at three quarters of the width.
    for (const Case c : {Case{0.6f, 32}, Case{0, 16}, Case{0, 48}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        const SDL_Rect left{0, 0, c.blackColumns, 64};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 0, 255));
        std::string error;
        auto texture = Texture::FromSurface(rt.GetGraphics(), s, error);
        SDL_FreeSurface(s);
        ASSERT_TRUE(texture) << error;
        // Red fails both checks below, the black side by its red and the white side by its missing
        // green, so a gap in the quad cannot pass as either.
        rt.SetClearColor(Color{1, 0, 0, 1});
        cameraNode.SetPosition({0, 0.12f, -0.25f});
        cameraNode.SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - cameraNode.Position(), {0, 1, 0}));
        Node& n = rt.CreateNode("stripe");
        n.SetEulerAngles({0, c.yaw, 0});
        auto& q = n.AddComponent<QuadRenderer>(Vec2{0.3f, 0.3f});
        q.SetFront(Sprite::Whole(texture));
        Render();
        // Turns texture columns into the quad's own x: 16 of 64 gives 0.3 * (0.25 - 0.5) = -0.075,
        // 32 gives 0 and 48 gives 0.075.
        const float x = 0.3f * (static_cast<float>(c.blackColumns) / 64 - 0.5f);
        int checked = 0;
        for (float k = -0.12f; k <= 0.12f; k += 0.03f) {
            const Vec3 p = n.Rotation().Rotate({x, 0, k});  // on the boundary
            const Vec2 px = camera.WorldToPixel(p);
            // Projects a short step along the quad's own x axis to learn which way is right on
            // screen at this point. It is then scaled to a length of 2.5 pixels; the lower bound
            // of 1e-6 keeps a zero length from dividing.
            const Vec2 side = camera.WorldToPixel(p + n.Rotation().Rotate({0.01f, 0, 0})) - px;
            const Vec2 step = side / std::max(side.Length(), 1e-6f) * 2.5f;  // 2.5 px across the line
            EXPECT_LT(Pixel(px - step).r, 0.3f) << "black side at " << k << ", yaw " << c.yaw;
            EXPECT_GT(Pixel(px + step).g, 0.7f) << "white side at " << k << ", yaw " << c.yaw;
            ++checked;
        }
        // The loop has nine steps from -0.12 to 0.12, but the added floats may pass the end by a
        // rounding error and lose the last one, so eight are enough.
        EXPECT_GE(checked, 8);
        // The next case draws its stripe in the same place, so this one has to be gone by then.
        // The tick advances no time.
        n.Destroy();
        rt.Tick(0);
    }
}

TEST_F(RenderFixture, KeptStretchedCopiesDrawTheSamePixelsAndFollowTheirTexture) {
    // A translucent gradient, drawn larger than it is (stretched, blended over the background).
    auto gradient = [&](Uint8 red) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, red, static_cast<Uint8>(x * 10), static_cast<Uint8>(y * 10),
                                static_cast<Uint8>(40 + x * 8));
        std::string error;
        auto t = Texture::FromSurface(rt.GetGraphics(), s, error);
        SDL_FreeSurface(s);
        return t;
    };
    auto texture = gradient(200);
    Node& n = rt.CreateNode("card");
    // From 0.5 away this is roughly 64 x 45 pixels on screen, so the 24 x 24 texture has to be
    // stretched.
    auto& q = n.AddComponent<QuadRenderer>(Vec2{0.13f, 0.09f});
    q.SetFront(Sprite::Whole(texture));
    // Copies the entire surface, so that later frames can be compared with the first one bit for
    // bit.
    const auto picture = [&] {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(p, p + kH * (surface->pitch / 4));
    };
    Render();
    // The test rests on the quad being drawn as a plain copy, so it stops here if another path was
    // taken.
    ASSERT_EQ(camera.LastCopyCount(), 1);
    EXPECT_EQ(rt.ScaledCopies().KeptPictures(), 0u);  // drawn once: stretched as it comes
    const auto direct = picture();
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        // The second drawing at the same size is the one that keeps a stretched picture, and the
        // later ones use it again. Its pixels must equal the direct stretch exactly, with no
        // tolerance.
        EXPECT_EQ(rt.ScaledCopies().KeptPictures(), 1u);
        EXPECT_EQ(picture(), direct) << "frame " << frame;
    }
    // New pixels in the same texture: drawn as they are now, not as kept.
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
    SDL_UpdateTexture(texture->Get(), nullptr, blue->pixels, blue->pitch);
    SDL_FreeSurface(blue);
    // The pixels were written through SDL, behind the Texture's back. MarkChanged is what tells
    // the cache that the kept picture is out of date; code that updates a texture this way has to
    // call it.
    texture->MarkChanged();
    const Vec2 centre = camera.WorldToPixel({0, 0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        EXPECT_TRUE(Near(Pixel(centre), Color{0, 0, 1, 1})) << "frame " << frame;
    }
    // Another size: the old kept copy goes after a frame without it.
    q.SetSize({0.16f, 0.11f});
    // In the first frame the new size is drawn and the old one is not. After the second, one entry
    // is left and it holds a kept picture.
    Render();
    Render();
    EXPECT_EQ(rt.ScaledCopies().KeptPictures(), 1u);
    EXPECT_EQ(rt.ScaledCopies().Size(), 1u);
    // With nothing drawn, the cache must empty itself; otherwise it would go on holding pictures
    // for quads that are gone.
    q.GetNode().SetActive(false);
    Render();
    Render();
    EXPECT_EQ(rt.ScaledCopies().Size(), 0u);
}

TEST(Graphics, TexturesOutlivingTheRendererReleaseNothing) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Graphics graphics(renderer);
    const Graphics copy = graphics;  // as a sprite sheet keeps one for later loads
    std::string error;
    auto texture = Texture::Solid(copy, 4, 4, Color::White(), error);
    ASSERT_TRUE(texture && texture->Get());
    // Invalidate has to run before SDL_DestroyRenderer, since the renderer takes its textures with
    // it. Copies of Graphics share one state, so invalidating this one also reaches the copy that
    // made the texture.
    graphics.Invalidate();
    EXPECT_EQ(copy.Renderer(), nullptr) << "every copy sees the renderer go";
    EXPECT_EQ(texture->Get(), nullptr);
    // Making a texture after that fails with a null result instead of using the dead renderer.
    EXPECT_FALSE(Texture::Solid(copy, 4, 4, Color::White(), error));
    SDL_DestroyRenderer(renderer);  // frees the SDL texture; ours must not free it again
    texture.reset();
    SDL_FreeSurface(surface);
}

TEST_F(RenderFixture, MipmapsHalveAndAreChosenByShrink) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 656, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    std::string error;
    auto plain = Texture::FromSurface(rt.GetGraphics(), s, error);
    auto mipped = Texture::FromSurface(rt.GetGraphics(), s, error, true);
    SDL_FreeSurface(s);
    ASSERT_TRUE(plain && mipped) << error;
    EXPECT_EQ(plain->MipCount(), 0u);
    // Without mipmaps the texture answers with itself, however strong the shrink.
    EXPECT_EQ(&plain->ForMinification(8), plain.get());
    ASSERT_EQ(mipped->MipCount(), 5u);  // 200, 100, 50, 25, 12 wide
    struct Case {
        float shrink;
        int width;
    };
    // The level goes up by one at each doubling of the shrink: 1.9 keeps the full 400, 2 and 3.99
    // take 200, and 4.4 takes 100. 40 lies past 32, the fifth doubling, and takes 12. Enlarging
    // and a shrink that is not a number both fall back to the full picture.
    for (const Case c : {Case{0.5f, 400}, Case{1.9f, 400}, Case{2, 200}, Case{3.99f, 200}, Case{4.4f, 100},
                         Case{40, 12}, Case{std::nanf(""), 400}}) {
        EXPECT_EQ(mipped->ForMinification(c.shrink).Width(), c.width) << c.shrink;
    }
    // A shrink of 5 lies between 4 and 8, so the level is the second one and its height 656 / 4 =
    // 164.
    EXPECT_EQ(mipped->ForMinification(5).Height(), 164);
}

// A picture in another format than the texture's (converted a band of rows at a time) draws the
// same pixels as the picture: opaque RGB, and palette pixels with the colour key left transparent.
TEST_F(RenderFixture, PicturesInOtherFormatsDrawTheirOwnPixels) {
    constexpr int w = 150, h = 170;  // more rows than one band, fewer than two-and-a-half
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(rgb && indexed);
    const SDL_Color palette[3] = {{10, 200, 30, 255}, {250, 5, 120, 255}, {0, 0, 0, 255}};
    SDL_SetPaletteColors(indexed->format->palette, palette, 0, 3);
    // Palette index 2 becomes the transparent one, so its pixels must let the background through.
    SDL_SetColorKey(indexed, SDL_TRUE, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
            // Each pixel gets a colour made from its own position, so a row or column that ends up
            // in the wrong place shows. With x below 150 and y below 170 no value overflows its
            // byte.
            p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = static_cast<Uint8>(x ^ y);
            static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] = static_cast<Uint8>((x + y) % 3);
        }
    std::string error;
    auto fromRgb = Texture::FromSurface(rt.GetGraphics(), rgb, error);
    auto fromIndexed = Texture::FromSurface(rt.GetGraphics(), indexed, error);
    ASSERT_TRUE(fromRgb && fromIndexed) << error;
    // Draws over blue at the picture's own size, so no scaling mixes neighbouring pixels, and
    // drops the top byte, which holds alpha.
    const auto drawnAt = [&](const Texture& texture, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, texture.Get(), nullptr, &dst);
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffffu;
    };
    // The points take in the first and last pixels and rows on both sides of a possible seam. At
    // (77, 64) the RGB picture must give 77, 64 and 77 ^ 64 = 13.
    for (const auto& [x, y] : {std::pair{0, 0}, {149, 63}, {77, 64}, {3, 128}, {149, 169}}) {
        EXPECT_EQ(drawnAt(*fromRgb, x, y), static_cast<Uint32>((x << 16) | (y << 8) | (x ^ y))) << x << "," << y;
        // A keyed pixel shows the blue it is drawn over: at (3, 128) the index is 131 % 3 = 2.
        const SDL_Color c = (x + y) % 3 == 2 ? SDL_Color{0, 0, 255, 255} : palette[(x + y) % 3];
        EXPECT_EQ(drawnAt(*fromIndexed, x, y), static_cast<Uint32>((c.r << 16) | (c.g << 8) | c.b)) << x << "," << y;
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(indexed);
}

// A picture in another format is scaled from bands of its rows: the same pixels as SDL's linear
// stretch of the whole converted picture (within rounding), across band seams, for palette pixels
// with a colour key and for RGB, at half size and at odd ratios either way (SDL weighs in 128ths).
TEST_F(RenderFixture, BandedStretchMatchesTheWholePictureStretched) {
    constexpr int w = 97, h = 203;  // more than three bands of rows
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(rgb && indexed);
    SDL_Color palette[256];
    // The third channel wraps around at 256, so neighbouring palette entries can differ strongly
    // in it. Mixing palette indexes instead of colours would therefore be far off.
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 255};
    SDL_SetPaletteColors(indexed->format->palette, palette, 0, 256);
    SDL_SetColorKey(indexed, SDL_TRUE, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
            p[0] = static_cast<Uint8>(x * 2), p[1] = static_cast<Uint8>(y), p[2] = static_cast<Uint8>((x * y) & 0xff);
            static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] = static_cast<Uint8>((x * 3 + y * 5) & 0xff);
        }
    for (SDL_Surface* source : {rgb, indexed}) {
        // The reference path converts the picture in one piece first, which also turns the colour
        // key into alpha 0, and then lets SDL stretch it.
        SDL_Surface* whole = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(whole);
        // The targets are 48 x 101, 61 x 130, 97 x 202 and 150 x 260, so both shrinking and
        // enlarging are covered, as well as a change of a single row.
        for (const auto& [tw, th] : {std::pair{w / 2, h / 2}, {61, 130}, {w, h - 1}, {150, 260}}) {
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_EQ(SDL_SoftStretchLinear(whole, nullptr, expected, nullptr), 0);
            SDL_Surface* banded = StretchLinear(source, tw, th);
            ASSERT_TRUE(banded);
            ASSERT_EQ(banded->w, tw);
            ASSERT_EQ(banded->h, th);
            // Holds the largest difference found in any byte of any pixel, alpha included, so a
            // single bad pixel at a seam is enough to fail.
            int worst = 0;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const Uint32 a = static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
                    const Uint32 b = static_cast<const Uint32*>(banded->pixels)[y * banded->pitch / 4 + x];
                    for (int shift = 0; shift < 32; shift += 8)
                        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                         static_cast<int>((b >> shift) & 0xff)));
                }
            EXPECT_LE(worst, 4) << static_cast<int>(source->format->BitsPerPixel) << " bpp to " << tw << "x" << th;
            SDL_FreeSurface(banded);
            SDL_FreeSurface(expected);
        }
        SDL_FreeSurface(whole);
    }
    // A target without width gives no surface, so there is nothing to free here. The banded
    // surfaces above belong to the caller, which frees them.
    EXPECT_EQ(StretchLinear(rgb, 0, 10), nullptr);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(indexed);
}

// A band of a picture's rows holds those rows' pixels.
TEST_F(RenderFixture, PictureRowsHoldTheirPixels) {
    // The process id in the name keeps test runs at the same time from writing to each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("koikoi-rows-" + std::to_string(::getpid()) + ".png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 30, 24, SDL_PIXELFORMAT_RGB24);
    // Fills row y with the grey y * 8, 12 bytes being 4 pixels of 3 bytes. The last row gets 232,
    // so the values stay distinct within a byte.
    for (int y = 0; y < 30; ++y) SDL_memset(static_cast<Uint8*>(s->pixels) + y * s->pitch, y * 8, 12);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
    std::string error;
    // The band is given as fractions of the height: from 2/3 to 1 of 30 rows is row 20 up to the
    // end, 10 rows.
    auto rows = Texture::LoadRows(rt.GetGraphics(), file, error, 2.0f / 3, 1);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->Height(), 10);
    EXPECT_EQ(rows->Width(), 4);
    for (const int y : {0, 9}) {
        SDL_RenderClear(renderer);
        const SDL_Rect from{0, y, 4, 1}, to{0, 0, 4, 1};
        SDL_RenderCopy(renderer, rows->Get(), &from, &to);
        // Row y of the band is row 20 + y of the picture, so the first must read 160 and the last
        // 232. The rows are grey, so the lowest byte stands for the whole colour.
        EXPECT_EQ(static_cast<const Uint32*>(surface->pixels)[0] & 0xff, static_cast<Uint32>((20 + y) * 8)) << y;
    }
    EXPECT_EQ(Texture::LoadRows(rt.GetGraphics(), file, error, 0, 0)->Height(), 1) << "at least a row";

    fs::remove(file);
}

// Sharp picks by the lesser shrink of the two sides, Smooth by the greater and a level early (from
// a shrink of about 1.23), a floor's levels are halved in height only and picked by the height.
TEST_F(RenderFixture, MipChoicesFollowTheirSide) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 656, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    std::string error;
    auto mipped = Texture::FromSurface(rt.GetGraphics(), s, error, true);
    // The floor texture is made from the same surface, so differences in the levels come from the
    // way each is built.
    auto floor = Texture::FloorFromSurface(rt.GetGraphics(), s, error);
    SDL_FreeSurface(s);
    ASSERT_TRUE(mipped && floor) << error;
    EXPECT_EQ(floor->Choice(), Texture::MipChoice::Height);
    // Halving goes one level further than for the mipmapped texture, because the width stays as it
    // is.
    ASSERT_EQ(floor->MipCount(), 6u);  // 328, 164, 82, 41, 20, 10 high, all 400 wide
    floor->SetMipChoice(Texture::MipChoice::Smooth);
    EXPECT_EQ(floor->Choice(), Texture::MipChoice::Height) << "a floor's levels only serve Height";
    struct Case {
        Texture::MipChoice choice;
        float shrinkU, shrinkV;
        int width, height;
    };
    using C = Texture::MipChoice;
    // Sharp takes the lesser of 3 and 0.5 and keeps the full size, while 3 and 2.5 give the half.
    // Smooth takes the greater: 1.2 is still full, 1.3 is already half, and 3 gives the quarter,
    // where Sharp would stay at half for 3 on both sides. Height ignores the width: 5 across and 1
    // down keeps the full picture, and 1000 down stops at the last level, 10 rows high.
    for (const Case c : {Case{C::Sharp, 3, 0.5f, 400, 656}, Case{C::Sharp, 3, 2.5f, 200, 328},
                         Case{C::Smooth, 0.5f, 0.5f, 400, 656}, Case{C::Smooth, 1, 1.2f, 400, 656},
                         Case{C::Smooth, 1, 1.3f, 200, 328}, Case{C::Smooth, 3, 0.5f, 100, 164},
                         Case{C::Height, 5, 1, 400, 656}, Case{C::Height, 0.3f, 1.3f, 400, 328},
                         Case{C::Height, 0.3f, 2.6f, 400, 164}, Case{C::Height, 1, 1000, 400, 10}}) {
        Texture& texture = c.choice == C::Height ? *floor : *mipped;
        // The floor keeps its Height choice, so only the mipmapped texture is switched from case
        // to case.
        if (c.choice != C::Height) texture.SetMipChoice(c.choice);
        const Texture& level = texture.ForMinification(c.shrinkU, c.shrinkV);
        EXPECT_EQ(level.Width(), c.width) << static_cast<int>(c.choice) << " " << c.shrinkU << "x" << c.shrinkV;
        EXPECT_EQ(level.Height(), c.height) << static_cast<int>(c.choice) << " " << c.shrinkU << "x" << c.shrinkV;
    }
}

// A frame's digest is the picture's: the same scene gives the same digest, any change that shows
// gives another, and taking it draws nothing.
TEST_F(RenderFixture, DigestFollowsThePictureAndDrawsNothing) {
    camera.SetBackground(Color{0.1f, 0.2f, 0.3f, 1});
    QuadRenderer& quad = AddQuad({0, 0, 0}, {0.1f, 0.1f}, Color{1, 0, 0, 1});
    auto digest = [&] {
        RenderContext context;
        context.renderer = renderer;
        context.width = kW;
        context.height = kH;
        return rt.Digest(context);
    };
    // Paints the surface green behind the renderer's back. A digest that cleared or drew anything
    // would overwrite the centre, which is read after the flush below.
    SDL_FillRect(surface, nullptr, 0xff00ff00u);
    const FrameDigests first = digest();
    EXPECT_EQ(digest(), first);
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(Near(Pixel({kW / 2.0f, kH / 2.0f}), Color{0, 1, 0, 1})) << "a digest draws nothing";

    quad.GetNode().SetPosition({0.01f, 0, 0});
    EXPECT_NE(digest().main, first.main) << "a move";
    quad.GetNode().SetPosition({0, 0, 0});
    // A digest depends on the present state alone, not on the changes before it, so undoing a
    // change brings the old value back.
    EXPECT_EQ(digest(), first) << "back where it was";
    quad.SetTint(Color{1, 1, 1, 0.5f});
    EXPECT_NE(digest().main, first.main) << "a tint";
    quad.SetTint(Color::White());
    const auto sameLook = Solid(Color{1, 0, 0, 1});
    const std::uint64_t serial = sameLook->Serial();
    quad.SetFront(Sprite::Whole(sameLook));
    // Textures count by their identity and not by their pixels. This can cause a needless redraw,
    // but it does not miss a change.
    EXPECT_NE(digest().main, first.main) << "another texture, even with the same pixels";
    sameLook->MarkChanged();
    // Marking a texture as changed gives it a new serial, and SerialOf must find that new one from
    // the bare SDL texture.
    EXPECT_NE(sameLook->Serial(), serial);
    EXPECT_EQ(Texture::SerialOf(sameLook->Get()), sameLook->Serial());
    quad.GetNode().SetActive(false);
    EXPECT_NE(digest().main, first.main) << "a quad gone";
    quad.GetNode().SetActive(true);

    // An ambient camera's changes count apart from the rest.
    const FrameDigests before = digest();
    camera.SetAmbient(true);
    const FrameDigests ambient = digest();
    quad.GetNode().SetPosition({0.02f, 0, 0});
    // Once the camera is ambient, a move of its quad must leave the main digest alone and show in
    // the ambient one.
    EXPECT_EQ(digest().main, ambient.main);
    EXPECT_NE(digest().ambient, ambient.ambient);
    // Making the camera ambient takes its picture out of the main digest, so that one changes by
    // the switch itself.
    EXPECT_NE(ambient.main, before.main);
}

TEST(RedrawPolicy, DrawsWhatChangedAmbientAtItsRateAndRefreshes) {
    // The first number is the main digest and the second the ambient one.
    const FrameDigests a{1, 10}, ambientMoved{1, 11}, changed{2, 10};
    struct Case {
        const char* what;
        FrameDigests digests;
        double now;
        bool known;
        bool draw;
    };
    // The frame of `a` went on screen at t = 10; ambient changes are drawn every 0.25 s.
    for (const Case& c : {
             // The ambient limit is inclusive: 0.25 s after the last drawing is in time. An
             // unchanged frame is left out after 0.5 s but drawn again after 1 s. When the clock
             // goes back to 9, waiting for it to pass 10 again could freeze the screen, so the
             // frame is drawn.
             Case{"nothing new", a, 10.5, true, false},
             Case{"something new", changed, 10.01, true, true},
             Case{"ambient, too soon", ambientMoved, 10.1, true, false},
             Case{"ambient, in time", ambientMoved, 10.25, true, true},
             Case{"the refresh", a, 11.0, true, true},
             Case{"a clock that went back", a, 9.0, true, true},
             Case{"the screen not known", a, 10.01, false, true},
         }) {
        // A fresh policy for each case keeps the time and digests of one from reaching the next.
        RedrawPolicy policy;
        EXPECT_TRUE(policy.ShouldDraw(a, 0, 0.25)) << "nothing shown yet";
        policy.Drawn(a, 10);
        // After Invalidate the policy no longer trusts what is on the screen, so even the same
        // digest is drawn.
        if (!c.known) policy.Invalidate();
        EXPECT_EQ(policy.ShouldDraw(c.digests, c.now, 0.25), c.draw) << c.what;
    }
}

TEST(SpriteAtlas, ParsesTheCommonLayouts) {
    std::string error;
    // The two numbers after the text are the size of the picture, which the sprites' rectangles
    // have to fit in.
    const auto hash = ParseSpriteAtlas(
        R"({"frames": {"fuda_0.png": {"frame": {"x": 0, "y": 0, "w": 10, "h": 20}},
                       "back": {"frame": {"x": 10, "y": 0, "w": 10, "h": 20}, "pivot": {"x": 0, "y": 1},
                                "border": [1, 2, 3, 4]}}})",
        20, 20, error);
    ASSERT_TRUE(hash) << error;
    ASSERT_EQ(hash->size(), 2u);
    // The sprites of an object may come in either order, so they are looked up by name.
    const auto& back = (*hash)[0].name == "back" ? (*hash)[0] : (*hash)[1];
    const auto& card = (*hash)[0].name == "back" ? (*hash)[1] : (*hash)[0];
    // The file ending is not part of a sprite's name: "fuda_0.png" is found as "fuda_0".
    EXPECT_EQ(card.name, "fuda_0");
    EXPECT_EQ(back.rect, (Rect{10, 0, 10, 20}));
    EXPECT_EQ(back.pivot, (Vec2{0, 1}));
    EXPECT_EQ(back.border, (SpriteBorder{1, 2, 3, 4}));
    // In the array layout the name comes from "filename" instead of from the key.
    const auto array = ParseSpriteAtlas(
        R"({"frames": [{"filename": "a", "frame": {"x": 1, "y": 1, "w": 2, "h": 2}}]})", 4, 4, error);
    ASSERT_TRUE(array) << error;
    EXPECT_EQ((*array)[0].name, "a");
}

TEST(SpriteAtlas, BadAtlasesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             // One bad sprite refuses the whole atlas. The rectangle of width 30 does not fit the
             // 20 x 20 picture, and borders of 3 and 3 need 6 of a sprite 5 wide. "a.png" and "a"
             // clash because the names are compared without their ending.
             Case{"{", "parse error"},
             Case{"{}", "no \"frames\""},
             Case{R"({"frames": 3})", "must be an object or an array"},
             Case{R"({"frames": {"a": {}}})", "sprite 'a' has no \"frame\""},
             Case{R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 30, "h": 5}}}})",
                  "lies outside the 20x20"},
             Case{R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": "5", "h": 5}}}})",
                  "'w' must be a number"},
             Case{R"({"frames": {"a": {"rotated": true, "frame": {"x": 0, "y": 0, "w": 5, "h": 5}}}})",
                  "rotated"},
             Case{R"({"frames": {"a": {"border": [1, 2], "frame": {"x": 0, "y": 0, "w": 5, "h": 5}}}})",
                  "\"border\" must be four numbers"},
             Case{R"({"frames": {"a": {"border": [3, 0, 3, 0], "frame": {"x": 0, "y": 0, "w": 5, "h": 5}}}})",
                  "border is larger"},
             Case{R"({"frames": [{"filename": "a.png", "frame": {"x": 0, "y": 0, "w": 5, "h": 5}},
                                 {"filename": "a", "frame": {"x": 0, "y": 0, "w": 5, "h": 5}}]})",
                  "sprite 'a' appears twice"},
         }) {
        std::string error;
        EXPECT_FALSE(ParseSpriteAtlas(c.json, 20, 20, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
}

// A picture loaded at the screen's rows and loaded again at another height after a resize: the
// cache keeps the new size only, so the old one goes as soon as the screen lets go of it (not at the
// next screen's unload); the same for a mipmapped picture with its levels cut at a height.
TEST_F(RenderFixture, APictureLoadedAgainAtAnotherHeightLetsTheOldSizeGoWithItsHolder) {
    // The resource root is shared by the whole process, so it is saved here and put back at the
    // end; otherwise later tests would look in a deleted folder.
    const fs::path saved = Resources::Root();
    const fs::path root = fs::temp_directory_path() / ("koikoi-fitted-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sprites");
    SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 64, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(tall, nullptr, 0xff336699u);
    ASSERT_EQ(IMG_SavePNG(tall, (root / "Sprites/backdrop.png").string().c_str()), 0);
    SDL_FreeSurface(tall);
    Resources::SetRoot(root);

    using Load = std::function<std::shared_ptr<Texture>(int height)>;
    // Both ways of loading take a height, so the same steps can run for each. The picture has 1024
    // rows, more than either height asked for.
    const std::pair<const char*, Load> loaders[] = {
        {"fitted", [&](int h) { return rt.Assets().LoadTextureAtHeight("Sprites/backdrop", h); }},
        {"mipmapped", [&](int h) { return rt.Assets().LoadTexture("Sprites/backdrop", true, h); }},
    };
    for (const auto& [what, load] : loaders) {
        std::shared_ptr<Texture> before = load(192);
        ASSERT_TRUE(before) << what << ": " << rt.Assets().LastError();
        EXPECT_EQ(load(192), before) << what << ": cached";
        // A weak pointer watches the old texture without keeping it alive.
        const std::weak_ptr<Texture> old = before;
        std::shared_ptr<Texture> after = load(384);
        ASSERT_TRUE(after) << what;
        EXPECT_NE(after, before) << what;
        // This drops the last strong pointer the test has to the old size. If the cache still held
        // one, the weak pointer would not expire.
        before = after;  // the screen takes the new size
        EXPECT_TRUE(old.expired()) << what << ": the old size stays in the cache";
        EXPECT_EQ(load(384), after) << what << ": the new size is cached";
    }
    // The fitted and the mipmapped texture of one file are separate entries, and a new height
    // replaces the old one within its own entry: two in all after four different loads.
    EXPECT_EQ(rt.Assets().CachedCount(), 2u) << "one size of each";
    rt.Assets().CacheClear();
    Resources::SetRoot(saved);
    fs::remove_all(root);
}

TEST_F(RenderFixture, SpriteSheetsLoadFromAtlasAndFolder) {
    const fs::path saved = Resources::Root();
    const fs::path root = fs::temp_directory_path() / ("koikoi-sheet-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sprites/Set/Deep/Deeper");
    // ASSERT_EQ returns from the function it stands in, which must return void. A failure here
    // therefore leaves this lambda, not the test.
    auto png = [](const fs::path& file, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff336699u);
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
    };
    png(root / "Sprites/sheet.png", 40, 20);
    std::ofstream(root / "Sprites/sheet.json")
        << R"({"frames": {"left": {"frame": {"x": 0, "y": 0, "w": 20, "h": 20}},
                          "right": {"frame": {"x": 20, "y": 0, "w": 20, "h": 20}}}})";
    png(root / "Sprites/Set/one.png", 4, 4);
    png(root / "Sprites/Set/two.png", 8, 4);
    png(root / "Sprites/Set/Deep/Deeper/three.png", 6, 2);
    png(root / "Sprites/Set/Deep/two.png", 2, 2);  // the folder's own "two" wins
    std::ofstream(root / "Sprites/Set/Deep/broken.png") << "not a picture";
    std::ofstream(root / "Sprites/Set/notes.txt") << "not a sprite";
    png(root / "Sprites/lonely.png", 4, 4);
    Resources::SetRoot(root);

    std::string error;
    // A path without a slash at the end means a picture with an atlas beside it, here sheet.png
    // and sheet.json. One with a slash, as further down, means a folder of single pictures.
    const auto sheet = SpriteSheet::Load(rt.GetGraphics(), "Sprites/sheet", error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_NE(sheet->Find("right"), nullptr);
    // The rectangle starts at 20 of 40 pixels and is 20 wide, so in texture coordinates it starts
    // at 0.5 and is 0.5 wide, over the full height.
    EXPECT_EQ(sheet->Find("right")->Uv(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(sheet->Find("right")->texture, sheet->Find("left")->texture);
    EXPECT_EQ(sheet->Find("middle"), nullptr);

    const auto folder = SpriteSheet::Load(rt.GetGraphics(), "Sprites/Set/", error);
    ASSERT_TRUE(folder) << error;
    // The names come from the files, sorted and from nested folders too, before any picture is
    // read. That is why "broken" is still listed, while the text file is not and "two" appears
    // once.
    EXPECT_EQ(folder->Names(), (std::vector<std::string>{"broken", "one", "three", "two"}));
    // Pictures load when first asked for, once.
    fs::remove(root / "Sprites/Set/one.png");
    // The file was deleted after the folder was loaded, so finding nothing proves that its picture
    // had not been read yet.
    EXPECT_EQ(folder->Find("one"), nullptr);
    ASSERT_NE(folder->Find("two"), nullptr);
    // A width of 8 tells the folder's own "two" from the nested one, which is 2 wide.
    EXPECT_EQ(folder->Find("two")->Width(), 8);
    // A second search gives the same pointer, so callers share one sprite instead of loading it
    // again.
    EXPECT_EQ(folder->Find("two"), folder->Find("two"));
    ASSERT_NE(folder->Find("three"), nullptr);
    EXPECT_EQ(folder->Find("three")->Height(), 2);
    EXPECT_EQ(folder->Find("broken"), nullptr);
    // Names that failed to load are taken off the list, so it now holds just the pictures that
    // work.
    EXPECT_EQ(folder->Names(), (std::vector<std::string>{"three", "two"}));

    // The picture exists but has no atlas file beside it, and the error has to say so.
    EXPECT_FALSE(SpriteSheet::Load(rt.GetGraphics(), "Sprites/lonely", error));
    EXPECT_NE(error.find("no atlas"), std::string::npos);
    EXPECT_FALSE(SpriteSheet::Load(rt.GetGraphics(), "Sprites/Missing/", error));
    // A path that climbs out of the resource root is refused, as is the missing folder above.
    EXPECT_FALSE(SpriteSheet::Load(rt.GetGraphics(), "../outside/", error));

    // The root is put back before the temporary files are deleted, so it does not point at a
    // folder that is gone.
    Resources::SetRoot(saved);
    fs::remove_all(root);
}

}  // namespace
}  // namespace koikoi::engine
