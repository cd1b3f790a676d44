/*
 * Keeps cards in fixed slots where -1 means empty, with a separate count that the mutating methods
 * update alongside the slots. Searches scan the slots and do not rely on the count, so they also
 * work when there are holes.
 */
#include "rules/FudaList.h"

#include <algorithm>

namespace koikoi {

void FudaList::Clear() {
    _fuda.fill(-1);
    _fudaCount = 0;
}

void FudaList::Add(int index, int yamaIndex) {
    if (!IsSlot(index)) return;
    _fuda[index] = yamaIndex;
    ++_fudaCount;
}

void FudaList::DeleteIndex(int index) {
    if (!IsSlot(index)) return;
    _fuda[index] = -1;
    --_fudaCount;
}

void FudaList::DeleteYamaIndex(int yamaIndex) {
    const int slot = GetPosition(yamaIndex);
    if (slot < 0) return;
    _fuda[slot] = -1;
    --_fudaCount;
}

int FudaList::GetPosition(int yamaIndex) const {
    for (int s = 0; s < MaxFuda; ++s)
        if (_fuda[s] == yamaIndex) return s;
    return -1;
}

void FudaList::Copy(const FudaList& fudaList) {
    Clear();
    const int count = std::min(fudaList._fudaCount, MaxFuda);
    for (int s = 0; s < count; ++s) Add(s, fudaList._fuda[s]);
}

void FudaList::GetFudaList(std::span<int> dstFuda) const {
    const size_t n = std::min(dstFuda.size(), _fuda.size());
    std::copy_n(_fuda.begin(), n, dstFuda.begin());
}

void FudaList::SetFudaList(std::span<const int> srcFuda) {
    // A source shorter than 14 leaves the remaining slots as they were.
    const size_t n = std::min(srcFuda.size(), _fuda.size());
    std::copy_n(srcFuda.begin(), n, _fuda.begin());
    // Counting stops at the first hole: 5, 9, -1, 7 gives a count of 2.
    _fudaCount = 0;
    while (_fudaCount < MaxFuda && _fuda[_fudaCount] != -1) ++_fudaCount;
}

void FudaList::ReverseOrder() {
    // The clamp keeps the reversed range inside the array whatever the count says.
    const int count = std::clamp(_fudaCount, 0, MaxFuda);
    std::reverse(_fuda.begin(), _fuda.begin() + count);
}

int FudaList::GetUseFudaSpace() const {
    // Cards in slots 0 and 5 give 6, although the count is 2.
    for (int s = MaxFuda - 1; s >= 0; --s)
        if (_fuda[s] != -1) return s + 1;
    return 0;
}

int FudaList::FindEmptySlot() const {
    for (int s = 0; s < MaxFuda; ++s)
        if (_fuda[s] == -1) return s;
    return -1;
}

}  // namespace koikoi
