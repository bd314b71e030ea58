// Talks to the leaderboard web service: posts the player's reputation and downloads the
// ranking whenever the leaderboard panel is shown.
//
// One instance lives on a persistent node of its own ("HSController"), so the last ranking
// and a request in flight survive scene changes. The panel of each scene binds to it while
// shown: for this controller "started / enabled again" means "its panel was shown".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace ie {
class Config;
}
class Scrolllist;

class HSController : public ie::Behaviour {
public:
    static HSController* instance;

    ie::Node* _NoConnection = nullptr; ///< shown when the device has no network
    std::string secretKey;             ///< shared with the service; never logged
    std::string addScoreURL;           ///< host + "/gamedata/addscore.php?"
    std::string highscoreURL;          ///< host + "/gamedata/display.php"
    std::string uniqueID;              ///< decimal text of "PlayerUniqueid"
    std::string name3;                 ///< "PlayerName"
    int64_t score = 0;                 ///< the reputation posted
    std::string scorestring;           ///< its display text
    int imgnum = 0;                    ///< the active character
    std::vector<std::string> onlineHighscore; ///< the last downloaded ranking, split into fields
    Scrolllist* list = nullptr;        ///< the list of the shown panel, or null
    // Why no ranking can be shown: no network, or the service did not answer (and no
    // earlier ranking is there to show instead).
    enum class Offline { None, NoNetwork, Unreachable };
    Offline offline = Offline::None;

    // The kept instance, made on first use under the persistent root.
    static HSController* Ensure();

    void Awake() override;
    void OnDestroy() override;

    // A panel was shown: bind to its parts and open (network check, then the requests).
    void PanelShown(ie::Node* noConnection, Scrolllist* panelList);
    // The panel went away (hidden or destroyed).
    void PanelGone(Scrolllist* panelList);

    // Opening: no network shows _NoConnection and requests nothing; otherwise the ranking
    // download and the score post start (in that order) and _NoConnection hides.
    void Opening();
    void startGetScores();
    void startPostScores();
    void updateOnlineHighscoreData();
    static std::string Md5Sum(const std::string& text);
    ie::Routine PostScores();
    ie::Routine GetScores();

    // Reads host and secret from the settings: "leaderboard.host", "leaderboard.secret", or
    // the trimmed contents of "leaderboard.secretFile" when that is set.
    void ReadSettings(const ie::Config& config);

    // The request URLs as the service expects them (from the fields above).
    std::string PostUrl() const;
    std::string RankingUrl() const { return "https://" + highscoreURL; }

    // RFC 3986: letters, digits and - . _ ~ stay; every other byte becomes %XX.
    static std::string UrlEscape(std::string_view text);
    // The score text of reputation R: the dotted number up to one million, then its first
    // five characters followed by "*Million", "*Billion" or "*Trillion".
    static std::string ScoreDisplayText(int64_t reputation);
    // The post URL for the given data (the name unescaped; it is escaped here, hashed as is).
    static std::string BuildPostUrl(const std::string& host, const std::string& uniqueID, const std::string& name, int64_t score,
                                    int imgnum, const std::string& secret);
    // The body split at ";" as a text split does: "a;b;" gives "a", "b", "".
    static std::vector<std::string> SplitFields(const std::string& body);

    // Developer diagnostics (the engine log). Tests replace it to listen.
    static std::function<void(const std::string&)> logSink;
    static void Log(const std::string& line);

    static void ResetStatics();

private:
    // The post URL under an add-score address (host and path, ending in "?").
    static std::string PostUrlAt(const std::string& addScore, const std::string& uniqueID, const std::string& name,
                                 int64_t score, int imgnum, const std::string& scoreText, const std::string& secret);
    bool settingsRead_ = false;
};
