// The store under a failing disk, a kill at any moment and another program's locks: changes
// written together land together or not at all, nothing waits on a lock after start, and
// changes kept while the file cannot be written reach it once it can.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/FaultyDisk.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::FaultyDisk;
namespace fs = std::filesystem;

namespace {

class StoreFaults : public ::testing::Test {
  protected:
    testing_support::TempDir temp{"tf-store-faults"};
    std::string path = (temp.path() / "prefs.sqlite").string();

    void SetUp() override {
        FaultyDisk::get().reset();
        Engine engine(options(false));
        Prefs::setInt("PlayerMoney", 500);
    }
    void TearDown() override { FaultyDisk::get().reset(); }

    Engine::Options options(bool faulty, const std::string& at = {}) const {
        Engine::Options o;
        o.prefsPath = at.empty() ? path : at;
        if (faulty) o.prefsVfs = FaultyDisk::name;
        return o;
    }
    static Engine::Options plain(const std::string& at) {
        Engine::Options o;
        o.prefsPath = at;
        return o;
    }
    // A purchase: the coins and what they buy.
    static SaveResult buy() {
        Prefs::Transaction purchase;
        purchase.setInt("PlayerMoney", purchase.getInt("PlayerMoney") - 300)
            .setInt("shopItem-104", 1);
        return purchase.commit();
    }
    // The store at `at` holds all of the purchase or none of it; which one.
    static testing::AssertionResult wholeOrNothing(const std::string& at, bool* bought) {
        Engine engine(plain(at));
        int money = Prefs::getInt("PlayerMoney", -1);
        bool item = Prefs::getInt("shopItem-104") == 1;
        *bought = item;
        if ((money == 500 && !item) || (money == 200 && item)) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "coins " << money << ", item " << (item ? "owned" : "not owned");
    }
};

TEST_F(StoreFaults, AKillAtAnyMomentOfAPurchaseLeavesAllOfItOrNone) {
    FaultyDisk& disk = FaultyDisk::get();
    fs::path copies = temp.path() / "copies";
    {
        Engine engine(options(true));
        disk.copyBeforeChanges(path, copies.string());
        ASSERT_EQ(buy(), SaveResult::Written);
    }  // closing folds the log into the file: more moments to be killed at
    disk.copyNow();
    ASSERT_GT(disk.copies(), 2);
    int boughtIn = 0;
    for (int k = 0; k < disk.copies(); ++k) {
        bool bought = false;
        EXPECT_TRUE(wholeOrNothing((copies / std::to_string(k) / "prefs.sqlite").string(), &bought))
            << "killed before change " << k;
        boughtIn += bought;
    }
    EXPECT_GT(boughtIn, 0);  // the last copies hold the purchase
}

struct DiskFault {
    const char* name;
    int error;
    bool lasting;
};

void PrintTo(const DiskFault& c, std::ostream* os) {
    *os << c.name;
}

class FailingDisk : public StoreFaults, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(FailingDisk, RefusesAPurchaseWholeAndChangesNothingTheGameShows) {
    FaultyDisk& disk = FaultyDisk::get();
    int refused = 0;
    for (int n = 1; n <= 12; ++n) {
        SaveResult result;
        {
            Engine engine(options(true));
            disk.failChange(n, GetParam().error, GetParam().lasting);
            result = buy();
            if (result == SaveResult::Refused) {
                ++refused;
                EXPECT_EQ(Prefs::getInt("PlayerMoney"), 500) << "change " << n;
                EXPECT_FALSE(Prefs::hasKey("shopItem-104")) << "change " << n;
                EXPECT_TRUE(engine.log().contains("nothing was changed"));
            } else {
                EXPECT_EQ(result, SaveResult::Written) << "change " << n;
            }
        }
        disk.reset();
        bool bought = false;
        EXPECT_TRUE(wholeOrNothing(path, &bought)) << "change " << n;
        EXPECT_EQ(bought, result == SaveResult::Written) << "change " << n;
        // Back to the store before the purchase for the next moment.
        Engine engine(options(false));
        Prefs::Transaction undo;
        undo.setInt("PlayerMoney", 500).deleteKey("shopItem-104");
        ASSERT_EQ(undo.commit(), SaveResult::Written);
    }
    EXPECT_GT(refused, 0);  // the fault met the purchase at least once
}

TEST_P(FailingDisk, AStoreThatFailsWhileItOpensIsPlayedFromWhatItHolds) {
    FaultyDisk& disk = FaultyDisk::get();
    for (int n = 1;; ++n) {
        disk.failChange(n, GetParam().error, GetParam().lasting);
        {
            Engine engine(options(true));
            if (!disk.fired()) break;  // past the last change of the open
            EXPECT_EQ(Prefs::getInt("PlayerMoney"), 500) << "change " << n << " of the open";
            // Played from what it holds, or opened for writing at a second try.
            EXPECT_TRUE(engine.log().contains("its values are played from") ||
                        !engine.prefs().inMemory())
                << "change " << n;
            buy();
        }
        disk.reset();
        bool bought = false;
        EXPECT_TRUE(wholeOrNothing(path, &bought)) << "change " << n;
        Engine engine(options(false));
        Prefs::Transaction undo;
        undo.setInt("PlayerMoney", 500).deleteKey("shopItem-104");
        ASSERT_EQ(undo.commit(), SaveResult::Written);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDisk,
                         ::testing::Values(DiskFault{"OneWriteError", SQLITE_IOERR_WRITE, false},
                                           DiskFault{"FullDisk", SQLITE_FULL, true},
                                           DiskFault{"SyncError", SQLITE_IOERR_FSYNC, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program's connection to the store.
class OtherProgram : public StoreFaults {
  protected:
    sqlite3* other = nullptr;
    void SetUp() override {
        StoreFaults::SetUp();
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    }
    void TearDown() override {
        if (other) sqlite3_close(other);
        StoreFaults::TearDown();
    }
    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), 0); }
    void end() {
        sqlite3_close(other);
        other = nullptr;
    }
    static int onDisk(const std::string& at, const char* key) {
        Engine engine(plain(at));
        return Prefs::getInt(key, -1);
    }
    // What the file holds, read through the other program's connection.
    int inFile(const char* key) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(other, "SELECT ival FROM prefs WHERE key=?1", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
        int value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
        sqlite3_finalize(q);
        return value;
    }
};

TEST_F(OtherProgram, ALockMetAfterStartIsNeverWaitedForAndItsWritesFollowLater) {
    Engine engine(options(true));
    run("BEGIN IMMEDIATE;");  // another program writes
    EXPECT_FALSE(Prefs::setInt("PlayerWins", 4));
    EXPECT_EQ(buy(), SaveResult::Kept);  // not refused: the file is only busy
    EXPECT_EQ(FaultyDisk::get().sleeps(), 0);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 200);  // the run goes on with it
    EXPECT_FALSE(Prefs::keepsProgress());
    EXPECT_EQ(engine.prefs().keptChanges(), 3u);
    engine.prefs().retry(1);
    EXPECT_FALSE(Prefs::keepsProgress());  // still locked
    run("COMMIT;");
    engine.prefs().retry(2);  // once a second, with no write to carry it
    EXPECT_TRUE(Prefs::keepsProgress());
    EXPECT_TRUE(engine.log().contains("kept changes of this session reached it"));
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT ival FROM prefs WHERE key='shopItem-104'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 1);
    sqlite3_finalize(q);
}

TEST_F(OtherProgram, AStoreLockedAtStartIsPlayedAsItStandsAndWrittenOnceFree) {
    run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
        "UPDATE prefs SET ival=ival WHERE key='PlayerMoney';");
    {
        Engine::Options o = options(false);
        o.prefsBusyTimeoutMs = 100;
        Engine engine(o);
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), 500);  // read as it stands, not 0
        EXPECT_FALSE(Prefs::setInt("PlayerWins", 3));
        EXPECT_FALSE(Prefs::keepsProgress());
        run("COMMIT;");
        end();
        engine.prefs().retry(5);
        EXPECT_TRUE(Prefs::keepsProgress());
    }
    EXPECT_EQ(onDisk(path, "PlayerWins"), 3);
    EXPECT_EQ(onDisk(path, "PlayerMoney"), 500);
}

TEST_F(OtherProgram, AKeptChangeGivesWayToAValueTheOtherProgramWroteMeanwhile) {
    Engine engine(options(false));
    run("BEGIN IMMEDIATE;");
    EXPECT_EQ(buy(), SaveResult::Kept);
    run("UPDATE prefs SET ival=777 WHERE key='PlayerMoney'; COMMIT;");
    engine.prefs().retry(2);
    EXPECT_TRUE(Prefs::keepsProgress());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 777);  // the player's saved coins stay
    EXPECT_FALSE(Prefs::hasKey("shopItem-104"));   // and the purchase, whole, gave way
    EXPECT_TRUE(engine.log().contains("while this session kept changes to them"));
}

// Counts are raised from what the file holds, whoever wrote it, and a payment the file's
// balance no longer covers is refused whole.
TEST_F(OtherProgram, CountsAreRaisedFromWhatTheFileHoldsAndPaymentsMustBeCoveredThere) {
    Engine engine(options(false));
    run("UPDATE prefs SET ival=777 WHERE key='PlayerMoney';");
    EXPECT_EQ(Prefs::addInt("PlayerMoney", 10), 787);
    run("UPDATE prefs SET ival=100 WHERE key='PlayerMoney';");
    Prefs::Transaction purchase;
    purchase.add("PlayerMoney", -300, true).setInt("shopItem-104", 1);
    EXPECT_EQ(purchase.getInt("PlayerMoney"), 487);  // as this game last knew it
    EXPECT_EQ(purchase.commit(), SaveResult::Refused);
    EXPECT_FALSE(Prefs::hasKey("shopItem-104"));
    EXPECT_EQ(inFile("PlayerMoney"), 100);
    // Kept while the file is locked, a credit still adds to what the file holds once free.
    run("BEGIN IMMEDIATE;");
    EXPECT_EQ(Prefs::addInt("PlayerMoney", 5), 792);
    run("UPDATE prefs SET ival=200 WHERE key='PlayerMoney'; COMMIT;");
    engine.prefs().retry(2);
    EXPECT_TRUE(Prefs::keepsProgress());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 205);
    EXPECT_EQ(inFile("PlayerMoney"), 205);
}

TEST_F(StoreFaults, AStoreThatCannotBeOpenedIsTriedAgainAndTakesTheSessionsValues) {
    std::string at = (temp.path() / "later" / "prefs.sqlite").string();
    fs::create_directories(at);  // a folder where the file should be
    {
        Engine engine(options(false, at));
        EXPECT_FALSE(Prefs::setInt("PlayerWins", 7));
        EXPECT_FALSE(Prefs::keepsProgress());
        fs::remove(at);  // the place is free again
        engine.prefs().retry(3);
        EXPECT_TRUE(Prefs::keepsProgress());
        EXPECT_TRUE(Prefs::setInt("PlayerMoney", 9));
    }
    Engine engine(options(false, at));
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 7);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 9);
}

// A disk that fails to give the store's pages: a healthy store is read again, never taken for
// a broken one; one that stays unreadable is played without it, and never replaced.
struct ReadFault {
    const char* name;
    bool lasting;
};

void PrintTo(const ReadFault& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableStore : public StoreFaults {
  protected:
    void SetUp() override {
        StoreFaults::SetUp();
        Engine engine(options(false));
        Prefs::setInt("PlayerMoney", 1234);
        // Enough rows for a store of several pages, so that reads fail in every part of it.
        for (int i = 0; i < 60; ++i)
            Prefs::setString("row" + std::to_string(i), std::string(90, 'r'));
    }
    bool setAsideAny() const {
        for (const auto& e : fs::directory_iterator(temp.path()))
            if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
        return false;
    }
};

class UnreadableDisk : public UnreadableStore, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(UnreadableDisk, AStoreTheDiskFailsToReadIsReadAgainNeverSetAside) {
    FaultyDisk& disk = FaultyDisk::get();
    int reads = 0;
    {
        Engine engine(options(true));
        reads = disk.reads();
    }
    ASSERT_GT(reads, 4);
    for (int n = 1; n <= reads; ++n) {
        disk.reset();
        disk.failRead(n, SQLITE_IOERR_READ, GetParam().lasting);
        Engine engine(options(true));
        EXPECT_FALSE(setAsideAny()) << "read " << n;
        if (!GetParam().lasting) {
            // One failed read: the second reading finds the saves whole and writable.
            EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1234) << "read " << n;
            EXPECT_FALSE(engine.prefs().inMemory()) << "read " << n;
            EXPECT_TRUE(Prefs::startNotice().empty()) << "read " << n;
            continue;
        }
        if (Prefs::getInt("PlayerMoney") == 1234) continue;  // read before the disk failed
        EXPECT_TRUE(engine.prefs().inMemory()) << "read " << n;
        EXPECT_NE(Prefs::startNotice().find("cannot be read right now"), std::string::npos)
            << "read " << n;
        EXPECT_FALSE(Prefs::setInt("PlayerWins", 3));  // kept for the run, not on disk
    }
    disk.reset();
    Engine engine(options(false));
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1234);
    EXPECT_EQ(Prefs::getString("row59"), std::string(90, 'r'));
}

// Unreadable at start, readable a moment later: the file's values come back, and what the
// session did meanwhile is added to them (a count) or gives way to them (a value it held).
TEST_F(UnreadableStore, AStoreReadableAgainTakesBackItsValuesAndTheSessionsCounts) {
    FaultyDisk& disk = FaultyDisk::get();
    disk.failRead(1, SQLITE_IOERR_READ, true);
    Engine engine(options(true));
    ASSERT_TRUE(engine.prefs().inMemory());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 0);
    Prefs::addInt("PlayerMoney", 10);     // coins won while the disk would not read
    Prefs::setString("row1", "session");  // a value the file holds already
    disk.reset();
    engine.prefs().retry(1);
    EXPECT_TRUE(Prefs::keepsProgress());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1244);
    EXPECT_EQ(Prefs::getString("row1"), std::string(90, 'r'));
}

INSTANTIATE_TEST_SUITE_P(Reads, UnreadableDisk,
                         ::testing::Values(ReadFault{"OneReadError", false},
                                           ReadFault{"DiskThatCannotRead", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// However a handle ends up unable to write (the system refused the first open for writing,
// or a write finds the file read-only), the store opens the file again once a second and
// the session's changes reach it.
struct ReadOnlyHandle {
    const char* name;
    std::function<void(FaultyDisk&)> arm;
};

void PrintTo(const ReadOnlyHandle& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyHandles : public StoreFaults, public ::testing::WithParamInterface<ReadOnlyHandle> {};

TEST_P(ReadOnlyHandles, AreOpenedAgainAndTheSessionsChangesReachTheFile) {
    FaultyDisk& disk = FaultyDisk::get();
    GetParam().arm(disk);
    {
        Engine engine(options(true));
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), 500);
        Prefs::setInt("PlayerWins", 7);
        EXPECT_NE(buy(), SaveResult::Refused);
        ASSERT_TRUE(disk.fired());
        engine.prefs().retry(1);
        EXPECT_TRUE(Prefs::keepsProgress()) << engine.prefs().lastError();
    }
    disk.reset();
    Engine engine(options(false));
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 7);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 200);
    EXPECT_EQ(Prefs::getInt("shopItem-104"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, ReadOnlyHandles,
    ::testing::Values(ReadOnlyHandle{"OpenedReadOnly", [](FaultyDisk& d) { d.openReadOnly(1); }},
                      // The open's own writes and the claim come first; the game's write next.
                      ReadOnlyHandle{"WriteFindsItReadOnly",
                                     [](FaultyDisk& d) { d.failChange(8, SQLITE_READONLY); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What the store's place may hold besides a store: never opened as one, never waited on.
TEST_F(StoreFaults, APipeOrALongNameInTheStoresPlaceIsSaidAndPlayGoesOnInMemory) {
    std::string pipe = (temp.path() / "pipe.sqlite").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    {
        Engine engine(options(false, pipe));  // would block in open() if it were opened
        EXPECT_TRUE(engine.prefs().inMemory());
        EXPECT_TRUE(engine.log().contains("is not a regular file"));
        EXPECT_TRUE(Prefs::startNotice().empty());  // no saved game was there to read
    }
    std::string deep = (temp.path() / std::string(200, 'd') / std::string(200, 'e') /
                        std::string(200, 'f') / "prefs.sqlite")
                           .string();
    Engine engine(options(false, deep));
    EXPECT_TRUE(engine.prefs().inMemory());
    EXPECT_TRUE(engine.log().contains("characters long, and a store's name may have at most"));
    Prefs::setInt("PlayerWins", 2);
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 2);
}

// A crafted huge value is skipped before it is read into memory; the values around it are
// read, and one that long is never written.
TEST_F(StoreFaults, AValueLongerThanAnyTheGameWritesIsSkippedWithAnErrorLine) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, 1, NULL, ?2)", -1, &q, nullptr),
            SQLITE_OK);
        std::string huge(2 * 1024 * 1024, 'n'), hugeKey(100 * 1024, 'k');
        for (auto [key, value] : {std::pair<std::string, std::string>{"ProfileName", huge},
                                  {hugeKey, "x"},
                                  {"aiName", "Rival"},
                                  {"zz", "last"}}) {
            sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(q, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(q), SQLITE_DONE);
            sqlite3_reset(q);
        }
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    Engine engine(options(false));
    EXPECT_FALSE(Prefs::hasKey("ProfileName"));
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 500);
    EXPECT_EQ(Prefs::getString("aiName"), "Rival");
    EXPECT_EQ(Prefs::getString("zz"), "last");
    EXPECT_TRUE(engine.log().contains("The saved value of \"ProfileName\" is longer than"));
    EXPECT_TRUE(engine.log().contains("A saved key is longer than"));
    EXPECT_FALSE(engine.prefs().inMemory());
    EXPECT_FALSE(Prefs::setString("ProfileName", std::string(PrefsFile::kLargestValue + 1, 'n')));
    EXPECT_FALSE(Prefs::hasKey("ProfileName"));  // refused: nothing changed
}

}  // namespace
