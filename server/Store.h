#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/Protocol.h"

struct sqlite3;

namespace server {

// What the server keeps: the players (a token only as its hash), the rooms while they play
// (so that a server started again resumes them) and the results. SQLite, in one file in the
// data folder, or in memory for a path of ":memory:".
class Store {
  public:
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    struct Player {
        std::string id, tokenHash, name;
    };
    std::optional<Player> player(const std::string& id);
    void addPlayer(const Player& p);
    void renamePlayer(const std::string& id, const std::string& name);

    struct SavedRoom {
        std::string code;
        online::RoomSettings settings;
        uint32_t seed = 0;
        std::array<std::string, 2> players, names;
        std::vector<online::Input> inputs;
    };
    void saveRoom(const SavedRoom& room);
    std::vector<SavedRoom> playingRooms();

    struct SavedResult {
        std::string code;
        std::array<std::string, 2> players, names;
        int goals1 = 0, goals2 = 0, winner = 0;
        std::string reason;
        bool verified = false;
        std::string log;  // the referee's log, base64
    };
    // The room's result, and the room no longer playing, together; a room decided once
    // keeps its first result.
    bool saveResult(const SavedResult& r);
    std::optional<SavedResult> result(const std::string& code);

  private:
    void exec(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace server
