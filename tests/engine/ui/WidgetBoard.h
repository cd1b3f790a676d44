// A screenful of widgets for the allocation test and the benchmarks: texts in both languages with
// outlines and shadows, sliced, filled and plain images, buttons, sliders, switches, a scroll view
// with rows, a paging view, UI particles and the background blur over a coloured backdrop.
#pragma once

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/BackgroundBlur.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/UiParticles.h"

namespace koikoi::engine::test {

// Stacks three layers by sort order: coloured bands at 0, the blur at 5 and the widgets at 10, so
// the blur has a backdrop below it and the widgets stay above. The constructor does all the work;
// afterwards the board only keeps pointers to the parts its users inspect. The nodes belong to the
// runtime, so those pointers are good only as long as it keeps them.
struct WidgetBoard {
    // Builds about 110 widgets under a new canvas of `runtime`.
    explicit WidgetBoard(Runtime& rt) {
        Node& backdrop = rt.CreateNode("backdrop");
        backdrop.AddComponent<Canvas>(0);
        for (int i = 0; i < 8; ++i) {
            // Centres run from -560 to 560 in steps of 160; with a width of 150, gaps of 10
            // remain, which gives the blur hard edges to work on.
            Node& band = Add(backdrop, {-560.0f + 160 * static_cast<float>(i), 0}, {150, 700});
            band.AddComponent<Image>().color = Color{0.2f + 0.1f * static_cast<float>(i % 3), 0.3f, 0.5f, 1};
        }
        blur = &rt.CreateNode("blur").AddComponent<BackgroundBlur>();
        blur->SetOrder(5);
        blur->amount = 0.5f;

        Node& canvas = rt.CreateNode("canvas");
        canvas.AddComponent<Canvas>(10);
        std::string error;
        // Built once and shared by the 24 sliced images below. The border of 16 on each side of
        // the 64-pixel texture leaves a 32-pixel middle to stretch.
        const Sprite panel = [&] {
            Sprite s = Sprite::Whole(Texture::Solid(rt.GetGraphics(), 64, 64, Color::White(), error));
            s.border = {16, 16, 16, 16};
            return s;
        }();
        for (int i = 0; i < 24; ++i) {
            // Twelve to a row: i = 11 ends the upper row at x = 540, and i = 12 starts the lower
            // one at -560 again.
            const float x = -560.0f + 100 * static_cast<float>(i % 12), y = i < 12 ? 300.0f : 240.0f;
            Node& n = Add(canvas, {x, y}, {90, 50});
            auto& image = n.AddComponent<Image>(panel, Image::Type::Sliced);
            image.color = {0.9f, 0.85f, 0.7f, 0.9f};
            auto& text = Add(n, {0, 0}, {90, 50}).AddComponent<Text>(i % 2 ? "決定" : "Cancel", 18);
            // The remainder by 3 gives outline, shadow or neither, and the label alternates by 2,
            // so every pairing of label and effect turns up within six buttons.
            text.outline = i % 3 == 0;
            text.shadow = i % 3 == 1;
            n.AddComponent<Button>();
        }
        for (int i = 0; i < 6; ++i) {
            Node& s = Add(canvas, {-450.0f + 180 * static_cast<float>(i), 160}, {160, 16});
            s.AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 1};
            Node& fill = Add(s, {0, 0}, {0, 0});
            fill.AddComponent<Image>().color = {0.9f, 0.7f, 0.2f, 1};
            Node& knob = Add(s, {0, 0}, {24, 12});
            knob.AddComponent<Image>();
            auto& slider = s.AddComponent<Slider>();
            slider.SetFillRect(&RectTransform::Of(fill));
            slider.SetHandleRect(&RectTransform::Of(knob));
            // The values run 0, 0.2 and so on up to 1, so both ends of the range are covered.
            slider.SetValue(0.2f * static_cast<float>(i));
        }
        for (int i = 0; i < 4; ++i) {
            Node& sw = Add(canvas, {-450.0f + 200 * static_cast<float>(i), 100}, {200, 96});
            // Half scale makes the 200 x 96 switch appear as 100 x 48, which leaves gaps at a
            // spacing of 200 and includes scaled nodes in the load.
            sw.SetLocalScale({0.5f, 0.5f, 1});
            sw.AddComponent<Image>().color = {0.3f, 0.6f, 0.3f, 1};
            Node& off = Add(sw, {0, 0}, {200, 96});
            auto& offImage = off.AddComponent<Image>();
            Node& knob = Add(sw, {-50, 0}, {84, 84});
            knob.AddComponent<Image>();
            auto& toggle = sw.AddComponent<ToggleSwitchController>();
            toggle.button = &knob;
            toggle.inactiveBackground = &offImage;
        }
        Node& paragraph = Add(canvas, {-300, -60}, {500, 200});
        // One text mixes colour tags, bold, both scripts and wrapping at 500 units, unlike the
        // short labels elsewhere.
        auto& p = paragraph.AddComponent<Text>(
            "<color=#ff6b5e>赤短</color>と<color=#7fb2ff>青短</color>。<b>Koi-Koi</b> is played with the "
            "twelve months of the flower cards; 花札の十二か月で遊びます。",
            22, TextAlign::UpperLeft);
        p.shadow = true;
        Node& filled = Add(canvas, {-300, -200}, {300, 30});
        auto& bar = filled.AddComponent<Image>();
        bar.type = Image::Type::Filled;
        bar.fillAmount = 0.6f;
        Node& dial = Add(canvas, {-80, -200}, {60, 60});
        auto& radial = dial.AddComponent<Image>();
        radial.type = Image::Type::Filled;
        radial.fillMethod = Image::FillMethod::Radial360;
        radial.fillAmount = 0.7f;

        Node& viewport = Add(canvas, {300, -100}, {400, 300});
        viewport.AddComponent<Image>().color = {0, 0, 0, 0.3f};
        viewport.AddComponent<RectMask>();
        Node& content = viewport.CreateChild("content");
        // Anchored along the parent's top edge, so a width of 0 means the full 400 of the
        // viewport. The height of 20 * 40 = 800 exceeds the viewport's 300, leaving 500 to scroll.
        RectTransform::Of(content).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 20 * 40});
        for (int i = 0; i < 20; ++i) {
            Node& row = content.CreateChild("row");
            // A width of -8 is 8 less than the content, so 392. Row 0 spans 2 to 38 below the top
            // and row 1 starts at 42; the last row ends at 798, just inside the 800. Changing the
            // row count or pitch means changing the content height as well.
            RectTransform::Of(row)
                .Anchor({0, 1}, {1, 1})
                .Pivot({0.5f, 1})
                .Size({-8, 36})
                .Position({0, -2 - 40.0f * static_cast<float>(i)});
            row.AddComponent<Image>().color = {1, 1, 1, 0.1f};
            Add(row, {0, 0}, {380, 36}).AddComponent<Text>("行 row " + std::to_string(i + 1), 18);
        }
        scroll = &viewport.AddComponent<ScrollView>();
        scroll->SetContent(&RectTransform::Of(content));

        Node& pagesRoot = Add(canvas, {450, 250}, {300, 150});
        pagesRoot.AddComponent<RectMask>();
        Node& pageContent = pagesRoot.CreateChild("content");
        auto& pages = pagesRoot.AddComponent<PagingScrollView>();
        pages.SetContent(&RectTransform::Of(pageContent));
        for (int i = 0; i < 3; ++i) {
            Node& page = pageContent.CreateChild("page");
            RectTransform::Of(page);
            page.AddComponent<Image>().color = {0.8f, 0.3f + 0.2f * static_cast<float>(i), 0.3f, 1};
            Add(page, {0, 0}, {200, 80}).AddComponent<Text>("頁 " + std::to_string(i + 1), 40);
            // Each page is handed over after its image and label are in place.
            pages.AddPage(page);
        }

        Node& burst = Add(canvas, {0, -250}, {10, 10});
        particles = &burst.AddComponent<UiParticles>();
        // A reference, so the assignments below change the component's own settings; they are all
        // made before Play.
        ParticleSettings& s = particles->Settings();
        // Looping keeps the emitter running for as long as frames are measured, and maxParticles
        // caps how many are alive.
        s.looping = true;
        s.rateOverTime = 60;
        s.maxParticles = 80;
        s.startSize = {6, 14};
        s.startSpeed = {50, 150};
        // The two keys keep the colour white and take alpha from 1 at birth to 0 at the end of
        // life.
        s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
        particles->Play();
    }

    // Positions are relative to the parent. All nodes made here share one name, so they cannot be
    // told apart by it; keep the returned reference.
    static Node& Add(Node& parent, Vec2 position, Vec2 size) {
        Node& n = parent.CreateChild("w");
        RectTransform::Of(n).Size(size).Position(position);
        return n;
    }

    BackgroundBlur* blur;
    ScrollView* scroll;
    UiParticles* particles;
};

}  // namespace koikoi::engine::test
