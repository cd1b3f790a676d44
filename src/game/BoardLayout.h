// The board's layout numbers and the places they give: draw pile, hand and field slots, and the
// captured rows. World units on the table plane (x right, z towards the opponent, y up); a card is
// 0.033 x 0.0541 and positions are card centres.
//
// The numbers were tuned for a camera straight above the table with a 60 degree field of view at
// the height that shows 0.2267701 on each side of a 16:9 screen. Adapt() moves them for the
// screen's aspect and safe area; the captured-row functions compute where every captured card
// goes without moving anything, so that the view can animate, place instantly, or re-place the
// cards after a window resize from the same numbers.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

namespace koikoi {

struct BoardLayout {
    static constexpr float FudaSizeX = 0.033f;
    static constexpr float FudaSizeY = 0.001f;
    static constexpr float FudaSizeZ = 0.0541f;
    static constexpr float HalfX = 0.0165f;
    static constexpr float HalfZ = 0.02705f;
    // Camera for which the numbers were tuned.
    static constexpr float CameraFieldOfView = 60.0f;
    static constexpr float CameraHeight = 0.2209462f;  // 0.2267701 / (16/9) / tan(30 deg)
    static constexpr float TunedHalfWidth = 0.2267701f;

    float yamafudaX = -0.19f, yamafudaZ = 0.0f;
    float tefudaX = -0.2f;
    std::array<float, 2> tefudaZ{-0.097f, 0.097f};
    float bafudaX = -0.14f;
    std::array<float, 2> bafudaZ{0.032f, -0.032f};
    float bafudaBlankX = 0.005f, tefudaBlankX = 0.005f;
    float fudaY = 0.001f;
    int yamafudaHeight = 6;
    float torifudaSpace = 0.19f, torifudaKasuSpace = 0.08f;
    float torifudaSubX = 0.0133f;
    // The widest the board is laid out (width / height): on a wider screen it keeps this width in
    // the middle, the side panels beside it, instead of splitting to the far edges.
    static constexpr float kWidestAspect = 2.0f;

    float screenWidth = TunedHalfWidth;                    // half width of the visible table area
    float boardWidth = TunedHalfWidth;                     // half width the board is laid out in
    float screenHeight = TunedHalfWidth / (16.0f / 9.0f);  // half height
    float bannerX = 0.0f;
    float cameraLift = 0.0f;  // added to the camera's height
    float hintScale = 1.0f;   // scale of the hint labels

    struct Screen {
        float aspect = 16.0f / 9.0f;  // camera width / height
        float pixelHeight = 720;      // screen height in pixels
        float safeX = 0, safeY = 0;   // safe area's lower-left corner in pixels (from the bottom-left)
        bool hasCamera = true;
        float cameraHeight = CameraHeight;
        float fieldOfView = CameraFieldOfView;
    };
    // The layout for a screen, from the initial numbers: camera lift and blanks by aspect, the
    // visible half sizes, the board's width, the banner limit, the shift for the left and bottom
    // insets, and the free widths for the captured rows.
    static BoardLayout Adapt(const Screen& screen);

    float PitchF() const { return bafudaBlankX + FudaSizeX; }
    float PitchT() const { return tefudaBlankX + FudaSizeX; }
    engine::Vec3 BafudaPosition(int slot) const {
        return {bafudaX + PitchF() * static_cast<float>(slot / 2), fudaY,
                bafudaZ[static_cast<size_t>(slot % 2)]};
    }
    engine::Vec3 TefudaPosition(int player, int slot) const {
        return {tefudaX + PitchT() * static_cast<float>(slot), fudaY, tefudaZ[player == 1 ? 1 : 0]};
    }
    engine::Vec3 YamafudaTop() const {
        return {yamafudaX, static_cast<float>(yamafudaHeight - 1) * 0.001f, yamafudaZ};
    }
    // Card k (from 0) of the drawn pile stack.
    engine::Vec3 YamafudaStack(int k) const {
        return {yamafudaX, fudaY + 0.001f * static_cast<float>(k), yamafudaZ};
    }
    // Where a card turned from the pile rests.
    engine::Vec3 TurnedPosition() const { return YamafudaTop() + engine::Vec3{-0.004f, 0.001f, 0.004f}; }
    // The k-th card revealed from the pile after a round (`first`: list entry 0).
    engine::Vec3 OpenedPosition(int k, bool first) const {
        const engine::Vec3 top = YamafudaTop();
        return {yamafudaX - 0.0066f + 0.0165f * static_cast<float>(k), top.y + (first ? 0.002f : 0.001f),
                yamafudaZ + 0.003f - 0.006f * static_cast<float>(k)};
    }
    // The z of a side's plain-card row (between its hand and the field).
    float KasuRowZ(int player) const {
        return tefudaZ[player == 1 ? 1 : 0] + (player == 1 ? -0.0581f : 0.0581f);
    }

    // One captured card's place.
    struct CapturedCard {
        int card = -1;
        engine::Vec3 position;
        int group = 0;  // 0 lights, 1 ribbons, 2 animals, 3 plain cards
        int k = 0;      // place within its group
    };
    struct CapturedRow {
        std::vector<CapturedCard> cards;  // ribbons, animals, lights (right to left), then plain cards
        float spacing = 0.033f;           // d
        float groupGap = 0.008f;          // e
        float endX = 0;                   // x after the last light
        float kasuSpacing = 0.01257f;     // c
    };
    // Lights, ribbons and animals in one row at the side's hand height, right-aligned. `instant`
    // leaves the right margin out of the spacing test, as the placement of a restored game does.
    void LineupTorifuda(int player, int tefudaCount, const std::vector<int>& hikari,
                        const std::vector<int>& tansatsu, const std::vector<int>& tane, bool instant,
                        CapturedRow& row) const;
    // The plain cards' row (appended to row.cards).
    void LineupKasu(int player, int emptyBafuda, const std::vector<int>& kasu, bool instant,
                    CapturedRow& row) const;
    // Free widths right of an 8-card hand and right of four field columns.
    void ComputeTorifudaSpaces();
};

}  // namespace koikoi
