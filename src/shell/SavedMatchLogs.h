#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "shell/MatchLog.h"

namespace game {

// The logs of the last matches settled, kept in the store as text ("MatchLog-" + slot, the
// slots taken in turn as "MatchLogsWritten" counts up), each written in its settlement's
// transaction so that a result and its log are saved together.
inline constexpr int matchLogsKept = 20;
inline constexpr const char* matchLogPrefix = "MatchLog-";
inline constexpr const char* matchLogsWrittenKey = "MatchLogsWritten";

void keepMatchLog(engine::Prefs::Transaction& saved, const MatchLog& log);

struct SavedMatchLog {
    std::string key;
    std::optional<MatchLog> log;
    std::string error;  // why it cannot be read, when it cannot
};
// Newest first; slots never written are left out, unreadable ones kept with their reason.
std::vector<SavedMatchLog> savedMatchLogs();

}  // namespace game
