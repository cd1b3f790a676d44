// A list of card ids with a fixed inline capacity: the card lists of yaku entries and the
// new-yaku list. Copying one never allocates, so piles can be copied for look-ahead freely;
// card lists store ids as small integers to keep the copies short.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace koikoi {

template <int Capacity, class T = int>
class CardVector {
public:
    static constexpr int kCapacity = Capacity;

    // Appends; a full list keeps its cards (the capacities are sized to the deck, so this
    // only guards against malformed input).
    void push_back(int value) {
        if (_size < Capacity) _items[_size++] = static_cast<T>(value);
    }
    // Appends cards[0..n) as far as there is room.
    template <class U>
    void Append(const U* cards, int n) {
        const int room = Capacity - _size;
        if (n > room) n = room;
        for (int i = 0; i < n; ++i) _items[_size + i] = static_cast<T>(cards[i]);
        _size += n;
    }
    template <int C2, class U>
    void Append(const CardVector<C2, U>& other) {
        Append(other.begin(), other.size());
    }
    void clear() { _size = 0; }
    int size() const { return _size; }
    bool empty() const { return _size == 0; }
    int operator[](int i) const { return _items[i]; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _size; }
    std::vector<int> ToVector() const { return std::vector<int>(begin(), end()); }

    friend bool operator==(const CardVector& a, const CardVector& b) {
        if (a._size != b._size) return false;
        for (int i = 0; i < a._size; ++i)
            if (a._items[i] != b._items[i]) return false;
        return true;
    }

private:
    std::array<T, Capacity> _items{};
    int _size = 0;
};

}  // namespace koikoi
