// The leaderboard's requests.
#include "leaderboard/HSController.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "leaderboard/Scrolllist.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "protocol/md5.h"
#include "protocol/ranking.h"
#include "protocol/score_post.h"
#include "protocol/score_text.h"
#include "ui/CharacterChooser.h"

HSController* HSController::instance = nullptr;
std::function<void(const std::string&)> HSController::logSink;

namespace {

std::string Trim(const std::string& s) {
    // The kept part is the half-open range from a to b. Text made only of blanks ends with a equal
    // to b and gives an empty string, which ReadSettings treats as no secret.
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// What went wrong with a request, fit for the log: the client's error text never holds the
// URL's query, and a status says nothing about the request.
std::string Failure(const ie::HttpResult& r) {
    // Order matters: the client's own error text is the most specific, then a status the server
    // did send, and status 0 without any text means that nothing came back.
    if (!r.error.empty()) return r.error;
    if (r.status != 0) return "HTTP status " + std::to_string(r.status);
    return "no response";
}

} // namespace

void HSController::ResetStatics() {
    instance = nullptr;
    logSink = nullptr;
}

void HSController::Log(const std::string& line) {
    if (logSink) logSink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

HSController* HSController::Ensure() {
    // Calls after the first return the same object, so the ranking and the panel binding held by
    // it are shared by all callers.
    if (instance) return instance;
    ie::Engine& engine = ie::Engine::Current();
    ie::Node* node = engine.persistentRoot().CreateChild("HSController");
    node->size = {0, 0};
    return node->AddBehaviour<HSController>(); // Awake makes it the instance
}

void HSController::Awake() {
    // An instance that is not kept stops here and leaves its settings unread.
    if (!ie::KeepSingleInstance(this, instance)) return;
    if (const ie::Config* config = ie::services().config) ReadSettings(*config);
}

void HSController::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate being destroyed must not
    // unregister the one that stays.
    if (instance == this) instance = nullptr;
}

void HSController::ReadSettings(const ie::Config& config) {
    settingsRead_ = true;
    const std::string host = config.GetString("leaderboard.host");
    addScoreURL = host + std::string(ie::protocol::kAddScorePath) + "?";
    highscoreURL = host + std::string(ie::protocol::kRankingPath);
    secretKey = config.GetString("leaderboard.secret");
    const std::string file = config.GetString("leaderboard.secretFile");
    // A configured file replaces "leaderboard.secret" completely: if it cannot be read, the secret
    // becomes empty and does not fall back to the setting. Trimming drops the line end that
    // editors add, which would otherwise change the hash.
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        secretKey = in ? Trim(text.str()) : "";
        if (secretKey.empty()) Log("The leaderboard secret file could not be read; scores will not be posted.");
    }
}

void HSController::PanelShown(ie::Node* noConnection, Scrolllist* panelList) {
    _NoConnection = noConnection;
    list = panelList;
    Opening();
}

void HSController::PanelGone(Scrolllist* panelList) {
    // Another panel may already have bound itself when the old one reports that it is gone, so
    // only the panel still bound may clear the pointers. This also makes a second call for the
    // same panel harmless.
    if (list != panelList) return;
    list = nullptr;
    _NoConnection = nullptr;
}

void HSController::Opening() {
    ie::INetwork* network = ie::services().network;
    // A missing network service counts as no network.
    if (!network || !network->Reachable()) {
        offline = Offline::NoNetwork;
        if (_NoConnection) _NoConnection->SetActive(true);
        return;
    }
    // Cleared before the requests, so a reason left from an earlier opening does not stay while
    // this one waits.
    offline = Offline::None;
    startGetScores();
    // The ranking is requested before the post and is not fetched again afterwards, so the list
    // shown may lack the score sent by this opening.
    startPostScores();
    if (_NoConnection) _NoConnection->SetActive(false);
}

void HSController::startGetScores() { StartRoutine(GetScores()); }

void HSController::startPostScores() { StartRoutine(PostScores()); }

std::string HSController::ScoreDisplayText(int64_t r) { return ie::protocol::ScoreDisplayText(r); }

void HSController::updateOnlineHighscoreData() {
    uniqueID = std::to_string(keys::PlayerUniqueid.Get());
    name3 = keys::PlayerName.Get();
    score = GameManager::_Reputation;
    imgnum = CharacterChooser::choosen;
    // Derived from score, so it must come after score is set; the post sends both.
    scorestring = ScoreDisplayText(score);
}

std::string HSController::Md5Sum(const std::string& text) { return ie::Md5Hex(text); }

std::string HSController::UrlEscape(std::string_view text) { return ie::protocol::UrlEscape(text); }

std::string HSController::PostUrlAt(const std::string& addScore, const std::string& id, const std::string& name,
                                    int64_t score, int imgnum, const std::string& scoreText, const std::string& secret) {
    // The query is appended directly, so addScore has to bring its own "?".
    return "https://" + addScore + ie::protocol::ScorePostQuery({id, name, score, imgnum, scoreText}, secret);
}

std::string HSController::BuildPostUrl(const std::string& host, const std::string& id, const std::string& name, int64_t score,
                                       int imgnum, const std::string& secret) {
    return PostUrlAt(host + std::string(ie::protocol::kAddScorePath) + "?", id, name, score, imgnum, ScoreDisplayText(score), secret);
}

std::string HSController::PostUrl() const {
    return PostUrlAt(addScoreURL, uniqueID, name3, score, imgnum, scorestring, secretKey);
}

std::vector<std::string> HSController::SplitFields(const std::string& body) { return ie::protocol::SplitFields(body); }

ie::Routine HSController::PostScores() {
    updateOnlineHighscoreData();
    // Checked after the fields are refreshed, so they are current even when nothing is sent.
    if (secretKey.empty()) {
        Log("There was an error posting the high score: no leaderboard secret is configured");
        co_return;
    }
    const ie::HttpResult result = co_await ie::HttpGet(PostUrl());
    if (!result.ok) Log("There was an error posting the high score: " + Failure(result));
}

ie::Routine HSController::GetScores() {
    if (list) list->loading = true;
    const ie::HttpResult result = co_await ie::HttpGet(RankingUrl());
    if (result.ok) {
        // Replaced only on success: after a failed download the previous ranking stays and is
        // drawn again below.
        onlineHighscore = SplitFields(result.body);
        // The rows before a fault are still shown; the fault is worth a line in the log.
        const ie::protocol::Ranking ranking = ie::protocol::ParseRankingFields(onlineHighscore);
        if (!ranking.ok()) Log("The high scores were not all readable: " + ranking.error);
    } else {
        Log("There was an error getting the high scores: " + Failure(result));
    }
    // Without an answer and without an earlier ranking the list would stay blank: say so.
    const bool nothingToShow = ie::protocol::ParseRankingFields(onlineHighscore).rows.empty();
    // A failed request with earlier rows still gives None, so the old ranking stays visible; only
    // a failure with no readable row gives Unreachable. A successful but empty answer also counts
    // as None.
    offline = !result.ok && nothingToShow ? Offline::Unreachable : Offline::None;
    if (_NoConnection && offline == Offline::Unreachable) _NoConnection->SetActive(true);
    // The panel may have changed while waiting: use the one bound now.
    if (list) {
        // Cleared whether or not the download worked, otherwise the loading text would stay up
        // after a failure.
        list->loading = false;
        list->getScrollEntrys();
    }
}
