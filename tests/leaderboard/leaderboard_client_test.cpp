// The leaderboard client: display texts, URLs and hash, opening with and without network,
// the ranking list built from the downloaded fields, and what gets logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "base/Lang.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "leaderboard/HSController.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/Scrolllist.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/http_fake.h"
#include "platform/memory_store.h"
#include "platform/network.h"
#include "platform/random.h"
#include "protocol/md5.h"
#include "ui/CharacterChooser.h"
#include "ui/MenuSettings.h"

namespace {

// One step at 60 frames a second, so the 15 steps that LoadingTextShowsUntilTheAnswer waits
// through are a quarter of a second.
constexpr float kFrame = 1.0f / 60.0f;
// Must equal the secret in the config text of SetUp: the tests recompute the post's hash with it
// and search the log lines for it.
const char* const kSecret = "2251643430105099096659382336432";
const char* const kRanking = "https://lb.test:8443/gamedata/display.php";
// Ends at the question mark, because the rest depends on the player. The tests use it both to give
// the fake an answer for the post and to check how a request begins.
const char* const kPost = "https://lb.test:8443/gamedata/addscore.php?";

// Builds a ranking body of four fields an entry: name, dotted number, picture number and display
// text. Entry 2 becomes "Player2;998.000;2;998*Million;". The picture number is the rank modulo
// 12, so rank 11 asks for picture 11 and rank 12 for picture 0. The extra cells follow the last
// entry and serve to leave a group incomplete.
std::string Fields(int entries, int extra = 0) {
    std::string body;
    for (int i = 1; i <= entries; ++i)
        body += "Player" + std::to_string(i) + ";" + std::to_string(1000 - i) + ".000;" + std::to_string(i % 12) + ";" + std::to_string(1000 - i) + "*Million;";
    for (int i = 0; i < extra; ++i) body += "x;";
    return body;
}

// Runs the real panel, list and controller in an engine whose store, clock, random source, HTTP
// and network are fakes held by the fixture. A test sets the player's data and the canned answers
// first, then calls Open, which starts the download and the post, and reads the result from the
// request list, the list's entries or the log. The controller is reached through a static instance
// that outlives a scene, so its statics are reset before and after a test.
class LeaderboardClientTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs on a half-built fixture.
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "LeaderTestPrivKey001",
            "keys": ["LeadKey0", "LeadKey1", "LeadKey2", "LeadKey3", "LeadKey4"]},
            "leaderboard": {"host": "lb.test:8443", "secret": "2251643430105099096659382336432", "secretFile": ""}})",
                                    "leaderboard test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        HSController::ResetStatics();
        // The sink captures this fixture, so it may be called only while the fixture lives. SetUp
        // installs a new one for the next test.
        HSController::logSink = [this](const std::string& line) { log.push_back(line); };
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.http = &http;
        s.network = &network;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
        RegisterLeaderboardPrefabs(*engine);
        // The builder runs again whenever the scene is loaded and then overwrites panel. The list
        // pointer is not renewed with it, so a test that reloads the scene must look it up again.
        engine->RegisterScene("LeaderboardTest", [this](ie::Node& root) { panel = BuildLeaderboardPanel(root); });
        engine->LoadSceneNow("LeaderboardTest");
        ASSERT_NE(panel, nullptr);
        list = panel->GetBehaviourInChildren<Scrolllist>();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the fakes it was given and the static state still exist.
        engine.reset();
        HSController::ResetStatics();
        ResetAllGameState();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    // Activating the panel is what starts a download. With an answer that comes at once, three
    // frames are enough for the ranking to arrive, the rows to be built and the post to go out. To
    // open a second time, hide the panel first, so that the activation is a change.
    void Open() {
        panel->SetActive(true);
        Frames(3);
    }
    // Looked up at each call, so it follows panel when a scene load replaces it.
    ie::Node* NoConnection() { return panel->FindDescendant("NoConnection"); }
    // Gives null when the entry has no part of that name, so call it with names the row is known
    // to contain.
    static ie::Label* LabelOf(ie::Node* entry, const char* name) {
        ie::Node* n = entry->FindDescendant(name);
        return n ? n->As<ie::Label>() : nullptr;
    }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    // A fixed seed makes the random numbers the same in every run.
    ie::SeededRandom random{3};
    ie::FakeHttp http;
    // The network starts out present. A test without it must switch it off before Open, since the
    // check is made on opening.
    ie::FakeNetwork network{true};
    // Declared after the fakes: members are destroyed in reverse order, so the engine would go
    // before them even without TearDown.
    std::unique_ptr<ie::Engine> engine;
    ie::Node* panel = nullptr;
    Scrolllist* list = nullptr;
    std::vector<std::string> log;
};

// Digits are cut off, not rounded: 1234567 gives 1.234, though 1.235 would be nearer. Four digits
// are kept wherever the dot falls, as in 12.34 and 999.9. A value exactly on a threshold keeps the
// lower form, so 1000000 is still written out with dots and 1000000000 still reads Million.
TEST_F(LeaderboardClientTest, DisplayTextFollowsTheThresholds) {
    struct Case { int64_t r; const char* text; } cases[] = {
        {0, "0"},
        {950000, "950.000"},
        {1000000, "1.000.000"},
        {1234567, "1.234*Million"},
        {12345678, "12.34*Million"},
        {999999999, "999.9*Million"},
        {1000000000, "1.000*Million"},
        {2500000000, "2.500*Billion"},
        {1000000000000, "1.000*Billion"},
        {1234567890123, "1.234*Trillion"},
    };
    for (const auto& c : cases) EXPECT_EQ(HSController::ScoreDisplayText(c.r), c.text) << c.r;
}

TEST_F(LeaderboardClientTest, UrlEscapeKeepsOnlyUnreservedCharacters) {
    // Escaping works on bytes, not characters: the two UTF-8 bytes of the third case become two
    // escapes, in upper-case hex.
    struct Case { const char* in; const char* out; } cases[] = {
        {"Ada Lovelace & co", "Ada%20Lovelace%20%26%20co"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"\xc3\xa7" "ok", "%C3%A7ok"},
        {"+;=?/#%", "%2B%3B%3D%3F%2F%23%25"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HSController::UrlEscape(c.in), c.out) << c.in;
}

// The service can verify the hash only over the name as the player wrote it, so escaping belongs
// to the URL alone. The hash joins name, score, picture number, display text and secret in that
// order, with nothing between them.
TEST_F(LeaderboardClientTest, PostUrlEscapesTheNameButHashesItUnescaped) {
    // The player's data is set before Open, because opening already sends a post built from it.
    EncryptedPlayerPrefs::SetInt("PlayerUniqueid", 42);
    EncryptedPlayerPrefs::SetString("PlayerName", "Ada & Bob");
    GameManager::_Reputation = 1234567;
    CharacterChooser::choosen = 3;
    Open();
    HSController* hs = HSController::instance;
    ASSERT_NE(hs, nullptr);
    EXPECT_EQ(hs->secretKey, kSecret);
    // Takes the player's current data over into the fields PostUrl reads. It sends nothing itself:
    // the request count below is still the two from opening.
    hs->updateOnlineHighscoreData();
    // The first operand has to be a std::string, as two string literals cannot be joined with a
    // plus sign.
    const std::string hash = ie::Md5Hex(std::string("Ada & Bob") + "1234567" + "3" + "1.234*Million" + kSecret);
    // The spaces and the ampersand of the name are escaped, while the star in the scorestring goes
    // out as it is.
    const std::string expected = std::string(kPost) + "uniqueID=42&name=Ada%20%26%20Bob&score=1234567&imgnum=3&scorestring=1.234*Million&hash=" + hash;
    EXPECT_EQ(hs->PostUrl(), expected);
    EXPECT_EQ(HSController::BuildPostUrl("lb.test:8443", "42", "Ada & Bob", 1234567, 3, kSecret), expected);
    // Request 0 is the ranking and request 1 the post. No answers were canned here, so the post
    // does not depend on a successful download.
    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[1], expected) << "the post sent is the one built";
}

TEST_F(LeaderboardClientTest, OpeningDownloadsThenPostsAndHidesTheNoConnectionPanel) {
    http.RespondOk(kRanking, Fields(2));
    Open();
    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[0], kRanking);
    // rfind with position 0 can match at the very start alone, which makes it a test for how the
    // text begins.
    EXPECT_EQ(http.Requests()[1].rfind(kPost, 0), 0u);
    EXPECT_FALSE(NoConnection()->activeSelf());

    // Showing it again opens again.
    panel->SetActive(false);
    Frames(1);
    Open();
    // Two requests for each opening: the second one downloads and posts again instead of reusing
    // the first answer.
    EXPECT_EQ(http.Requests().size(), 4u);
}

TEST_F(LeaderboardClientTest, NoNetworkShowsTheNoConnectionPanelAndRequestsNothing) {
    // Must come before Open. The empty request list then shows that nothing was even tried, rather
    // than tried and failed.
    network.Set(false);
    Open();
    EXPECT_TRUE(NoConnection()->activeInHierarchy());
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(list->Entries().empty());
}

TEST_F(LeaderboardClientTest, TextsFollowTheLanguageChosenInTheSettings) {
    EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1); // past the first start: a choice counts
    // The delay is counted in polls, and the few frames of this test never reach 100000 of them.
    http.RespondOk(kRanking, Fields(1), 100000); // the ranking is slow: "Loading..." stays up
    // A text as the player sees it: empty when its label is not on screen.
    auto shown = [this](const char* part, const char* name) -> std::string {
        // Searches the part first, because both the header and the no-connection notice have a
        // label called Title.
        ie::Node* n = panel->FindDescendant(part)->FindDescendant(name);
        return n->activeInHierarchy() ? n->As<ie::Label>()->text : "";
    };
    // Read straight from the label, as nothing has been opened yet. The default language is
    // English.
    EXPECT_EQ(panel->FindDescendant("Header")->FindDescendant("Title")->As<ie::Label>()->text, "Best Freelancers");
    struct Case {
        bool open;   ///< the panel is open while the language changes, else opened after
        bool online; ///< else the no-connection notice shows
        int dropdown;
        Language language;
        const char* loading; ///< stays up behind the no-connection notice
        const char* offline;
        const char* hint;
    };
    // The cases run one after another on the same panel, so each starts from the language the one
    // before it left. Between them they cover a change while the panel is open and one made while
    // it is hidden, online as well as offline.
    const Case cases[] = {
        {false, true, 2, Language::Turkish, "Yükleniyor...", "", ""},
        {false, false, 2, Language::Turkish, "Yükleniyor...", "İnternet bağlantısı yok",
         "İnternete bağlanıp liderlik tablosunu yeniden aç."},
        {true, true, 1, Language::Russian, "Загрузка...", "", ""},
        {true, false, 2, Language::Turkish, "Yükleniyor...", "İnternet bağlantısı yok",
         "İnternete bağlanıp liderlik tablosunu yeniden aç."},
        {false, false, 3, Language::Spanish, "Cargando...", "Sin conexión a internet",
         "Conéctate a internet y vuelve a abrir la clasificación."},
        {true, true, 0, Language::English, "Loading...", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Set while preparing the case, since the next opening decides between the loading text
        // and the notice.
        network.Set(c.online);
        // Hiding first makes the Open below a real opening, whichever state the last case ended
        // in.
        panel->SetActive(false);
        Frames(1);
        if (c.open) Open();
        MenuSettings::StoreLanguage(c.dropdown);
        // One frame lets a panel that is already open pick up the new language.
        Frames(1);
        if (!c.open) Open();
        const Lang& lang = Lang::Of(c.language);
        EXPECT_EQ(shown("Header", "Title"), lang.BestFreelancers());
        EXPECT_EQ(shown("Card", "Intro"), lang.Guide7());
        // Expected offline too: the notice covers the loading text but does not switch it off.
        EXPECT_EQ(shown("ListFrame", "LoadingText"), c.loading);
        EXPECT_EQ(shown("NoConnection", "Title"), c.offline);
        EXPECT_EQ(shown("NoConnection", "Hint"), c.hint);
    }
}

TEST_F(LeaderboardClientTest, ThirtyEntriesWithTheCrownOnTheFirst) {
    http.RespondOk(kRanking, Fields(30));
    // Answers the post as well, so the whole exchange succeeds.
    http.RespondOk(kPost, "OK");
    Open();
    const auto entries = list->Entries();
    ASSERT_EQ(entries.size(), 30u);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The crown is found by position, as the second child of the entry's first child, so
        // reordering those parts in the row breaks this test.
        ie::Node* crown = entries[i]->child(0)->child(1);
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(crown->activeSelf(), i == 0) << "entry " << i + 1;
        EXPECT_EQ(LabelOf(entries[i], "ScorePosition")->text, std::to_string(i + 1));
    }
    EXPECT_EQ(list->King, entries[0]->child(0)->child(1));
    // The comparison below covers red, green and blue and leaves transparency out.
    const ie::Color gold = ui::color::Gold, first = LabelOf(entries[0], "ScorePosition")->color;
    EXPECT_TRUE(first.r == gold.r && first.g == gold.g && first.b == gold.b) << "rank 1 is yellow";
    EXPECT_NE(LabelOf(entries[1], "ScorePosition")->color.b, gold.b);

    // Field 1 in ScoreText, field 2 in the fifth part, field 3 picks the head, field 4 ScoreKac.
    ie::Node* second = entries[1];
    EXPECT_EQ(LabelOf(second, "ScoreText")->text, "Player2");
    EXPECT_EQ(second->child(4)->As<ie::Label>()->text, "998.000");
    EXPECT_EQ(LabelOf(second, "ScoreKac")->text, "998 Million") << "shown without the protocol's star";
    // Entry 2 carries 2 in its third field, which selects the head kafa2.
    EXPECT_EQ(second->FindDescendant("icon")->As<ie::Image>()->sprite, HeadIcon("Kafalar/kafa2"));
    // Index 10 is rank 11, whose picture number is 11 modulo 12, thus 11. A number without a head
    // falls back to a general icon instead of leaving the row without one.
    EXPECT_EQ(entries[10]->FindDescendant("icon")->As<ie::Image>()->sprite, "bust-in-silhouette") << "kafa11 is unknown";
    // Ranks start at 1, so 0 stands for no marked row.
    EXPECT_EQ(list->yourPosition, 0);
}

// The body splits into 11 texts. They make two full groups of four, and the three left over
// produce neither a row nor a half-filled one.
TEST_F(LeaderboardClientTest, ATrailingShortGroupIsDropped) {
    http.RespondOk(kRanking, Fields(2, 2)); // 8 fields, "x", "x" and the empty text after the last ";"
    Open();
    EXPECT_EQ(list->Entries().size(), 2u);
    // The result has one text more than there are separators, so a body that ends in ";" leaves an
    // empty text last. Code that counts entries has to divide by four rather than trust the size.
    EXPECT_EQ(HSController::SplitFields("a;b;"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(HSController::SplitFields(""), (std::vector<std::string>{""}));
}

// Grouping by four gives Ana a sound entry, then "Bo", "Smith", "900", "1" as the second. "Smith"
// stands where the dotted number belongs, so reading stops there. Cy's fields are shifted as well
// and are not shown.
TEST_F(LeaderboardClientTest, AnUnreadableEntryEndsTheListThereAndIsLogged) {
    // The second name carried the separator: its fields no longer line up.
    http.RespondOk(kRanking, "Ana;1.000;0;1.000;Bo;Smith;900;1;900;Cy;800;2;800;");
    // With the post accepted, the one log line expected below can come only from the ranking.
    http.RespondOk(kPost, "OK");
    Open();
    const auto entries = list->Entries();
    ASSERT_EQ(entries.size(), 1u) << "nothing after the fault is shown in the wrong labels";
    EXPECT_EQ(LabelOf(entries[0], "ScoreText")->text, "Ana");
    EXPECT_EQ(entries[0]->child(4)->As<ie::Label>()->text, "1.000");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "The high scores were not all readable: entry 2: the reputation is not a dotted number");
}

TEST_F(LeaderboardClientTest, AFailedDownloadKeepsTheLastRanking) {
    // Status 0 with an error text is a request that got no answer. The 503 further down is an
    // answer that refuses. Both count as a failed download.
    http.Respond(kRanking, ie::HttpResult{false, 0, "", "could not connect"});
    Open();
    EXPECT_TRUE(list->Entries().empty()) << "before the first success the list stays empty";

    http.RespondOk(kRanking, Fields(3));
    panel->SetActive(false);
    Open();
    ASSERT_EQ(list->Entries().size(), 3u);

    http.Respond(kRanking, ie::HttpResult{false, 503, "busy", ""});
    panel->SetActive(false);
    Open();
    const auto entries = list->Entries();
    ASSERT_EQ(entries.size(), 3u) << "shown again from the last download";
    EXPECT_EQ(LabelOf(entries[0], "ScoreText")->text, "Player1");
    // A failure has to end the loading state too, or the loading text would stay over the kept
    // rows.
    EXPECT_FALSE(list->loading);
}

// The service marks the player's row by sending 9999 as its fourth field. The mark is remembered
// as a rank counted from 1, so the second entry gives 2.
TEST_F(LeaderboardClientTest, TheMarkedEntryIsRedAndRemembered) {
    http.RespondOk(kRanking, "Ana;1.000;0;1.000;Me;900;1;9999;Bo;800;2;800;");
    Open();
    const auto entries = list->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(list->yourPosition, 2);
    const ie::Color red = ui::color::Bad;
    for (const char* name : {"ScoreText", "ScorePosition"}) {
        const ie::Color c = LabelOf(entries[1], name)->color;
        EXPECT_TRUE(c.r == red.r && c.g == red.g && c.b == red.b) << name;
        // The third row serves for comparison, since the first has a colour of its own.
        const ie::Color other = LabelOf(entries[2], name)->color;
        EXPECT_FALSE(other.r == red.r && other.g == red.g && other.b == red.b) << name;
    }
}

TEST_F(LeaderboardClientTest, LoadingTextShowsUntilTheAnswer) {
    // Two frames are too few for the 11th poll, and the 15 after them bring the total to 17, well
    // past it.
    http.RespondOk(kRanking, Fields(1), 10); // answered at the 11th poll
    panel->SetActive(true);
    Frames(2);
    EXPECT_TRUE(list->loading);
    EXPECT_TRUE(list->LoadingText->activeSelf());
    Frames(15);
    EXPECT_FALSE(list->loading);
    EXPECT_FALSE(list->LoadingText->activeSelf());
    EXPECT_EQ(list->Entries().size(), 1u);
}

TEST_F(LeaderboardClientTest, PostErrorsAreLoggedWithoutSecretOrQuery) {
    // The name contains a space, which the URL escapes. Searching the log for its first word
    // therefore finds the name in either form.
    EncryptedPlayerPrefs::SetString("PlayerName", "Secret Agent");
    http.RespondOk(kRanking, "");
    http.Respond(kPost, ie::HttpResult{false, 0, "", "TLS handshake failed"});
    Open();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "There was an error posting the high score: TLS handshake failed");

    // Cleared so that the count below covers the second failure alone.
    log.clear();
    http.Respond(kPost, ie::HttpResult{false, 403, "refused: bad hash", ""});
    panel->SetActive(false);
    Open();
    ASSERT_EQ(log.size(), 1u);
    // Only the beginning is fixed here; what follows may vary as long as it passes the checks in
    // the loop.
    EXPECT_EQ(log[0].rfind("There was an error posting the high score: ", 0), 0u);
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(kSecret), std::string::npos);
        EXPECT_EQ(line.find("hash="), std::string::npos);
        EXPECT_EQ(line.find("Secret"), std::string::npos);
    }
}

TEST_F(LeaderboardClientTest, SecretFileWinsAndIsTrimmed) {
    const std::string path = testing::TempDir() + "leaderboard_secret_test";
    {
        // Closed again before the settings are read, because the text may stay in the stream's
        // buffer until then.
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("  1234567890123456789012345678901\n", f);
        std::fclose(f);
    }
    // The secret from SetUp is still in the config, so this shows which of the two sources wins.
    config.Set("leaderboard.secretFile", path);
    // Provides the controller without opening the panel, so no request is made.
    HSController* hs = HSController::Ensure();
    hs->ReadSettings(config);
    EXPECT_EQ(hs->secretKey, "1234567890123456789012345678901");
    config.Set("leaderboard.secretFile", path + ".missing");
    hs->ReadSettings(config);
    EXPECT_TRUE(hs->secretKey.empty()) << "no fallback to a secret the service does not share";
    ASSERT_FALSE(log.empty());
    // The secret read from the file a moment ago must not turn up in the message about the missing
    // one.
    EXPECT_EQ(log.back().find("1234567890"), std::string::npos);
    std::remove(path.c_str());
}

// The controller keeps the downloaded fields across scene loads, which is why there may be just
// one: a second would hold a ranking of its own.
TEST_F(LeaderboardClientTest, OneInstanceSurvivesSceneLoadsAndCopiesRemoveThemselves) {
    http.RespondOk(kRanking, Fields(2));
    Open();
    HSController* kept = HSController::instance;
    ASSERT_NE(kept, nullptr);
    ie::Node* copy = engine->sceneRoot().CreateChild("Copy");
    // A surplus controller removes its whole node, not just itself, so never put one on a node
    // that carries something else.
    copy->AddBehaviour<HSController>();
    Frames(1);
    EXPECT_EQ(HSController::instance, kept);
    EXPECT_EQ(engine->FindAny("Copy"), nullptr) << "the copy destroyed its node";

    engine->LoadSceneNow("LeaderboardTest"); // a new office: a new panel, the same controller
    list = panel->GetBehaviourInChildren<Scrolllist>();
    EXPECT_EQ(HSController::instance, kept);
    // Two entries of four fields and the empty text after the last separator make nine.
    EXPECT_EQ(kept->onlineHighscore.size(), 9u);
    // The download must fail here, so that the rows seen on the new panel can come only from the
    // kept fields.
    http.Respond(kRanking, ie::HttpResult{false, 0, "", "offline"});
    Open();
    EXPECT_EQ(list->Entries().size(), 2u) << "the new panel shows the kept ranking";
}

} // namespace

// The notice has two messages: Unreachable for a service that does not answer and NoNetwork for a
// device without a connection. A failed download brings up the notice only while there is no
// ranking to show.
TEST_F(LeaderboardClientTest, AServiceThatDoesNotAnswerSaysSoAndRetryFetchesAgain) {
    http.Respond(kRanking, ie::HttpResult{false, 0, "", "could not connect"});
    Open();
    ASSERT_TRUE(NoConnection()->activeInHierarchy()) << "a message instead of a blank list";
    EXPECT_TRUE(panel->FindDescendant("Unreachable")->activeInHierarchy());
    EXPECT_FALSE(panel->FindDescendant("NoNetwork")->activeInHierarchy());
    ie::Node* retry = panel->FindDescendant("Retry");
    ASSERT_NE(retry, nullptr);

    http.RespondOk(kRanking, Fields(3));
    // Taken after the failed opening, so the difference counts what the tap on Retry sends.
    const size_t before = http.Requests().size();
    ASSERT_TRUE(engine->Tap(retry));
    Frames(3);
    EXPECT_EQ(http.Requests().size(), before + 2) << "the ranking and the post again";
    EXPECT_FALSE(NoConnection()->activeInHierarchy());
    EXPECT_EQ(list->Entries().size(), 3u);

    // With a ranking already shown, a later failure keeps it and shows no message.
    http.Respond(kRanking, ie::HttpResult{false, 503, "busy", ""});
    panel->SetActive(false);
    Open();
    EXPECT_FALSE(NoConnection()->activeInHierarchy());
    EXPECT_EQ(list->Entries().size(), 3u);
}

// Retry repeats the network check as well as the download, so the player need not close and reopen
// the panel after connecting.
TEST_F(LeaderboardClientTest, WithoutNetworkRetryChecksAgain) {
    network.Set(false);
    Open();
    ASSERT_TRUE(panel->FindDescendant("NoNetwork")->activeInHierarchy());
    EXPECT_FALSE(panel->FindDescendant("Unreachable")->activeInHierarchy());
    network.Set(true);
    http.RespondOk(kRanking, Fields(2));
    ASSERT_TRUE(engine->Tap(panel->FindDescendant("Retry")));
    Frames(3);
    EXPECT_FALSE(NoConnection()->activeInHierarchy());
    EXPECT_EQ(list->Entries().size(), 2u);
}

// A row is the player's own when both name and picture number match, and the first such row wins.
// Comparing the name alone would mark the namesake in the second case.
TEST_F(LeaderboardClientTest, ThePlayersOwnRowIsMarkedByNameAndPicture) {
    struct Case {
        const char* body;
        int own; ///< rank of the marked row, 0 for none
    } cases[] = {
        {"Ana;1.000;0;1.000;Deniz;900;2;900;Bo;800;2;800;", 2},
        {"Deniz;1.000;5;1.000;Deniz;900;2;900;", 2},  // a namesake with another picture
        {"Deniz;1.000;2;1.000;Deniz;900;2;900;", 1},  // the first of two alike
        {"Ana;1.000;0;1.000;Bo;800;2;800;", 0},       // not in the top
        {"Ana;1.000;0;1.000;Me;900;1;9999;", 2},      // the service's own mark still counts
    };
    // The stored name has spaces around it while the ranking has none, so the match needs the
    // trimmed name.
    EncryptedPlayerPrefs::SetString("PlayerName", "  Deniz ");
    CharacterChooser::choosen = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        http.RespondOk(kRanking, c.body);
        // Hiding makes Open download the new body. Otherwise the rows of the case before would be
        // checked.
        panel->SetActive(false);
        Open();
        EXPECT_EQ(list->yourPosition, c.own);
        const auto entries = list->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i]->FindChild("You")->activeSelf(), static_cast<int>(i) + 1 == c.own) << i;
    }
}

// The star is replaced by a space on screen only. A text without one, such as 900, is shown
// unchanged.
TEST_F(LeaderboardClientTest, TheScoreShowsWithoutTheProtocolsStar) {
    http.RespondOk(kRanking, "Ana;1.234.567.890;0;1.234*Billion;Bo;2.500.000;1;2.500*Million;Cy;900;2;900;");
    Open();
    const auto entries = list->Entries();
    ASSERT_EQ(entries.size(), 3u);
    const char* shown[] = {"1.234 Billion", "2.500 Million", "900"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LabelOf(entries[i], "ScoreKac")->text, shown[i]);
    // What is posted keeps the protocol's form.
    EXPECT_EQ(HSController::ScoreDisplayText(1234567890), "1.234*Billion");
}
