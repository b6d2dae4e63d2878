/*
 * Keeps players, running rooms and results in one SQLite database. Each query is a Statement:
 * prepared, bound in order, stepped and finalized at the end of its scope. A running room is a row
 * with playing = 1 whose inputs are rewritten at each save and read back by playingRooms();
 * saveResult() stores the outcome and clears that mark in one transaction. Failures to prepare or
 * step a statement are thrown as std::runtime_error, while a room row with unreadable settings is
 * passed over.
 */
#include "Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace server {

using nlohmann::json;

namespace {

// One prepared statement, its values bound in order and finalized at the end of its scope.
class Statement {
  public:
    // If this throws, the destructor does not run, but a failed prepare leaves s_ null and there
    // is nothing to finalize.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement& bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // it copy the text, so a temporary such as a dump() result may be bound.
        sqlite3_bind_text(s_, ++at_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int64_t v) {
        sqlite3_bind_int64(s_, ++at_, v);
        return *this;
    }
    // Takes one step. Statements that return no rows are run by it too: they finish at once and
    // give false.
    bool row() {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db_));
        return false;
    }
    // Counts for the connection's latest insert, update or delete, not for this statement, so read
    // it before another one runs.
    int changes() const { return sqlite3_changes(db_); }
    std::string text(int col) const {
        // A NULL column comes back as a null pointer and is read as an empty string.
        const auto* p = sqlite3_column_text(s_, col);
        return p ? reinterpret_cast<const char*>(p) : "";
    }
    int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }

  private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    int at_ = 0;
};

// Writes each input as eight integers whose order inputsFrom() relies on; change both together. A
// pass in turn 3 at tick 900 by side 1 starts [0, 3, 900, 1, and a flick starts with 1.
json inputsJson(const std::vector<online::Input>& inputs) {
    json list = json::array();
    for (const auto& in : inputs)
        list.push_back({in.kind == online::Input::Kind::Passed ? 0 : 1, in.turn, in.tick, in.side,
                        in.disc, in.dx, in.dy, in.held});
    return list;
}

std::vector<online::Input> inputsFrom(const std::string& text) {
    std::vector<online::Input> out;
    json list = json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    for (const json& a : list) {
        // An entry of another length or with a non-integer is dropped and the rest are kept; text
        // that is no array gives an empty list.
        if (!a.is_array() || a.size() != 8 ||
            !std::all_of(a.begin(), a.end(), [](const json& v) { return v.is_number_integer(); }))
            continue;
        online::Input in;
        in.kind = a[0].get<int>() ? online::Input::Kind::Flick : online::Input::Kind::Passed;
        in.turn = a[1].get<int>();
        in.tick = a[2].get<uint32_t>();
        in.side = a[3].get<int>();
        in.disc = a[4].get<int>();
        in.dx = a[5].get<int32_t>();
        in.dy = a[6].get<int32_t>();
        in.held = a[7].get<uint32_t>();
        out.push_back(in);
    }
    return out;
}

}  // namespace

Store::Store(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. SQLite usually
        // hands out a handle even when opening fails, and that one must be closed too.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("store: cannot open " + path + ": " + why);
    }
    // Another connection's lock is waited for up to 2 seconds before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // With the write-ahead log this keeps the database consistent through a power cut, though the
    // last commits may be lost.
    exec("PRAGMA synchronous=NORMAL");
    exec(
        "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL,"
        " name TEXT NOT NULL, made INTEGER NOT NULL DEFAULT (unixepoch()))");
    exec(
        "CREATE TABLE IF NOT EXISTS rooms (code TEXT PRIMARY KEY, playing INTEGER NOT NULL,"
        " settings TEXT NOT NULL, seed INTEGER NOT NULL, player1 TEXT, player2 TEXT,"
        " name1 TEXT, name2 TEXT, inputs TEXT NOT NULL)");
    exec(
        "CREATE TABLE IF NOT EXISTS results (code TEXT PRIMARY KEY, player1 TEXT, player2 TEXT,"
        " name1 TEXT, name2 TEXT, goals1 INTEGER, goals2 INTEGER, winner INTEGER, reason TEXT,"
        " verified INTEGER, log TEXT, made INTEGER NOT NULL DEFAULT (unixepoch()))");
}

Store::~Store() {
    sqlite3_close(db_);
}

void Store::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown";
        // SQLite allocated the message, so it is freed with sqlite3_free, after the copy.
        sqlite3_free(error);
        throw std::runtime_error("store: " + why);
    }
}

std::optional<Store::Player> Store::player(const std::string& id) {
    Statement s(db_, "SELECT id, token_hash, name FROM players WHERE id = ?");
    s.bind(id);
    if (!s.row()) return std::nullopt;
    return Player{s.text(0), s.text(1), s.text(2)};
}

// The id is the primary key, so adding one that exists throws.
void Store::addPlayer(const Player& p) {
    Statement s(db_, "INSERT INTO players (id, token_hash, name) VALUES (?, ?, ?)");
    s.bind(p.id).bind(p.tokenHash).bind(p.name).row();
}

// An unknown id changes no row and raises no error.
void Store::renamePlayer(const std::string& id, const std::string& name) {
    Statement s(db_, "UPDATE players SET name = ? WHERE id = ?");
    s.bind(name).bind(id).row();
}

// The first save inserts the whole row; later ones replace only the inputs, so settings, seed and
// players stay as first written. The condition on `playing` keeps a late save from altering a
// finished room.
void Store::saveRoom(const SavedRoom& r) {
    // Six integers in a fixed order, which playingRooms() reads back by position.
    json settings = {r.settings.time,          r.settings.field,
                     r.settings.sides[0].team, r.settings.sides[0].formation,
                     r.settings.sides[1].team, r.settings.sides[1].formation};
    Statement s(db_,
                "INSERT INTO rooms (code, playing, settings, seed, player1, player2, name1, name2,"
                " inputs) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(code) DO UPDATE SET"
                " inputs = excluded.inputs WHERE playing = 1");
    s.bind(r.code)
        .bind(settings.dump())
        .bind(int64_t{r.seed})
        .bind(r.players[0])
        .bind(r.players[1]);
    s.bind(r.names[0]).bind(r.names[1]).bind(inputsJson(r.inputs).dump()).row();
}

std::vector<Store::SavedRoom> Store::playingRooms() {
    std::vector<SavedRoom> out;
    Statement s(db_,
                "SELECT code, settings, seed, player1, player2, name1, name2, inputs FROM rooms"
                " WHERE playing = 1");
    while (s.row()) {
        SavedRoom r;
        r.code = s.text(0);
        json settings = json::parse(s.text(1), nullptr, false);
        // A row this server did not write whole is left where it is, not resumed.
        if (!settings.is_array() || settings.size() != 6 || !online::validRoomCode(r.code) ||
            !std::all_of(settings.begin(), settings.end(),
                         [](const json& v) { return v.is_number_integer(); }))
            continue;
        r.settings.time = settings[0].get<int>();
        r.settings.field = settings[1].get<int>();
        r.settings.sides[0] = {settings[2].get<int>(), settings[3].get<int>()};
        r.settings.sides[1] = {settings[4].get<int>(), settings[5].get<int>()};
        // Stored as a 64-bit integer, so a seed above 2^31 comes back unchanged.
        r.seed = static_cast<uint32_t>(s.integer(2));
        r.players = {s.text(3), s.text(4)};
        r.names = {s.text(5), s.text(6)};
        r.inputs = inputsFrom(s.text(7));
        out.push_back(std::move(r));
    }
    return out;
}

// The first result for a room stands: a second insert is ignored, and the return value is false.
// Both writes share a transaction, since a stop between them would leave a decided room marked as
// playing, to be resumed.
bool Store::saveResult(const SavedResult& r) {
    // Takes the write lock at once. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    exec("BEGIN IMMEDIATE");
    try {
        Statement s(
            db_,
            "INSERT OR IGNORE INTO results (code, player1, player2, name1, name2, goals1,"
            " goals2, winner, reason, verified, log) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(r.code).bind(r.players[0]).bind(r.players[1]).bind(r.names[0]).bind(r.names[1]);
        s.bind(int64_t{r.goals1}).bind(int64_t{r.goals2}).bind(int64_t{r.winner}).bind(r.reason);
        s.bind(int64_t{r.verified ? 1 : 0}).bind(r.log).row();
        // Read before the UPDATE below, which would replace the count: 1 for a new row, 0 for an
        // ignored one.
        bool first = s.changes() == 1;
        Statement done(db_, "UPDATE rooms SET playing = 0 WHERE code = ?");
        done.bind(r.code).row();
        exec("COMMIT");
        return first;
    } catch (...) {
        // Both statements have been finalized by the time this runs, as leaving the try block
        // destroys them.
        exec("ROLLBACK");
        throw;
    }
}

std::optional<Store::SavedResult> Store::result(const std::string& code) {
    Statement s(db_,
                "SELECT code, player1, player2, name1, name2, goals1, goals2, winner, reason,"
                " verified, log FROM results WHERE code = ?");
    s.bind(code);
    if (!s.row()) return std::nullopt;
    SavedResult r;
    r.code = s.text(0);
    r.players = {s.text(1), s.text(2)};
    r.names = {s.text(3), s.text(4)};
    r.goals1 = static_cast<int>(s.integer(5));
    r.goals2 = static_cast<int>(s.integer(6));
    r.winner = static_cast<int>(s.integer(7));
    r.reason = s.text(8);
    r.verified = s.integer(9) != 0;
    r.log = s.text(10);
    return r;
}

}  // namespace server
