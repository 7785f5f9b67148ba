// The timer pool's intrusive list: appending, removing during a walk, the sentinel head and
// the deletion of its nodes.
#include "framework/core/LinkedArray.h"

#include "engine/String.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zobrin::LinkedArray;
using zobrin::LinkedObject;

namespace {

class LinkedArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* text : {"a", "b", "c", "d"}) m_items.push_back(new engine::String(text));
    }
    void TearDown() override {
        for (engine::String* item : m_items) item->release();
    }

    // The carried texts from the first node to the last, checking the back links on the way.
    static std::string Walk(const LinkedArray& list) {
        std::string out;
        const LinkedObject* previous = list.GetHead();
        for (const LinkedObject* node = list.GetHead()->getNext(); node; node = node->getNext()) {
            EXPECT_EQ(node->getPrevious(), previous);
            out += static_cast<engine::String*>(node->Get())->getString();
            previous = node;
        }
        EXPECT_EQ(list.GetTail(), previous);
        return out;
    }

    std::vector<engine::String*> m_items;
};

TEST_F(LinkedArrayTest, AddAppendsWithoutRetaining) {
    LinkedArray list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetTail(), list.GetHead());
    EXPECT_EQ(list.GetHead()->Get(), nullptr);
    for (engine::String* item : m_items) {
        LinkedObject* node = list.Add(item);
        EXPECT_EQ(node, list.GetTail());
    }
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(Walk(list), "abcd");
    EXPECT_EQ(m_items[0]->retainCount(), 1u);
}

TEST_F(LinkedArrayTest, RemoveCurrentReturnsThePreviousNode) {
    struct Case {
        int remove;  // index of the node to remove
        std::string left;
    };
    for (const Case& c : {Case{0, "bcd"}, Case{1, "acd"}, Case{3, "abc"}}) {
        LinkedArray list;
        std::vector<LinkedObject*> nodes;
        for (engine::String* item : m_items) nodes.push_back(list.Add(item));
        LinkedObject* expected = c.remove == 0 ? list.GetHead() : nodes[c.remove - 1];
        EXPECT_EQ(list.RemoveCurrent(nodes[c.remove]), expected) << c.left;
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(Walk(list), c.left);
    }
}

TEST_F(LinkedArrayTest, RemovingTheOnlyNodeLeavesTheHeadAsTail) {
    LinkedArray list;
    LinkedObject* node = list.Add(m_items[0]);
    EXPECT_EQ(list.RemoveCurrent(node), list.GetHead());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetTail(), list.GetHead());
    EXPECT_EQ(list.GetHead()->getNext(), nullptr);
    // The list stays usable.
    list.Add(m_items[1]);
    EXPECT_EQ(Walk(list), "b");
}

TEST_F(LinkedArrayTest, HeadAndNullAreNeverRemoved) {
    LinkedArray list;
    list.Add(m_items[0]);
    EXPECT_EQ(list.RemoveCurrent(list.GetHead()), list.GetHead());
    EXPECT_EQ(list.RemoveCurrent(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Walk(list), "a");
}

TEST_F(LinkedArrayTest, WalkCanRemoveAndAppendAsItGoes) {
    // The timer pool's pattern: drop some nodes mid-walk, append others that
    // the same walk must still reach.
    LinkedArray list;
    list.Add(m_items[0]);
    list.Add(m_items[1]);
    std::string visited;
    bool appended = false;
    for (LinkedObject* node = list.GetHead()->getNext(); node; node = node->getNext()) {
        const std::string& text = static_cast<engine::String*>(node->Get())->getString();
        visited += text;
        if (!appended) {
            list.Add(m_items[2]);
            list.Add(m_items[3]);
            appended = true;
        }
        if (text == "a" || text == "d") node = list.RemoveCurrent(node);
    }
    EXPECT_EQ(visited, "abcd");
    EXPECT_EQ(Walk(list), "bc");
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(LinkedArrayTest, RemovingTheHeadItselfChangesNothing) {
    LinkedArray list;
    list.Add(m_items[0]);
    EXPECT_EQ(list.GetHead()->Remove(), nullptr);
    EXPECT_EQ(Walk(list), "a");
}

TEST_F(LinkedArrayTest, ALongListIsDeletedWithoutDeepRecursion) {
    // Each node owns the next: deleting them one inside the other would run
    // out of stack long before this length.
    auto list = std::make_unique<LinkedArray>();
    for (int i = 0; i < 1000000; ++i) list->Add(m_items[i % 4]);
    EXPECT_EQ(list->Count(), 1000000);
    list.reset();
}

TEST_F(LinkedArrayTest, NodeAddInTheMiddleKeepsTheRestLinked) {
    LinkedArray list;
    LinkedObject* first = list.Add(m_items[0]);
    list.Add(m_items[2]);
    first->Add(m_items[1])->Remove();
    EXPECT_EQ(Walk(list), "ac");
}

}  // namespace
