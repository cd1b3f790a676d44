#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/GeometryClip.h"
#include "engine/ui/Image.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

float Area(const SDL_Vertex* v, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = v[i].position, q = v[(i + 1) % n].position;
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

TEST(GeometryClip, TrianglesAreCutToTheTargetWithTheirTextureCoordinates) {
    const SDL_Color white{255, 255, 255, 255};
    // A right triangle over the corner of a 100 x 100 target: u follows x, v follows y.
    const SDL_Vertex a{{-100, -100}, white, {0, 0}}, b{{200, -100}, white, {1, 0}},
        c{{-100, 200}, white, {0, 1}};
    EXPECT_FALSE(TriangleInside(a, b, c, 100, 100));
    SDL_Vertex out[9];
    const int n = ClipTriangle(a, b, c, 100, 100, out);
    ASSERT_GE(n, 3);
    // Inside the square the triangle keeps x + y <= 100: half of it.
    EXPECT_NEAR(Area(out, n), 100 * 100 / 2, 0.5f);
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(out[i].position.x, -1e-3f);
        EXPECT_LE(out[i].position.x, 100 + 1e-3f);
        EXPECT_NEAR(out[i].tex_coord.x, (out[i].position.x + 100) / 300, 1e-4f);
        EXPECT_NEAR(out[i].tex_coord.y, (out[i].position.y + 100) / 300, 1e-4f);
    }
    // Wholly outside: nothing; wholly inside: untouched.
    const SDL_Vertex d{{150, 150}, white, {}}, e{{180, 150}, white, {}}, f{{150, 190}, white, {}};
    EXPECT_EQ(ClipTriangle(d, e, f, 100, 100, out), 0);
    const SDL_Vertex g{{10, 10}, white, {}}, h{{90, 10}, white, {}}, k{{10, 90}, white, {}};
    EXPECT_TRUE(TriangleInside(g, h, k, 100, 100));
}

TEST(GeometryClip, LargeImagesPastTheScreenEdgesDrawInTheSoftwareRenderer) {
    // A big texture stretched well past every edge of the screen used to crash SDL's software
    // renderer inside SDL_RenderGeometry.
    UiFixture ui;
    std::string error;
    auto texture = Texture::Solid(ui.rt.GetGraphics(), 2048, 2048, Color::White(), error);
    ASSERT_TRUE(texture) << error;
    Node& n = ui.Add(*ui.canvasNode, "cover", {0, 80}, {3000, 2000});
    n.AddComponent<Image>(Sprite::Whole(texture));
    n.SetLocalEulerAngles({0, 0, 0.2f});
    ui.Frame();
    ui.Render();
    SDL_LockSurface(ui.surface);
    const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
    EXPECT_EQ(px[360 * ui.surface->w + 640] & 0xffffff, 0xffffffu);
    EXPECT_EQ(px[719 * ui.surface->w + 1279] & 0xffffff, 0xffffffu);
    SDL_UnlockSurface(ui.surface);
}

// An upright picture over the whole screen, with a texture large enough to be split: every pixel is
// drawn (given the split triangles in one call, SDL's software renderer left a quarter undrawn).
TEST(GeometryClip, ASplitFullScreenPictureCoversEveryPixelInTheSoftwareRenderer) {
    UiFixture ui;
    std::string error;
    auto texture = Texture::Solid(ui.rt.GetGraphics(), 1280, 720, Color::White(), error);
    ASSERT_TRUE(texture) << error;
    Node& n = ui.Add(*ui.canvasNode, "backdrop", {0, 0}, {1280, 720});
    n.AddComponent<Image>(Sprite::Whole(texture));
    ui.Frame();
    SDL_FillRect(ui.surface, nullptr, 0);
    ui.Render();
    SDL_LockSurface(ui.surface);
    const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
    long undrawn = 0;
    for (int i = 0; i < ui.surface->w * ui.surface->h; ++i) undrawn += (px[i] & 0xffffff) != 0xffffffu;
    SDL_UnlockSurface(ui.surface);
    EXPECT_EQ(undrawn, 0);
}

}  // namespace
}  // namespace koikoi::engine
