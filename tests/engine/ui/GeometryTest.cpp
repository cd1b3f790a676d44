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

// A nine-sliced panel from a small texture at fractional places and sizes (a phone's 750-high
// screen scales 720 units by 1.04): its nine pieces meet exactly in the software renderer, with no
// seam of undrawn pixels between them (SDL placed each piece truncated on its own).
TEST(GeometryClip, TheNinePiecesOfASlicedPanelMeetWithoutASeamInTheSoftwareRenderer) {
    UiFixture ui(1624, 750);
    std::string error;
    auto texture = Texture::Solid(ui.rt.GetGraphics(), 64, 64, Color::White(), error);
    ASSERT_TRUE(texture) << error;
    Sprite sprite = Sprite::Whole(texture);
    sprite.border = {21, 19, 23, 17};
    struct Panel {
        Vec2 position, size;
    };
    for (const Panel panel : {Panel{{0, 0}, {700, 560}}, Panel{{13.3f, -7.7f}, {411.4f, 233.9f}},
                              Panel{{-300.45f, 120.2f}, {97.3f, 61.7f}}, Panel{{250.6f, -200.3f}, {333.3f, 150.1f}}}) {
        SCOPED_TRACE(std::to_string(panel.size.x) + " x " + std::to_string(panel.size.y));
        Node& n = ui.Add(*ui.canvasNode, "panel", panel.position, panel.size);
        n.AddComponent<Image>(sprite, Image::Type::Sliced);
        ui.Frame();
        SDL_FillRect(ui.surface, nullptr, 0);
        ui.Render();
        // The panel's pixels, one in from its outer edges (those round either way).
        const float scale = 750.0f / 720.0f;
        const Rect bounds = RectTransform::Of(n).CanvasBounds();
        const int left = static_cast<int>(std::ceil(bounds.x * scale)) + 1;
        const int right = static_cast<int>((bounds.x + bounds.width) * scale) - 1;
        const int top = static_cast<int>(std::ceil(750 - (bounds.y + bounds.height) * scale)) + 1;
        const int bottom = static_cast<int>(750 - bounds.y * scale) - 1;
        ASSERT_GT(right - left, 20);
        SDL_LockSurface(ui.surface);
        const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
        int undrawn = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) undrawn += (px[y * ui.surface->w + x] & 0xffffff) != 0xffffffu;
        SDL_UnlockSurface(ui.surface);
        EXPECT_EQ(undrawn, 0);
        n.Destroy();
    }
}

}  // namespace
}  // namespace koikoi::engine
