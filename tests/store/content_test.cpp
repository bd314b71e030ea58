// Content files: typed fields, and messages that name the file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/json_text.h"

// Checks how content files are parsed and read, and how a subsystem keeps the values it got from
// one. ContentFile parses a text, then typed getters take a parent value and a field name. A
// getter that meets a problem still returns, and the file keeps the first message, so a reader can
// run to its end and look at ok() or error() once. ContentSlot pairs a file name with such a
// reader function and takes over the new values only when the whole read succeeded.
TEST(ContentFile, ReadsTypedFieldsInFileOrder) {
    ie::ContentFile f;
    ASSERT_TRUE(f.LoadText(R"({
        // comments are allowed
        "rows": [
            {"name": "Laptop", "price": 120, "rate": 0.5, "sold": true, "big": 9007199254740993},
            {"name": "Desk", "price": 40.0, "rate": 2, "sold": false, "big": -1}
        ],
        "zeta": 1, "alpha": 2
    })", "shop.json"));
    const auto& rows = f.Array(f.root(), "rows").elements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(f.Text(rows[0], "name"), "Laptop");
    EXPECT_EQ(f.Int(rows[0], "price", 0), 120);
    EXPECT_EQ(f.Number(rows[0], "rate"), 0.5);
    EXPECT_TRUE(f.Bool(rows[0], "sold"));
    // This is 2^53 + 1, which a double cannot hold; going through one would give 9007199254740992.
    EXPECT_EQ(f.Int64(rows[0], "big"), 9007199254740993LL) << "read from the exact text";
    // Written as 40.0 in the file: a zero fraction still counts as a whole number, while 1.5 is
    // refused in the next test.
    EXPECT_EQ(f.Int(rows[1], "price"), 40);
    EXPECT_EQ(f.Number(rows[1], "rate"), 2.0);
    EXPECT_EQ(rows[1].path(), "rows[1]");
    ASSERT_EQ(f.root().members().size(), 3u);
    // A container sorted by name would put alpha ahead of zeta; index 0 is rows.
    EXPECT_EQ(f.root().members()[1].first, "zeta");
    // Checked last, so it covers the reads above: one failed getter among them would have left a
    // message.
    EXPECT_TRUE(f.ok()) << f.error();
}

TEST(ContentFile, FirstProblemIsReportedWithFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The path in a message leads to the exact value, with rows counted from 0. The number
    // 99999999999 does not fit a 32-bit int, yet it must be reported as written and not wrapped
    // into the range.
    const Case cases[] = {
        {R"({"rows": [{"price": 1}, {"price": "ten"}]})", "shop.json: rows[1].price: expected a whole number, found a text"},
        {R"({"rows": [{"price": 1}, {}]})", "shop.json: rows[1].price: missing"},
        {R"({"rows": [{"price": 1.5}]})", "shop.json: rows[0].price: expected a whole number"},
        {R"({"rows": [{"price": -3}]})", "shop.json: rows[0].price: expected a whole number from 0 to 500, found -3"},
        {R"({"rows": [{"price": 99999999999}]})", "shop.json: rows[0].price: expected a whole number from 0 to 500, found 99999999999"},
        {R"({"rows": [5]})", "shop.json: rows[0]: expected an object with \"price\", found a number"},
        {R"({"rows": {"price": 1}})", "shop.json: rows: expected a list, found an object"},
        {R"({})", "shop.json: rows: missing"},
    };
    for (const Case& c : cases) {
        ie::ContentFile f;
        ASSERT_TRUE(f.LoadText(c.json, "shop.json"));
        // The results are ignored because only the message matters. When rows is missing or no
        // list, the loop must still be harmless and the message about rows must stay.
        for (const auto& row : f.Array(f.root(), "rows").elements()) f.Int(row, "price", 0, 500);
        f.Text(f.root(), "late"); // a later problem does not replace the first
        EXPECT_EQ(f.error(), c.message) << c.json;
    }
}

TEST(ContentFile, TextsAndOwnChecks) {
    ie::ContentFile f;
    ASSERT_TRUE(f.LoadText(R"({"a": "", "b": ""})", "x.json"));
    EXPECT_EQ(f.Text(f.root(), "a", /*allowEmpty=*/true), "");
    EXPECT_TRUE(f.ok());
    // The same empty text is an error without the flag, yet the getter still returns it, so the
    // caller carries on with a usable value.
    EXPECT_EQ(f.Text(f.root(), "b"), "");
    EXPECT_EQ(f.error(), "x.json: b: must not be empty");

    // A second file is needed because the first already holds an error, which later ones do not
    // replace.
    ie::ContentFile g;
    ASSERT_TRUE(g.LoadText(R"({"rows": [1, 2]})", "y.json"));
    // Rules the getters do not know are added by the caller; Fail puts the file name and the path
    // of the given value in front of the words.
    g.Fail(g.Array(g.root(), "rows"), "must hold 3 rows");
    EXPECT_EQ(g.error(), "y.json: rows: must hold 3 rows");
}

TEST(ContentFile, NameListsReadEveryNameOrSayWhichOneIsNot) {
    struct Case {
        const char* json;
        size_t length; ///< 0: any length
        const char* message; ///< "" when the list reads
    };
    // A wrong length is reported against the row that holds the list, a bad name against its own
    // place, as in row.looks[1]. Empty names and non-texts count as bad alike.
    const Case cases[] = {
        {R"({"row": {"looks": ["cat", "dog", "owl"]}})", 3, ""},
        {R"({"row": {"looks": ["cat"]}})", 0, ""},
        {R"({"row": {"looks": ["cat", "dog"]}})", 3, "x.json: row: looks: expected three icons"},
        {R"({"row": {"looks": ["cat", 7, "owl"]}})", 3, "x.json: row.looks[1]: expected an icon"},
        {R"({"row": {"looks": ["cat", "dog", ""]}})", 0, "x.json: row.looks[2]: expected an icon"},
        {R"({"row": {"looks": [""]}})", 3, "x.json: row: looks: expected three icons"}, // the length first
        {R"({"row": {"looks": "cat"}})", 0, "x.json: row.looks: expected a list, found a text"},
        {R"({"row": {}})", 0, "x.json: row.looks: missing"},
    };
    for (const Case& c : cases) {
        ie::ContentFile f;
        ASSERT_TRUE(f.LoadText(c.json, "x.json"));
        // The two phrases end up in the messages: the first says what each name should be, the
        // second what the full list should hold.
        const std::vector<std::string> names = f.Names(f.Object(f.root(), "row"), "looks", "an icon", c.length, "three icons");
        EXPECT_EQ(f.error(), c.message) << c.json;
        if (f.ok()) {
            ASSERT_FALSE(names.empty()) << c.json;
            EXPECT_EQ(names.front(), "cat") << c.json;
            // With length 0 any count is accepted, and the one such case that reads holds a single
            // name.
            EXPECT_EQ(names.size(), c.length ? c.length : 1) << c.json;
        }
    }
}

TEST(ContentFile, BadJsonAndMissingFile) {
    ie::ContentFile f;
    EXPECT_FALSE(f.LoadText("{\"a\": [1, }", "bad.json"));
    // Only the start is compared, since the parser may add details after it.
    EXPECT_EQ(f.error().rfind("bad.json: not valid JSON", 0), 0u) << f.error();
    // The object still carries the error of the bad text, so the new load must bring its own
    // message.
    EXPECT_FALSE(f.Load("no-such-file.json"));
    EXPECT_NE(f.error().find("no-such-file.json"), std::string::npos);
    std::string text, error;
    EXPECT_TRUE(ie::LoadContentFile("config.json", &text, &error)) << error;
    EXPECT_NE(text.find("privateKey"), std::string::npos);
}

namespace {

// A value nested `depth` levels deep: lists, objects under a key, or the two in turn.
std::string Nested(int depth, const char* kind) {
    // Closers are collected in opening order and reversed at the end. For "mixed" at depth 2 the
    // openers are an object then a list, giving {"a":[1]}.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        // Any kind other than "lists" and "mixed" gives objects; "mixed" starts with an object and
        // puts lists at the odd levels.
        const bool list = std::string(kind) == "lists" || (std::string(kind) == "mixed" && i % 2 == 1);
        open += list ? "[" : "{\"a\":";
        close += list ? ']' : '}';
    }
    return open + "1" + std::string(close.rbegin(), close.rend());
}

} // namespace

// Nesting is capped before anything walks the tree, so a hostile file is a message, not a
// stack overflow (the sanitizer build would catch one).
TEST(ContentFile, DeepNestingIsAnErrorNamingTheFile) {
    struct Case {
        int depth;
        const char* kind;
        bool loads;
    };
    // The first four rows pin the limit from both sides: exactly kMaxJsonDepth loads, one more
    // does not, for lists and objects alike.
    const Case cases[] = {
        {ie::kMaxJsonDepth, "lists", true},     {ie::kMaxJsonDepth, "objects", true},
        {ie::kMaxJsonDepth + 1, "lists", false}, {ie::kMaxJsonDepth + 1, "objects", false},
        {100000, "lists", false},               {100000, "objects", false},
        {100000, "mixed", false},
    };
    for (const Case& c : cases) {
        ie::ContentFile f;
        const bool loaded = f.LoadText(Nested(c.depth, c.kind), "deep.json");
        EXPECT_EQ(loaded, c.loads) << c.depth << " " << c.kind;
        if (c.loads) {
            EXPECT_TRUE(f.ok()) << f.error();
        } else {
            EXPECT_EQ(f.error(), "deep.json: nested more than " + std::to_string(ie::kMaxJsonDepth) + " deep")
                << c.depth << " " << c.kind;
        }
    }
}

namespace {

struct Prices {
    // None of the texts below holds 7, so seeing it means that no file has been taken over.
    int price = 7;
};

void ReadPrices(ie::ContentFile& file, Prices& out) {
    out.price = file.Int(file.root(), "price", 0, 500);
    // ok() must come first: only after a good read is "price" known to exist, so that the result
    // of Find may be dereferenced.
    if (file.ok() && out.price == 13) file.Fail(*file.root().Find("price"), "no row may cost 13");
}

} // namespace

// A subsystem's file: a bad reload keeps the last good values, and a screen built without
// the start's check reads the file on first use.
TEST(ContentSlot, KeepsTheLastGoodFile) {
    ie::ContentSlot<Prices> slot{"no-such-file.json", ReadPrices};
    // Get gives no error of its own here; the explicit Load below is what tells the cause.
    EXPECT_EQ(slot.Get().price, 7) << "a missing file leaves the defaults";
    std::string error;
    EXPECT_FALSE(slot.Load(&error));
    EXPECT_NE(error.find("no-such-file.json: the content file is missing"), std::string::npos) << error;

    struct Case {
        const char* json;
        const char* error; ///< "" when the text loads
        int price;         ///< what the slot holds afterwards
    };
    // The rows run in order on one slot, so each price depends on those before it: 40 outlasts
    // three bad texts until 90 loads. In the row with 13 the reader has already written 13 to its
    // output when it fails, and the slot must still answer 40.
    const Case cases[] = {
        {R"({"price": 40})", "", 40},
        {R"({"price": "ten"})", "p.json: price: expected a whole number, found a text", 40},
        {R"({"price": 13})", "p.json: price: no row may cost 13", 40},
        {"{\"price\": ", "p.json: not valid JSON", 40},
        {R"({"price": 90})", "", 90},
    };
    for (const Case& c : cases) {
        // Emptied per row so that a message from an earlier text cannot pass for this one's.
        error.clear();
        EXPECT_EQ(slot.LoadText(c.json, "p.json", &error), *c.error == '\0') << c.json;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " gave " << error;
        EXPECT_EQ(slot.Get().price, c.price) << c.json;
    }
}

TEST(ContentSlot, ReadsItsFileOnFirstUse) {
    struct Clock {
        int basePrice = 0;
    };
    ie::ContentSlot<Clock> slot{"clock.json", [](ie::ContentFile& file, Clock& out) {
                                    out.basePrice = file.Int(file.root(), "dayUpgradeBasePrice", 1);
                                }};
    // The field starts at 0 and the reader asks for at least 1, so this can hold only if Get
    // itself read the file.
    EXPECT_GE(slot.Get().basePrice, 1) << "the file was read without an explicit load";
}
