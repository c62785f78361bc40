/*
 * Pins down the behaviour of ItemIdList, a list of byte-string items held in one raw block. The
 * tests build lists from text with List and read them back through GetItems, GetSize and GetRaw,
 * so both the contents and the identity of the block can be checked. Three states are kept apart
 * throughout: the null list of size 0, the empty list of size 2, and lists with items.
 */
#include "foundation/ItemIdList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

ItemIdList List(const Items& items)
{
    return ItemIdList::FromItems(items);
}

} // namespace

TEST(ItemIdListTest, CountSizeAndRemoveLastItem)
{
    ItemIdList list = List({"home", "anna", "Bilder"});
    EXPECT_EQ(list.GetCount(), 3u);
    // An item costs its text plus two bytes, and the list ends with two more: 6 + 6 + 8 + 2 = 22
    // here, and 14 once "Bilder" is gone.
    EXPECT_EQ(list.GetSize(), (4 + 2) + (4 + 2) + (6 + 2) + 2u);
    EXPECT_EQ(list.GetItems(), Items({"home", "anna", "Bilder"}));

    const uint8_t* block = list.GetRaw();
    EXPECT_EQ(&list.RemoveLastItem(), &list);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetSize(), (4 + 2) + (4 + 2) + 2u) << "shrinks by the last item's size";
    EXPECT_EQ(list.GetRaw(), block) << "the block is kept";
    // Two items are left, so the third call meets an empty list. It must do nothing, and the
    // result stays empty rather than turning null.
    list.RemoveLastItem().RemoveLastItem().RemoveLastItem();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FALSE(list.IsNull());

    ItemIdList null;
    EXPECT_EQ(null.GetSize(), 0u);
    EXPECT_EQ(null.GetCount(), 0u);
    EXPECT_TRUE(null.RemoveLastItem().IsNull());
    ItemIdList empty;
    empty.SetEmpty();
    EXPECT_EQ(empty.GetSize(), 2u);
    EXPECT_EQ(empty.RemoveLastItem().GetCount(), 0u);
}

TEST(ItemIdListTest, LastItem)
{
    const ItemIdList one = List({"Bilder"});
    std::unique_ptr<ItemIdList> last = one.GetLastItem();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(*last == one);
    // The last item comes back in a block of its own, even when it equals the whole source list.
    EXPECT_NE(last->GetRaw(), one.GetRaw());

    EXPECT_EQ(List({"a", "b", "c"}).GetLastItem()->GetItems(), Items({"c"}));

    ItemIdList empty;
    empty.SetEmpty();
    EXPECT_TRUE(empty.GetLastItem()->IsNull());
    EXPECT_TRUE(ItemIdList().GetLastItem()->IsNull());
}

TEST(ItemIdListTest, Concatenation)
{
    const ItemIdList a = List({"home", "anna"});
    const ItemIdList b = List({"Bilder"});
    const ItemIdList null;

    EXPECT_EQ(ItemIdList(a, b).GetItems(), Items({"home", "anna", "Bilder"}));
    // Joining drops the two end bytes of the first list: 14 - 2 + 10 = 22.
    EXPECT_EQ(ItemIdList(a, b).GetSize(), a.GetSize() - 2 + b.GetSize());

    const ItemIdList copy(null, b);
    EXPECT_TRUE(copy == b);
    EXPECT_NE(copy.GetRaw(), b.GetRaw()) << "a copy, not the same block";
    EXPECT_TRUE(ItemIdList(a, null) == a);
    EXPECT_TRUE(ItemIdList(null, null).IsNull());

    ItemIdList target;
    EXPECT_EQ(target.Concat(b, a).GetItems(), Items({"Bilder", "home", "anna"}));
}

TEST(ItemIdListTest, EqualityByBytes)
{
    ItemIdList empty;
    empty.SetEmpty();
    ItemIdList allocatedEmpty = List({});
    const ItemIdList null;

    struct Case { ItemIdList a; ItemIdList b; bool equal; };
    const Case cases[] = {
        {List({"home", "anna"}), List({"home", "anna"}), true}, // separate blocks
        {List({"home", "anna"}), List({"home", "annb"}), false}, // last byte differs
        {List({"home", "anna"}), List({"home"}), false},
        {List({"ab", "c"}), List({"a", "bc"}), false},         // same bytes, other items
        {empty, allocatedEmpty, true},
        {null, empty, false},
        {null, ItemIdList(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        // Compared both ways round, so a check that looks at one side's length alone would be
        // caught.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(ItemIdListTest, FreeKeepsTheSharedEmptyList)
{
    ItemIdList first;
    first.SetEmpty();
    ItemIdList second;
    second.SetEmpty();
    const uint8_t* shared = first.GetRaw();
    // Two empty lists point at the same block, so Free on one of them must not release or alter
    // it.
    EXPECT_EQ(shared, second.GetRaw());

    first.Free();
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(second.GetRaw(), shared);
    EXPECT_EQ(second.GetSize(), 2u) << "the shared list is still intact";

    ItemIdList owned = List({"x"});
    owned.Free();
    // The second Free meets a null list and must have no effect.
    owned.Free();
    EXPECT_TRUE(owned.IsNull());
}

TEST(ItemIdListTest, RangesCopiesAndAssignment)
{
    const ItemIdList list = List({"a", "bb", "ccc", "dddd"});
    const uint8_t* raw = list.GetRaw();
    struct Case { int first; int last; Items items; };
    // The range takes in first but not last: {1, 3} picks items 1 and 2. A negative first starts
    // at item 0, and last = -1 runs to the end.
    const Case cases[] = {
        {1, 3, {"bb", "ccc"}},
        {-5, -1, {"a", "bb", "ccc", "dddd"}},
        {2, -1, {"ccc", "dddd"}},
        {7, -1, {}},           // beyond the end: the empty list
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        const ItemIdList range(raw, c.first, c.last);
        EXPECT_FALSE(range.IsNull());
        EXPECT_EQ(range.GetItems(), c.items) << c.first << ".." << c.last;
    }
    EXPECT_TRUE(ItemIdList(nullptr, 0, -1).IsNull());
    EXPECT_TRUE(ItemIdList(static_cast<const uint8_t*>(nullptr)).IsNull());
    EXPECT_TRUE(ItemIdList(raw) == list);

    ItemIdList assigned = List({"old"});
    assigned = list;
    EXPECT_TRUE(assigned == list);
    const ItemIdList& self = assigned;
    // Assigning through an alias of the same object: freeing the old block before copying would
    // lose the items.
    assigned = self;
    EXPECT_TRUE(assigned == list);
    assigned = ItemIdList();
    EXPECT_TRUE(assigned.IsNull());

    // 70000 bytes are more than a two-byte number can count (65535). The outcome is a null list,
    // not a shortened item.
    EXPECT_TRUE(ItemIdList::FromItems({std::string(70000, 'x')}).IsNull());
}
