// Building the ranking entries.
#include "leaderboard/Scrolllist.h"

#include "base/stored_keys.h"
#include "kit/ui_kit.h"
#include "leaderboard/HSController.h"
#include "leaderboard/LeaderboardPanel.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "protocol/player_name.h"
#include "protocol/score_text.h"
#include "ui/CharacterChooser.h"

namespace {

// Accepts the part itself or a node below it as the named one, and passes null on for a missing
// part, so callers check only the result.
ie::Label* LabelIn(ie::Node* part, const char* name) {
    if (!part) return nullptr;
    ie::Node* n = part->name() == name ? part : part->FindDescendant(name);
    return n ? n->As<ie::Label>() : nullptr;
}

constexpr ie::Color kOwnRowColour{255, 240, 240, 255};

} // namespace

std::string Scrolllist::ShownScoreText(std::string text) {
    for (char& c : text)
        if (c == '*') c = ' ';
    return text;
}

Scrolllist::OwnEntry Scrolllist::OwnEntry::Now() {
    OwnEntry own;
    const std::string name = keys::PlayerName.Get();
    // The stored name goes through the same cleaning and cutting as the names it is compared with:
    // first cleaned, then cut to 20 code points. A name that is not valid UTF-8 leaves own.name
    // empty.
    if (ie::protocol::IsValidUtf8(name)) own.name = ie::protocol::FirstCodePoints(ie::protocol::CleanName(name), kServerNameLength);
    own.imgnum = CharacterChooser::choosen;
    return own;
}

bool Scrolllist::IsOwnRow(const ie::protocol::RankingRow& row, const OwnEntry& own) {
    // An empty own name matches nothing, otherwise a nameless row with the same picture would be
    // highlighted.
    return !own.name.empty() && row.name == own.name && row.imgnum == own.imgnum;
}

void Scrolllist::Start() {
    // Only reports the problem; Rebuild ends at the first entry it cannot spawn.
    if (!ie::Engine::Current().HasPrefab(ScrollEntry)) HSController::Log("Leaderboard: the entry template " + ScrollEntry + " is not registered");
}

void Scrolllist::Update(float) {
    // Follows the flag that HSController sets when a download starts and clears when it ends.
    if (LoadingText && LoadingText->activeSelf() != loading) LoadingText->SetActive(loading);
}

void Scrolllist::getScrollEntrys() {
    if (HSController::instance) Rebuild(ie::protocol::ParseRankingFields(HSController::instance->onlineHighscore).rows);
    else Rebuild({});
}

std::vector<ie::Node*> Scrolllist::Entries() const {
    std::vector<ie::Node*> out;
    if (!ScrollContain) return out;
    // Entries waiting for destruction are still children until the frame ends, so they are
    // filtered out here.
    for (const auto& c : ScrollContain->children())
        if (!c->destroyed() && c->activeSelf()) out.push_back(c.get());
    return out;
}

void Scrolllist::Rebuild(const std::vector<ie::protocol::RankingRow>& rows) {
    if (!ScrollContain) return;
    ie::Engine& engine = ie::Engine::Current();
    // Old entries go at the end of the frame; hidden now so they neither draw nor count.
    for (const auto& c : ScrollContain->children()) {
        if (c->destroyed()) continue;
        c->SetActive(false);
        engine.Destroy(c.get());
    }
    // Pointed into an entry that was just destroyed, so it must not survive the rebuild.
    King = nullptr;
    yourPosition = 0;
    const OwnEntry own = OwnEntry::Now();
    // A new ranking starts at the top, whatever the scroll position was.
    if (auto* scroll = ScrollContain->As<ie::ScrollList>()) scroll->scroll = 0;

    for (size_t g = 0; g < rows.size(); ++g) {
        const ie::protocol::RankingRow& row = rows[g];
        const int rank = static_cast<int>(g) + 1;

        ie::Node* entry = engine.Spawn(ScrollEntry, ScrollContain);
        if (!entry) return;
        // Rows are placed by index: the third (g = 2) sits at 2 * (104 + 10) = 228.
        entry->pos = {0, static_cast<float>(g) * (kEntryHeight + kEntryGap)};
        entry->scale = ScrollContain->scale;

        ie::Node* first = entry->child(0);
        ie::Label* rankLabel = LabelIn(first, "ScorePosition");
        ie::Node* crown = first ? first->child(1) : nullptr;
        if (rankLabel) rankLabel->text = std::to_string(rank);
        if (crown) crown->SetActive(rank == 1);
        // The gold is set before the own-row check below, so a player in first place gets the
        // own-row colour and keeps the crown.
        if (rank == 1) {
            King = crown;
            if (rankLabel) rankLabel->color = ui::color::Gold;
        }
        if (ie::Node* second = entry->child(1)) {
            ie::Node* icon = second->name() == "icon" ? second : second->FindDescendant("icon");
            if (ie::Image* img = icon ? icon->As<ie::Image>() : nullptr) img->sprite = HeadIcon("Kafalar/kafa" + std::to_string(row.imgnum));
        }
        ie::Label* scoreText = LabelIn(entry->child(2), "ScoreText");
        if (scoreText) scoreText->text = row.name;
        if (ie::Label* l = LabelIn(entry->child(3), "ScoreKac")) l->text = ShownScoreText(row.scoreText);
        if (ie::Node* fifth = entry->child(4)) {
            ie::Label* l = fifth->As<ie::Label>();
            if (!l && fifth->childCount() > 0) l = fifth->child(0)->As<ie::Label>();
            if (l) l->text = ie::protocol::DottedNumber(static_cast<uint64_t>(row.score));
        }
        // A row marked by the service is always highlighted and takes over yourPosition. The
        // comparison by name and picture applies only until a position is found, so of several
        // identical players only the first is taken.
        if (row.marked() || (yourPosition == 0 && IsOwnRow(row, own))) {
            if (scoreText) scoreText->color = ui::color::Bad;
            if (rankLabel) rankLabel->color = ui::color::Bad;
            yourPosition = rank;
            if (auto* band = entry->As<ie::Image>()) {
                band->color = kOwnRowColour;
                band->outline = ui::color::Bad;
                band->outlineWidth = 3;
            }
            // Found by name, because the badge is not one of the five parts addressed by position.
            if (ie::Node* you = entry->FindChild("You")) {
                you->SetActive(true);
                if (ie::Label* l = LabelIn(you, "Text")) l->text = LeaderboardPanel::YouText();
            }
        }
    }
}
