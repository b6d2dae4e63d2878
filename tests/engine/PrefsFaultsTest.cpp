// The store under a failing disk, a kill at any moment and another program's locks: changes
// written together land together or not at all, nothing waits on a lock after start, and
// changes kept while the file cannot be written reach it once it can.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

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
            EXPECT_TRUE(engine.log().contains("its values are played from"));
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

}  // namespace
