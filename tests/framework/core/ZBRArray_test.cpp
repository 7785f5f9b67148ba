// The fixed-capacity array: insertion, removal that closes the gap, a full array and the equality search.
#include "framework/core/ZBRArray.h"

#include "engine/String.h"

#include <gtest/gtest.h>

#include <vector>

using zobrin::ZBRArray;

namespace {
// Checks the pointer array by reading its contents back in order after inserts, removals and
// searches. These ints serve only as distinct addresses; their values are never read. The last
// test needs real engine objects instead, because GetIndexOfObject() asks the objects whether they
// are equal, while ContainsObject() matches the pointer itself.
int A, B, C, P;

// Reads through Count() and ObjectAtIndex(), so a wrong count shows up as missing or null entries.
std::vector<void*> Contents(const ZBRArray& array) {
    std::vector<void*> out;
    for (int i = 0; i < array.Count(); ++i) out.push_back(array.ObjectAtIndex(i));
    return out;
}
}  // namespace

TEST(ZBRArray, InsertAtIndex) {
    // An index past the end appends (5 with two items) and a negative one inserts at the front.
    struct Case {
        int index;
        std::vector<void*> expected;
    } cases[] = {
        {0, {&P, &A, &B}}, {1, {&A, &P, &B}}, {2, {&A, &B, &P}}, {5, {&A, &B, &P}}, {-3, {&P, &A, &B}},
    };
    for (const Case& c : cases) {
        ZBRArray array;
        array.AddObject(&A);
        array.AddObject(&B);
        array.AddObject(&P, c.index);
        EXPECT_EQ(Contents(array), c.expected) << c.index;
    }
}

TEST(ZBRArray, RemovingClosesTheGapAndClearsTheFreedSlot) {
    ZBRArray array;
    array.AddObject(&A);
    array.AddObject(&B);
    array.AddObject(&C);
    EXPECT_EQ(array.ObjectAtIndex(3), nullptr);
    EXPECT_EQ(array.ObjectAtIndex(-1), nullptr);
    array.RemoveObjectAtIndex(0);
    EXPECT_EQ(Contents(array), (std::vector<void*>{&B, &C}));
    EXPECT_EQ(array.ObjectAtIndex(2), nullptr);
    // Two items are left, so index 2 is one past the end; it and -1 are ignored.
    array.RemoveObjectAtIndex(2);
    array.RemoveObjectAtIndex(-1);
    EXPECT_EQ(array.Count(), 2);

    array.AddObject(&B);
    // B, C, B becomes C, B.
    array.RemoveObject(&B);  // only the first
    EXPECT_EQ(Contents(array), (std::vector<void*>{&C, &B}));
    array.RemoveObject(&A);
    EXPECT_EQ(array.Count(), 2);
    EXPECT_TRUE(array.ContainsObject(&C));
    EXPECT_FALSE(array.ContainsObject(&A));
    array.RemoveAllObjects();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.ObjectAtIndex(0), nullptr);
}

TEST(ZBRArray, FullArrayRefusesMore) {
    ZBRArray array;
    std::vector<int> items(ZBRArray::kCapacity + 2);
    for (int& item : items) array.AddObject(&item);
    // Inserting at the front of a full array must not push the last item out.
    array.AddObject(&P, 0);
    EXPECT_EQ(array.Count(), ZBRArray::kCapacity);
    EXPECT_EQ(array.ObjectAtIndex(0), &items[0]);
    EXPECT_EQ(array.ObjectAtIndex(ZBRArray::kCapacity - 1), &items[ZBRArray::kCapacity - 1]);
    EXPECT_FALSE(array.ContainsObject(&P));
}

TEST(ZBRArray, IndexOfComparesByTheObjectsEquality) {
    engine::String first("a"), second("b"), twin("b");
    ZBRArray array;
    array.AddObject(static_cast<engine::Object*>(&first));
    array.AddObject(static_cast<engine::Object*>(&second));
    // `twin` equals `second` but lies at another address, so it is found by equality and not by
    // pointer.
    EXPECT_EQ(array.GetIndexOfObject(&twin), 1);
    EXPECT_FALSE(array.ContainsObject(&twin));
    engine::String other("c");
    EXPECT_EQ(array.GetIndexOfObject(&other), -1);
    EXPECT_EQ(array.GetIndexOfObject(nullptr), -1);
}
