#include "game/BoardLayout.h"

#include <algorithm>

#include <cmath>

namespace koikoi {

BoardLayout BoardLayout::Adapt(const Screen& screen) {
    BoardLayout l;
    const float aspect = screen.aspect;
    if (screen.hasCamera) {
        float a = 0;
        if (aspect < 1.4f) {
            a = 0.05f;
        } else if (aspect <= 1.5f) {
            a = 0.02f;
            l.bafudaBlankX = 0.0025f;
            l.tefudaBlankX = 0.0025f;
        } else if (screen.safeY > 0 && screen.pixelHeight > screen.safeY) {
            // Lifted so that the board, seen smaller, fits the height above the bottom inset.
            a = std::max(0.01f, screen.cameraHeight * (screen.pixelHeight / (screen.pixelHeight - screen.safeY) - 1));
        } else if (aspect > 2) {
            a = 0.002f;  // ultra-wide: the guide frames round the hand stay within the bottom edge
        }
        l.cameraLift = a;
        const float height = screen.cameraHeight + a;
        l.screenHeight = height * std::tan(screen.fieldOfView * 0.5f * 0.017453292f);
        l.screenWidth = l.screenHeight * aspect;
        l.boardWidth = l.screenHeight * std::min(aspect, kWidestAspect);
        l.hintScale = 1 - 4 * a;
        // The advertisement's right end; on a screen wider than the board it starts at the board's
        // left edge, not the screen's.
        l.bannerX = -(l.screenWidth + 2 * l.screenWidth * (-640.0f / (aspect * 750.0f))) +
                    (l.screenWidth - l.boardWidth);
    }
    // The insets in table units (the screen's height spans twice screenHeight): the columns keep
    // their distance from the left inset, the captured rows from the right one (where the band
    // beside a narrowed board does not already keep them clear); the rows rise by half the bottom
    // inset, into the middle of the safe area the lift has made room for.
    const float pixelHeight = screen.pixelHeight > 0 ? screen.pixelHeight : 1.0f;
    const float b = 2 * l.screenHeight * screen.safeX / pixelHeight;
    const float c = aspect < 1.4f ? 0.0f : 2 * l.screenHeight * screen.safeY / pixelHeight;
    const float band = l.screenWidth - l.boardWidth;
    const float e = (l.boardWidth - TunedHalfWidth) - std::max(0.0f, 1.2f * b - band);
    l.yamafudaX -= e;
    l.bafudaX -= e;
    l.tefudaX -= e;
    l.torifudaSubX += std::max(0.0f, b - band);
    for (float& z : l.tefudaZ) z += 0.5f * c;
    for (float& z : l.bafudaZ) z += 0.5f * c;
    l.yamafudaZ += 0.5f * c;
    l.ComputeTorifudaSpaces();
    return l;
}

void BoardLayout::ComputeTorifudaSpaces() {
    torifudaSpace = boardWidth - (tefudaX - HalfX + 8 * PitchT());
    torifudaKasuSpace = boardWidth - (bafudaX - HalfX + 4 * PitchF());
}

void BoardLayout::LineupTorifuda(int player, int tefudaCount, const std::vector<int>& hikari,
                                 const std::vector<int>& tansatsu, const std::vector<int>& tane, bool instant,
                                 CapturedRow& row) const {
    const int nH = static_cast<int>(hikari.size());
    const int nR = static_cast<int>(tansatsu.size());
    const int nA = static_cast<int>(tane.size());
    const float g = static_cast<float>((nH > 0) + (nR > 0) + (nA > 0));
    const float n = static_cast<float>(nH + nR + nA);
    const float room = static_cast<float>(8 - tefudaCount) * 0.033f + torifudaSpace;
    const float margin = instant ? 0.0f : torifudaSubX;
    float d = 0.033f;
    float e = 0.008f;
    while (!(room > margin + (0.008f * g + d * n + (0.033f - d) * g))) {
        d -= 0.00033f;
        if (d < 0.006f) {
            e = 0.004f;
            break;
        }
    }
    row.spacing = d;
    row.groupGap = e;

    const float z = tefudaZ[player == 1 ? 1 : 0];
    float x = boardWidth - HalfX - torifudaSubX;
    struct Group {
        const std::vector<int>* cards;
        int kind;
    };
    const Group groups[] = {{&tansatsu, 1}, {&tane, 2}, {&hikari, 0}};
    for (const Group& group : groups) {
        const int count = static_cast<int>(group.cards->size());
        for (int k = 0; k < count; ++k) {
            row.cards.push_back({(*group.cards)[static_cast<size_t>(k)],
                                 {x, fudaY + 0.000001f * static_cast<float>(k), z},
                                 group.kind,
                                 k});
            x -= (k == count - 1) ? 0.033f : d;
        }
        if (count > 0 && group.kind != 0) x -= e;
    }
    row.endX = x;
}

void BoardLayout::LineupKasu(int player, int emptyBafuda, const std::vector<int>& kasu, bool instant,
                             CapturedRow& row) const {
    const int n = static_cast<int>(kasu.size());
    const float margin = instant ? 0.0f : torifudaSubX;
    const float room = torifudaKasuSpace + PitchF() * static_cast<float>(emptyBafuda);
    float c = 0.01257f;
    for (int i = 0; i < 10; ++i) {
        if (room > margin + c * static_cast<float>(n - 1) + 0.033f) break;
        c -= 0.00078f;
    }
    row.kasuSpacing = c;
    const float z = KasuRowZ(player);
    for (int k = 0; k < n; ++k) {
        row.cards.push_back({kasu[static_cast<size_t>(k)],
                             {boardWidth - HalfX - torifudaSubX - c * static_cast<float>(k),
                              fudaY + 0.000001f * static_cast<float>(k), z},
                             3,
                             k});
    }
}

}  // namespace koikoi
