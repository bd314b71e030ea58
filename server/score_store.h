// Where the players' entries live: SQLite (a file, the default) or PostgreSQL (shared by
// several server processes). Both run the cheat detector's decision inside one transaction,
// so two posts of one player never interleave.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cheat_rules.h"
#include "protocol/ranking.h"

namespace ies {

using RankEntry = ie::protocol::RankingRow; ///< one entry of the ranking text

// A player's stored row, for tests and tools.
struct StoredPlayer {
    PlayerRecord record;
    std::string flagReason;
    int64_t posts = 0;
};

using Judge = std::function<Verdict(const std::optional<PlayerRecord>& previous)>;

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // Reads the player's row, asks judge, applies its decision, all in one transaction.
    // False (with *error) when the database failed; *verdict is then meaningless.
    virtual bool Submit(const ScorePost& post, int64_t nowMs, const Judge& judge, Verdict* verdict, std::string* error) = 0;
    // Unflagged players by score (higher first; equal scores: who got there first).
    virtual bool Top(int limit, std::vector<RankEntry>* out, std::string* error) = 0;
    virtual bool Get(int64_t uniqueId, std::optional<StoredPlayer>* out, std::string* error) = 0;
    virtual bool CountPlayers(int64_t* out, std::string* error) = 0;
    // Bulk insert for benchmarks (one transaction).
    virtual bool InsertForTest(const std::vector<std::pair<ScorePost, bool /*flagged*/>>& rows, int64_t nowMs, std::string* error) = 0;
    virtual std::string Describe() const = 0; ///< "sqlite" or "postgresql" (never the address)
};

// "postgresql://..." or "postgres://..." opens PostgreSQL with that connection URI; anything
// else is a SQLite file path. poolSize: connections kept (PostgreSQL only).
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& location, int poolSize, std::string* error);

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error);
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& uri, int poolSize, std::string* error);

bool IsPostgresLocation(const std::string& location);

} // namespace ies
