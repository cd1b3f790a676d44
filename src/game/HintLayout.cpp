#include "game/HintLayout.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace koikoi {

namespace {

// Lines a label may climb before it stays at the panel's left edge (more than any side ever needs).
constexpr int kMaxLines = 8;

bool Crowds(const HintBox& a, const HintBox& b, float gap) {
    return a.Left() - gap < b.Right() && b.Left() < a.Right() + gap && a.bottom < b.Top() &&
           b.bottom < a.Top();
}

// Slides `box` left past every placed label in its way; false when it would leave the panel.
bool SlideClear(HintBox& box, std::span<const HintBox> boxes, std::span<const size_t> placed,
                const HintArea& area) {
    for (;;) {
        const auto blocker = std::find_if(placed.begin(), placed.end(),
                                          [&](size_t j) { return Crowds(box, boxes[j], area.gap); });
        if (blocker == placed.end()) return true;
        // Strictly left of where it was, since the two crowd each other.
        box.x = boxes[*blocker].Left() - area.gap - box.width * 0.5f;
        if (box.Left() < area.left) return false;
    }
}

}  // namespace

void LayoutHintBoxes(std::span<HintBox> boxes, const HintArea& area) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].x != boxes[b].x) return boxes[a].x > boxes[b].x;
        return boxes[a].bottom < boxes[b].bottom;
    });
    std::vector<size_t> placed;
    placed.reserve(boxes.size());
    for (const size_t i : order) {
        HintBox start = boxes[i];
        start.x = std::min(start.x, area.right - start.width * 0.5f);
        HintBox box = start;
        for (int line = 0; line < kMaxLines; ++line) {
            box = start;
            box.bottom += area.lift * static_cast<float>(line);
            if (SlideClear(box, boxes, placed, area)) break;
            box.x = std::max(box.x, area.left + box.width * 0.5f);
        }
        boxes[i] = box;
        placed.push_back(i);
    }
}

}  // namespace koikoi
