/*
 * Keeps match logs in a ring of numbered slots and lists them back, newest first. A running count
 * of logs written picks the slot, so writer and reader must take it modulo the same ring size.
 */
#include "shell/SavedMatchLogs.h"

#include "engine/Log.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void keepMatchLog(Prefs::Transaction& saved, const MatchLog& log) {
    int32_t written = saved.getInt(matchLogsWrittenKey, 0);
    if (written < 0) written = 0;  // a damaged count starts the slots again
    // The slot comes from the count before it is raised: with 23 written, the next log goes to 23
    // % 20 = 3, over the oldest one.
    saved.setString(keys::numbered(matchLogPrefix, written % matchLogsKept), toBase64(encode(log)));
    saved.add(matchLogsWrittenKey, 1);
}

std::vector<SavedMatchLog> savedMatchLogs() {
    std::vector<SavedMatchLog> out;
    int32_t written = Prefs::getInt(matchLogsWrittenKey, 0);
    if (written <= 0) return out;
    int count = written < matchLogsKept ? written : matchLogsKept;
    for (int back = 1; back <= count; ++back) {
        SavedMatchLog entry;
        // With 23 written, back 1 gives slot 2 and back 20 gives slot 3. back never exceeds
        // written, so the remainder cannot be negative.
        entry.key = keys::numbered(matchLogPrefix, (written - back) % matchLogsKept);
        if (!Prefs::hasKey(entry.key)) continue;
        std::optional<std::string> bytes = fromBase64(Prefs::getString(entry.key, ""));
        if (!bytes) {
            entry.error = "the saved match log is not text of a log";
        } else {
            ReadLog read = decode(*bytes);
            entry.log = std::move(read.log);
            entry.error = read.error;
        }
        if (!entry.error.empty())
            Debug::logErrorOncePerScene("The saved \"" + entry.key +
                                        "\" cannot be watched: " + entry.error);
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace game
