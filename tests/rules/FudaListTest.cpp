/*
 * Checks FudaList, a row of 14 slots where -1 marks an empty one, by filling slots and reading
 * them back. Add, GetFuda and DeleteIndex work by slot, whereas DeleteYamaIndex and GetPosition
 * look for a card id.
 */
#include <gtest/gtest.h>

#include <array>

#include "rules/FudaList.h"

using namespace koikoi;

namespace {
FudaList Filled(std::initializer_list<std::pair<int, int>> slotCard) {
    FudaList list;
    for (auto [slot, card] : slotCard) list.Add(slot, card);
    return list;
}
}  // namespace

TEST(FudaList, HolesCountAndSaveRoundTrip) {
    FudaList list = Filled({{0, 5}, {1, 9}, {3, 12}});
    EXPECT_EQ(list.GetCount(), 3);
    // The space reaches to the last used slot, hole included: slots 0 to 3 make 4.
    EXPECT_EQ(list.GetUseFudaSpace(), 4);
    EXPECT_EQ(list.FindEmptySlot(), 2);
    std::array<int, 14> saved{};
    list.GetFudaList(saved);
    EXPECT_EQ(saved[2], -1);
    EXPECT_EQ(saved[3], 12);
    FudaList loaded;
    loaded.SetFudaList(saved);
    // The count comes to the two cards before the hole, though slot 3 is filled again.
    EXPECT_EQ(loaded.GetCount(), 2) << "a saved hole shortens the loaded count";
    EXPECT_EQ(loaded.GetFuda(3), 12);
}

TEST(FudaList, SetFudaListNeverWritesPastItsSlots) {
    std::array<int, 20> tooLong{};
    for (int i = 0; i < 20; ++i) tooLong[i] = i;
    FudaList list;
    list.SetFudaList(tooLong);
    EXPECT_EQ(list.GetCount(), 14);
    EXPECT_EQ(list.FindEmptySlot(), -1);
}

TEST(FudaList, DeletesAndPositions) {
    FudaList list = Filled({{0, 5}, {1, 9}, {2, 5}});
    list.DeleteYamaIndex(40);
    EXPECT_EQ(list.GetCount(), 3) << "deleting a card that is not there changes nothing";
    list.DeleteYamaIndex(5);
    EXPECT_EQ(list.GetFuda(0), -1) << "the first slot holding the card is emptied";
    // Card 5 was held twice, so the search now finds the copy in slot 2.
    EXPECT_EQ(list.GetPosition(5), 2);
    EXPECT_EQ(list.GetCount(), 2);
    list.DeleteIndex(1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetPosition(9), -1);
}

TEST(FudaList, ReverseOrderAndCopy) {
    FudaList empty;
    empty.ReverseOrder();
    EXPECT_EQ(empty.GetCount(), 0);
    FudaList one = Filled({{0, 7}});
    one.ReverseOrder();
    EXPECT_EQ(one.GetFuda(0), 7);

    FudaList eight;
    for (int s = 0; s < 8; ++s) eight.Add(s, 10 + s);
    eight.ReverseOrder();
    for (int s = 0; s < 8; ++s) EXPECT_EQ(eight.GetFuda(s), 17 - s);
    // Just the filled slots are reversed; mirroring all 14 would put card 10 in slot 13.
    EXPECT_EQ(eight.GetFuda(8), -1);

    FudaList copy;
    // This card must vanish: Copy replaces the slots and does not merge them.
    copy.Add(5, 1);
    copy.Copy(eight);
    EXPECT_EQ(copy.Slots(), eight.Slots());
    EXPECT_EQ(copy.GetCount(), 8);
}
