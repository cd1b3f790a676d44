/*
 * Pins down what the two base templates give a derived type: null objects compare by flag or
 * identity, and a singleton starts afresh after a reset.
 */
#include <gtest/gtest.h>

#include "core/NullObject.h"
#include "core/Singleton.h"

using namespace koikoi;

namespace {
struct Row : NullObject<Row> {
    int id = 0;
};
struct Counter : Singleton<Counter> {
    int value = 0;
};
}  // namespace

TEST(NullObject, EqualityRules) {
    Row a, b;
    Row& none = Row::Null();
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(a.IsNull());
    EXPECT_TRUE(Row::Same(nullptr, &none));   // missing reference equals a flagged row
    EXPECT_FALSE(Row::Same(nullptr, &a));     // ... but not an unflagged one
    EXPECT_TRUE(Row::Same(&a, &a));
    EXPECT_FALSE(Row::Same(&a, &b));
    Row flagged;
    flagged.ObjectSetupNull();
    EXPECT_TRUE(flagged == none);             // two flagged rows are equal
    // Both rows have id 0 and still differ, because unflagged rows are equal only when they are
    // the same object.
    EXPECT_FALSE(a == b);
    EXPECT_EQ(&a.GetObjectNull(), &none);
}

TEST(Singleton, InstanceAndReset) {
    Counter::Instance().value = 5;
    EXPECT_EQ(Counter::Instance().value, 5);
    // The next Instance call must show the initial value 0, not the 5 set above.
    Counter::ResetInstance();
    EXPECT_EQ(Counter::Instance().value, 0);
}
