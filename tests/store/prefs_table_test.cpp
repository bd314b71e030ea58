// The in-memory table: what a commit must write, and what a dropped frame goes back to,
// also when commits failed in between and the changes piled up.
#include <gtest/gtest.h>

#include <map>

#include "platform/prefs_table.h"

using ie::PrefsTable;
using ie::PrefsValue;

namespace {

// Key -> "absent" or the value as text, for what the next commit would write.
std::map<std::string, std::string> Pending(const PrefsTable& t) {
    std::map<std::string, std::string> out;
    t.ForEachChanged([&](const std::string& key, const ie::PrefsEntry& entry) {
        const auto& v = entry.parts[ie::kValuePart];
        std::string text = "absent";
        if (v) text = std::visit([](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return "'" + x + "'";
            else return std::to_string(x);
        }, *v);
        EXPECT_EQ(out.count(key), 0u) << key << " listed twice";
        out[key] = text;
    });
    return out;
}

} // namespace

TEST(PrefsTable, ChangesPileUpOverFailedCommitsAndRollBackToTheLastGoodOne) {
    PrefsTable t;
    t.Load("a", 1);
    t.Load("s", std::string(40, 'x'));
    EXPECT_FALSE(t.HasChanges()) << "loading is not a change";

    // Frame 1, whose commit fails: nothing is marked committed.
    t.Set("a", 2);
    t.Set("b", 3);
    t.Set("a", 4);
    // Frame 2 adds to the same list.
    t.Delete("a");
    t.Set("s", std::string("y"));
    t.Set("c", 5);
    t.Delete("c");
    t.Delete("never");
    EXPECT_EQ(Pending(t), (std::map<std::string, std::string>{{"a", "absent"}, {"b", "3"}, {"c", "absent"}, {"s", "'y'"}}));
    EXPECT_EQ(t.size(), 2u);

    t.Rollback();
    EXPECT_FALSE(t.HasChanges());
    ASSERT_NE(t.Find("a"), nullptr);
    EXPECT_EQ(std::get<int>(*t.Find("a")), 1);
    EXPECT_EQ(std::get<std::string>(*t.Find("s")), std::string(40, 'x'));
    EXPECT_EQ(t.Find("b"), nullptr);
    EXPECT_EQ(t.Find("c"), nullptr);
    EXPECT_EQ(t.size(), 2u);
}

TEST(PrefsTable, CommitEmptiesTheListAndForgetsDeletedEntries) {
    PrefsTable t;
    t.Set("a", 1);
    t.Set("b", 2.5f);
    t.Delete("b");
    t.MarkCommitted();
    EXPECT_TRUE(Pending(t).empty());
    t.Rollback(); // nothing since the commit: nothing changes
    EXPECT_EQ(std::get<int>(*t.Find("a")), 1);
    EXPECT_EQ(t.Find("b"), nullptr);
    EXPECT_EQ(t.size(), 1u);

    t.Set("b", 7);
    EXPECT_EQ(Pending(t), (std::map<std::string, std::string>{{"b", "7"}})) << "a key made again is a new change";
}

TEST(PrefsTable, WipeAfterAFailedCommitRollsBackToo) {
    PrefsTable t;
    for (int i = 0; i < 2000; ++i) t.Load("k" + std::to_string(i), i);
    t.Set("k1", -1); // a failed commit left this pending
    t.DeleteAll();
    t.Set("after", 1);
    EXPECT_TRUE(t.ClearedSinceCommit());
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(Pending(t).size(), 2001u);
    t.Rollback();
    EXPECT_FALSE(t.ClearedSinceCommit());
    EXPECT_EQ(t.size(), 2000u);
    EXPECT_EQ(std::get<int>(*t.Find("k1")), 1);
    EXPECT_EQ(std::get<int>(*t.Find("k1999")), 1999);
    EXPECT_EQ(t.Find("after"), nullptr);
}
