// A fixed list of 14 card slots with a count: the hands (slots 0 to 7) and the field (all 14;
// field slot s lies in column s / 2, row s % 2). A list may have holes; the count is kept by
// Add and the deletes rather than recomputed.
#pragma once

#include <array>
#include <span>

namespace koikoi {

class FudaList {
public:
    static constexpr int MaxFuda = 14;

    FudaList() { Clear(); }

    void Clear();
    // Writes card `yamaIndex` into slot `index` and counts it; callers add only into empty slots.
    void Add(int index, int yamaIndex);
    int GetFuda(int index) const { return IsSlot(index) ? _fuda[index] : -1; }
    // Empties an occupied slot.
    void DeleteIndex(int index);
    // Empties the first slot holding the card; nothing when the card is not in the list.
    void DeleteYamaIndex(int yamaIndex);
    int GetPosition(int yamaIndex) const;
    int GetCount() const { return _fudaCount; }
    // Copies the first count slots of a list that has no holes.
    void Copy(const FudaList& fudaList);
    // All 14 slots, holes included.
    void GetFudaList(std::span<int> dstFuda) const;
    std::array<int, MaxFuda> GetFudaList() const { return _fuda; }
    // Copies up to 14 slots; the count becomes the number of leading occupied slots.
    void SetFudaList(std::span<const int> srcFuda);
    // Reverses the order of the first count slots.
    void ReverseOrder();
    // One more than the highest occupied slot; 0 when empty.
    int GetUseFudaSpace() const;
    // First empty slot from 0, or -1 when every slot is taken.
    int FindEmptySlot() const;

    const std::array<int, MaxFuda>& Slots() const { return _fuda; }

    static bool IsSlot(int index) { return static_cast<unsigned>(index) < static_cast<unsigned>(MaxFuda); }

private:
    std::array<int, MaxFuda> _fuda;
    int _fudaCount = 0;
};

}  // namespace koikoi
