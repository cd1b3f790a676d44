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

// Slides `box` left past every placed label in its way; false when it would leave the panel. Each
// placed label is passed at most once: the box only ever moves left, so a label it has slid past
// stays behind it (float rounding may leave the two a hair short of the gap, never overlapping), and
// the slide ends after at most one step per placed label.
bool SlideClear(HintBox& box, std::span<const HintBox> boxes, std::span<const size_t> placed,
                const HintArea& area, std::vector<bool>& passed) {
    passed.assign(placed.size(), false);
    for (size_t step = 0; step < placed.size(); ++step) {
        size_t blocker = placed.size();
        for (size_t k = 0; k < placed.size() && blocker == placed.size(); ++k)
            if (!passed[k] && Crowds(box, boxes[placed[k]], area.gap)) blocker = k;
        if (blocker == placed.size()) return true;
        passed[blocker] = true;
        box.x = std::min(box.x, boxes[placed[blocker]].Left() - area.gap - box.width * 0.5f);
        if (box.Left() < std::max(area.left, box.minLeft)) return false;
    }
    return true;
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
    std::vector<bool> passed;
    for (const size_t i : order) {
        HintBox start = boxes[i];
        const float left = std::max(area.left, start.minLeft);
        const float right = std::min(area.right, start.maxRight);
        // Within its cards: moved in from the right side, then from the left one where it fits; one
        // wider than them ends with them on the right, reaching out to the left.
        start.x = std::min(start.x, right - start.width * 0.5f);
        if (right - left >= start.width)
            start.x = std::max(start.x, left + start.width * 0.5f);
        else if (start.maxRight < area.right)
            start.x = right - start.width * 0.5f;
        HintBox box = start;
        for (int line = 0; line < kMaxLines; ++line) {
            box = start;
            box.bottom += area.lift * static_cast<float>(line);
            if (SlideClear(box, boxes, placed, area, passed)) break;
            box.x = std::max(box.x, left + box.width * 0.5f);
        }
        boxes[i] = box;
        placed.push_back(i);
    }
}

}  // namespace koikoi
