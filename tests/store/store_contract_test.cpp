// What every platform store promises, run against the memory store and the SQLite store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

namespace {

// Pairs a name with a factory so that one set of tests runs against each store. SetUp calls the
// factory, and from then on the tests see only ie::IPrefsStore, so they can check nothing but
// behaviour the stores share.
struct StoreMaker {
    const char* name;
    // The folder belongs to the fixture and has to outlive the store. The memory factory ignores
    // it.
    std::function<std::unique_ptr<ie::IPrefsStore>(const std::string& dir)> make;
};

const StoreMaker kMakers[] = {
    {"Memory", [](const std::string&) -> std::unique_ptr<ie::IPrefsStore> { return std::make_unique<ie::MemoryStore>(); }},
    {"Sqlite",
     [](const std::string& dir) -> std::unique_ptr<ie::IPrefsStore> {
         std::string error;
         // A failed open is recorded here with its error text, but the empty pointer is still
         // returned; an ASSERT cannot be used in a function that returns a value. SetUp then stops
         // the test.
         auto s = ie::SqliteStore::Open(dir + "/save.db", nullptr, &error);
         EXPECT_TRUE(s) << error;
         return s;
     }},
};

// Names the store in test listings instead of dumping its bytes.
void PrintTo(const StoreMaker& m, std::ostream* os) { *os << m.name; }

class StoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    // gtest builds a new fixture for each test, so every test starts with an empty folder and a
    // store of its own.
    void SetUp() override {
        store_ = GetParam().make(dir.path());
        ASSERT_TRUE(store_);
    }
    ie::IPrefsStore& s() { return *store_; }
    // Declared before store_ because members are destroyed in reverse order: the store goes first,
    // and only then is the folder with its save file removed.
    store_test::TempDir dir;

private:
    std::unique_ptr<ie::IPrefsStore> store_;
};

// Covers both forms of each getter: without a fallback the result is 0, 0.0f or "", and with one
// the fallback comes back unchanged.
TEST_P(StoreContract, AbsentKeysReadAsZeroOrTheDefault) {
    EXPECT_EQ(s().GetInt("a"), 0);
    EXPECT_EQ(s().GetInt("a", 7), 7);
    EXPECT_EQ(s().GetFloat("a"), 0.0f);
    EXPECT_EQ(s().GetString("a"), "");
    EXPECT_EQ(s().GetString("a", "d"), "d");
    EXPECT_FALSE(s().HasKey("a"));
}

TEST_P(StoreContract, EntriesKeepTheirType) {
    s().SetInt("i", 12);
    s().SetFloat("f", 1.5f);
    // A text that looks like a number, so that the later GetInt("s", -1) shows that text is not
    // parsed: it must give -1, not 12.
    s().SetString("s", "12");
    EXPECT_EQ(s().GetInt("i"), 12);
    // A read as another type counts as absent: the int 12 read as a float gives the fallback, not
    // 12.0f.
    EXPECT_EQ(s().GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s().GetString("i", "d"), "d");
    EXPECT_EQ(s().GetFloat("f"), 1.5f);
    EXPECT_EQ(s().GetInt("f", -1), -1);
    EXPECT_EQ(s().GetString("s"), "12");
    EXPECT_EQ(s().GetInt("s", -1), -1);
    EXPECT_TRUE(s().HasKey("i") && s().HasKey("f") && s().HasKey("s"));
    s().SetString("i", "now text"); // a write replaces the type too
    EXPECT_EQ(s().GetInt("i", -1), -1);
    EXPECT_EQ(s().GetString("i"), "now text");
}

TEST_P(StoreContract, DropUncommittedGoesBackToTheLastCommit) {
    s().SetInt("kept", 1);
    s().SetString("name", "before");
    s().SetInt("doomed", 5);
    ASSERT_TRUE(s().Commit());

    s().SetInt("kept", 2);
    // Two writes to one key in the same frame. The drop must restore the committed 1, not the 2 in
    // between, so a store may not simply undo the latest write.
    s().SetInt("kept", 3);
    s().SetFloat("name", 9.0f); // retyped
    s().DeleteKey("doomed");
    s().SetInt("new", 4);
    // Created and deleted since the commit, so the drop must leave it absent rather than bring
    // back the 4.
    s().DeleteKey("new");
    s().SetInt("new2", 4);
    s().DropUncommitted();

    EXPECT_EQ(s().GetInt("kept"), 1);
    EXPECT_EQ(s().GetString("name"), "before");
    EXPECT_EQ(s().GetInt("doomed"), 5);
    EXPECT_FALSE(s().HasKey("new"));
    EXPECT_FALSE(s().HasKey("new2"));

    s().DropUncommitted(); // nothing pending: no change
    EXPECT_EQ(s().GetInt("kept"), 1);
}

TEST_P(StoreContract, DeleteAllIsUndoneLikeAnyWrite) {
    s().SetInt("a", 1);
    s().SetInt("b", 2);
    ASSERT_TRUE(s().Commit());
    // Changed before the wipe, so the rollback has to reach past both operations: a returns as 1,
    // not 10.
    s().SetInt("a", 10);
    s().DeleteAll();
    s().SetInt("c", 3);
    EXPECT_FALSE(s().HasKey("a"));
    EXPECT_EQ(s().GetInt("c"), 3);
    s().DropUncommitted();
    EXPECT_EQ(s().GetInt("a"), 1);
    EXPECT_EQ(s().GetInt("b"), 2);
    EXPECT_FALSE(s().HasKey("c"));

    // The same wipe, now committed. The drop that follows has nothing to undo, so a and b stay
    // gone and c stays 3.
    s().DeleteAll();
    s().SetInt("c", 3);
    ASSERT_TRUE(s().Commit());
    s().DropUncommitted();
    EXPECT_FALSE(s().HasKey("a"));
    EXPECT_FALSE(s().HasKey("b"));
    EXPECT_EQ(s().GetInt("c"), 3);
}

// A checked value is kept as one entry, but the plain view still has three keys of any type.
TEST_P(StoreContract, CompanionKeysReadAndWriteLikeAnyOtherKey) {
    // One write and what the companion keys must read afterwards. The fallbacks -1 and "-" mark a
    // key that is absent or holds another type.
    struct Step {
        const char* what;
        std::function<void(ie::IPrefsStore&)> act;
        int digestAsInt;        ///< GetInt("k_encryption_check", -1)
        const char* digestText; ///< GetString("k_encryption_check", "-")
        int index;              ///< GetInt("k_used_key", -1)
        const char* indexText;  ///< GetString("k_used_key", "-")
    };
    // The order matters, since each step works on what the previous ones left. The int 5 written
    // as the digest, for example, is still expected in the step that changes only the index.
    const Step steps[] = {
        {"checked write", [](ie::IPrefsStore& s) { s.SetChecked("k", 7, "0123456789abcdef0123456789abcdef", 3); }, -1,
         "0123456789abcdef0123456789abcdef", 3, "-"},
        {"digest as a text", [](ie::IPrefsStore& s) { s.SetString("k_encryption_check", "short"); }, -1, "short", 3, "-"},
        {"digest as an int", [](ie::IPrefsStore& s) { s.SetInt("k_encryption_check", 5); }, 5, "-", 3, "-"},
        {"index as a text", [](ie::IPrefsStore& s) { s.SetString("k_used_key", "two"); }, 5, "-", -1, "two"},
        {"checked write over both", [](ie::IPrefsStore& s) { s.SetChecked("k", 8, "abc", 4); }, -1, "abc", 4, "-"},
        {"index deleted", [](ie::IPrefsStore& s) { s.DeleteKey("k_used_key"); }, -1, "abc", -1, "-"},
        {"index as an int", [](ie::IPrefsStore& s) { s.SetInt("k_used_key", 2); }, -1, "abc", 2, "-"},
        {"value deleted", [](ie::IPrefsStore& s) { s.DeleteKey("k"); }, -1, "abc", 2, "-"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(s());
        EXPECT_EQ(s().GetInt("k_encryption_check", -1), step.digestAsInt);
        EXPECT_EQ(s().GetString("k_encryption_check", "-"), step.digestText);
        EXPECT_EQ(s().GetInt("k_used_key", -1), step.index);
        EXPECT_EQ(s().GetString("k_used_key", "-"), step.indexText);
        EXPECT_EQ(s().GetFloat("k_used_key", -1.0f), -1.0f);
        ie::PrefsCheckedRead r = s().GetChecked("k");
        // GetChecked gives an empty digest where the plain text read falls back, and index 0 where
        // the plain int read does. With "two" stored as the index, GetInt gives -1 but keyIndex is
        // 0.
        EXPECT_EQ(r.digest, step.digestText == std::string("-") ? "" : step.digestText);
        EXPECT_EQ(r.keyIndex, step.index == -1 ? 0 : step.index);
        // Deleting the value leaves its companions: after the last step value is null while "abc"
        // and 2 can still be read.
        EXPECT_EQ(r.value != nullptr, s().HasKey("k"));
        EXPECT_TRUE(s().HasKey("k_encryption_check"));
    }
    EXPECT_EQ(s().GetInt("k", -1), -1);
    // Companions alone, and a wipe of them, survive a commit and a dropped frame alike.
    ASSERT_TRUE(s().Commit());
    s().DeleteKey("k_encryption_check");
    // Both this new checked entry and the deletion before it are uncommitted, so the drop must
    // remove the first, companions included, and undo the second.
    s().SetChecked("other", std::string_view("text"), "d", 1);
    s().DropUncommitted();
    EXPECT_EQ(s().GetString("k_encryption_check"), "abc");
    EXPECT_EQ(s().GetInt("k_used_key"), 2);
    EXPECT_FALSE(s().HasKey("other") || s().HasKey("other_used_key"));
}

// The first call meets a store that was never written, the second one that has just been
// committed.
TEST_P(StoreContract, CommitWithNothingPendingSucceeds) {
    EXPECT_TRUE(s().Commit());
    EXPECT_TRUE(s().Commit());
}

// The maker's name becomes the test's suffix, so names in kMakers must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(kMakers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
