/*
 * Checks that saved values survive what can happen to the file under them: a close and reopen, a
 * kill in mid-write, damage, another program's lock, lost write permission. The static Prefs calls
 * act on the Engine alive at the time, so a scope holding an Engine stands for one run of the
 * game, and it must end before the next run opens the same file. The fixture gives each test a
 * folder of its own, where a test prepares the file, starts an Engine on it, and then looks at
 * values, log lines and the files left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
  protected:
    // The order of these three members matters: dir is built from temp and path from dir, and
    // members are initialised in the order they are declared.
    testing_support::TempDir temp{"tf-prefs"};
    fs::path dir = temp.path();
    std::string path = (dir / "prefs.sqlite").string();

    Engine::Options options() const {
        Engine::Options o;
        o.prefsPath = path;
        return o;
    }
    // Finds stores that were moved aside by the ".broken-" in their names. SQLite's side files are
    // skipped, so a store moved together with its "-wal" and "-shm" files still counts as one.
    std::vector<fs::path> setAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            bool sideFile = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.find(".broken-") != std::string::npos && !sideFile) out.push_back(e.path());
        }
        return out;
    }
};

// A value of the other type is not converted: "coins" holds 120, yet getString gives "none". Each
// default differs from the stored value, so a conversion would show.
TEST(Prefs, MissingKeysAndTheOtherTypeGiveTheDefault) {
    Engine engine;
    EXPECT_EQ(Prefs::getInt("PlayerFlag", 7), 7);
    EXPECT_EQ(Prefs::getString("PlayerName", "Guest"), "Guest");
    Prefs::setInt("coins", 120);
    Prefs::setString("PlayerName", "Ada");
    EXPECT_EQ(Prefs::getString("coins", "none"), "none");
    EXPECT_EQ(Prefs::getInt("PlayerName", -1), -1);
    EXPECT_TRUE(Prefs::hasKey("coins"));
    Prefs::setString("coins", "many");  // a key holds one type: the last written
    EXPECT_EQ(Prefs::getInt("coins", -1), -1);
    EXPECT_EQ(Prefs::getString("coins"), "many");
    Prefs::deleteKey("coins");
    EXPECT_FALSE(Prefs::hasKey("coins"));
}

TEST_F(PrefsFile, ValuesSurviveClosingAndReopening) {
    // The quotes would break any statement that had values pasted into its text. The empty string
    // must stay distinct from a missing key, which is why the values are read back with the
    // default "missing".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"newlines", "line one\nline two\r\n"},
        {"unicode", "Zürich 東京 ⚽ émoji 🎉"},
        {"empty", ""},
        {"long", std::string(10000, 'x') + "end"},
        {"key with spaces & 'quotes'", "ok"},
    };
    // None of these equals 42, the default used for reading them back, so a lost key cannot pass
    // for a stored one.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}, {"neg", -1}};
    {
        Engine engine(options());
        for (const auto& [k, v] : strings) Prefs::setString(k, v);
        for (const auto& [k, v] : ints) Prefs::setInt(k, v);
        // The deletion has to reach the file as well: if only memory forgot the key, the second
        // run would find the 5 again.
        Prefs::setInt("deleted", 5);
        Prefs::deleteKey("deleted");
    }
    Engine engine(options());
    for (const auto& [k, v] : strings) EXPECT_EQ(Prefs::getString(k, "missing"), v) << k;
    for (const auto& [k, v] : ints) EXPECT_EQ(Prefs::getInt(k, 42), v) << k;
    EXPECT_FALSE(Prefs::hasKey("deleted"));
    EXPECT_TRUE(setAsideFiles().empty());
}

// The child sends i down the pipe only after both writes for i have returned, so each number the
// parent reads stands for writes that must be found after the kill.
TEST_F(PrefsFile, AKilledProcessLosesNoWriteThatHadReturned) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        // The Engine is made after the fork, so its SQLite connection belongs to the child alone.
        // A connection must not be carried across a fork.
        Engine engine(options());
        for (int32_t i = 0;; ++i) {
            Prefs::setInt("k" + std::to_string(i), i);
            Prefs::setInt("last", i);
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(acks[1]);
    // The parent has closed its copy of the write end, so a child that dies early makes read
    // return 0 instead of blocking for good. After 400 numbers counted from 0, lastAck is 399.
    int32_t lastAck = -1, n = 0;
    while (n < 400 && ::read(acks[0], &lastAck, sizeof lastAck) == sizeof lastAck) ++n;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    // Death by signal shows that the child was still writing when it was killed. One that had left
    // through _exit(1) would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastAck, 399);

    Engine engine(options());
    // The child runs on while the parent reads, so the file may be ahead of the pipe: with 399 as
    // the last number read, "last" may already hold 420. It may never be behind.
    EXPECT_GE(Prefs::getInt("last", -1), lastAck);
    for (int32_t i = 0; i <= lastAck; ++i) ASSERT_EQ(Prefs::getInt("k" + std::to_string(i), -1), i);
    EXPECT_TRUE(setAsideFiles().empty());
}

// One way for a store to be unusable: make puts the file in place before the Engine starts, and
// name becomes the end of the test's name.
struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // what the error line says of the file
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenPrefsFile : public PrefsFile, public ::testing::WithParamInterface<BrokenFile> {};

// The bytes are read before the Engine sees the file, because the copy set aside must equal them
// exactly. Truncated, ForeignDatabase and WrongColumns each put an "a" somewhere in their file, so
// the hasKey check also shows that nothing of the old content enters the fresh store.
TEST_P(BrokenPrefsFile, IsMovedAsideWithAnErrorAndPlayGoesOnFresh) {
    GetParam().make(path);
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    Engine engine(options());
    EXPECT_FALSE(Prefs::hasKey("a"));
    bool errorLine = false;
    // One single line has to be an error, name the move and give the reason; pieces spread over
    // several lines do not count.
    for (const auto& l : engine.log().lines())
        errorLine = errorLine || (l.kind == LogLine::Kind::Error &&
                                  l.text.find("moved to") != std::string::npos &&
                                  l.text.find(GetParam().reason) != std::string::npos);
    EXPECT_TRUE(errorLine) << engine.log().lines().back().text;
    auto aside = setAsideFiles();
    // This has to be an ASSERT, since aside[0] is read next and an empty list would be indexed out
    // of range.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);

    Prefs::setInt("coins", 10);
    EXPECT_EQ(Prefs::getInt("coins"), 10);
    // The fresh store takes over the original path, so the next run finds it without any change of
    // settings.
    EXPECT_EQ(engine.prefs().path(), path);
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a sound SQLite file that has tables, but none named prefs. It opens without an error, so
// only a look at its tables can tell that it is not the game's.
void makeForeign(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Here the table has the right name but columns k and v, where the store uses names such as key
// and ival. Checking the table's name alone would let it through.
void makeWrongColumns(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('a', '1');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// 2000 values of 60 characters make at least 120,000 bytes, so the third that remains still begins
// as a SQLite file but lacks most of its pages. That is why the expected reason is "damaged" and
// not "not a database". The inner scope closes the store before the cut.
void makeTruncated(const std::string& path) {
    {
        Engine::Options o;
        o.prefsPath = path;
        Engine engine(o);
        for (int i = 0; i < 2000; ++i)
            Prefs::setString("key" + std::to_string(i), std::string(60, 'v'));
        Prefs::setInt("a", 1);
    }
    fs::resize_file(path, fs::file_size(path) / 3);
}

// Gives the same bytes on each call, so a test can write them and later compare the file with a
// second call. They start 0, 138, 25, which is not how a SQLite file begins.
std::string junk() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    return bytes;
}

// The last argument builds the test names, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPrefsFile,
    ::testing::Values(
        BrokenFile{"Garbage", [](const std::string& p) { writeFile(p, junk()); }, "not a database"},
        BrokenFile{"TextFile",
                   [](const std::string& p) { writeFile(p, "PlayerFlag=3\ncoins=100\n"); },
                   "not a database"},
        BrokenFile{"Truncated", makeTruncated, "damaged"},
        BrokenFile{"ForeignDatabase", makeForeign, "another program's tables"},
        BrokenFile{"WrongColumns", makeWrongColumns, "columns (k,v)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the store's folder is a copy of lasting storage (the browser's IndexedDB), each write
// that reached the file asks for a copy, and a copy that failed is no progress kept.
TEST_F(PrefsFile, AFailedCopyToLastingStorageIsProgressNotKeptUntilACopyWorks) {
    Engine engine(options());
    int copies = 0;
    // The hook runs once for each write that reached the file, not once a key: the lone setInt
    // gives one call and the transaction with two keys gives one more, hence 2 and not 3.
    engine.prefs().setAfterWrite([&] { ++copies; });
    Prefs::setInt("coins", 3);
    Prefs::Transaction().setInt("coins", 4).setInt("wins", 1).commit();
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(Prefs::keepsProgress());

    // The local file is fine here; the failed copy alone turns keepsProgress off, and the text
    // passed in appears in the log line in brackets.
    engine.prefs().lastingCopyDone(false, "the quota is used up");
    EXPECT_FALSE(Prefs::keepsProgress());
    EXPECT_TRUE(
        engine.log().contains("cannot be copied to lasting storage (the quota is used up)"));
    EXPECT_EQ(Prefs::getInt("coins"), 4);  // the session plays on from what it knows

    engine.prefs().lastingCopyDone(true);
    EXPECT_TRUE(Prefs::keepsProgress());
}

// A folder at the store's path is neither replaced nor moved aside. The run goes on in memory and
// the log says why.
TEST_F(PrefsFile, UnwritablePlaceFallsBackToMemoryWithAnError) {
    fs::create_directories(path);  // a folder where the file should be
    Engine engine(options());
    Prefs::setInt("coins", 3);
    EXPECT_EQ(Prefs::getInt("coins"), 3);
    EXPECT_TRUE(engine.log().contains("cannot be written"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(setAsideFiles().empty());
}

}  // namespace

namespace {

// Looks for one line that is an error and also holds the fragment. The cast only gives access to
// log() from a const Engine; the lines are read, not changed.
bool errorLogged(const Engine& engine, const std::string& fragment) {
    for (const auto& l : const_cast<Engine&>(engine).log().lines())
        if (l.kind == LogLine::Kind::Error && l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

TEST_F(PrefsFile, AStoreThatCannotBeSetAsideIsKeptAndPlayGoesOnInMemory) {
    // A name so long that the set-aside name would be too long for the file system.
    path = (dir / (std::string(240, 'p') + ".sqlite")).string();
    // The name is 247 characters long and file systems commonly stop at 255, so ".broken-" alone
    // would use up the 8 left and anything after it cannot fit.
    writeFile(path, junk());
    Engine engine(options());
    EXPECT_TRUE(errorLogged(engine, "could not be moved aside"));
    EXPECT_TRUE(engine.prefs().inMemory());
    ASSERT_TRUE(fs::exists(path));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk());
    EXPECT_FALSE(Prefs::setInt("coins", 4));  // not on disk: not reported as written
    EXPECT_EQ(Prefs::getInt("coins"), 4);     // but the run goes on with it
}

TEST_F(PrefsFile, AKeyIsStoredWholeNulCharactersIncluded) {
    // The length is given because a string built from the literal alone would end at the NUL. A
    // store that cut the key there would hold it as "a", which the last check rules out.
    std::string key("a\0b", 3);
    {
        Engine engine(options());
        Prefs::setInt(key, 9);
    }
    Engine engine(options());
    EXPECT_EQ(Prefs::getInt(key, -1), 9);
    EXPECT_FALSE(Prefs::hasKey("a"));
}

// A store with coins in it, and another program's connection to it.
class LockedStore : public PrefsFile {
  protected:
    // A test that closes this connection itself must set it to null, or TearDown would close it a
    // second time. Closing null does nothing.
    sqlite3* other = nullptr;
    void SetUp() override {
        {
            Engine engine(options());
            Prefs::setInt("PlayerMoney", 12345);
        }
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(other); }
    // The UPDATE changes no value but makes the transaction a real write. In exclusive locking
    // mode SQLite keeps its locks after a COMMIT, so a test has to close the connection as well to
    // let others in.
    void lock() {
        // Exclusive locking keeps even readers out, as a program in the middle of a
        // rewrite does.
        ASSERT_EQ(sqlite3_exec(other,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "UPDATE prefs SET ival=ival WHERE key='PlayerMoney';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // Shortens the wait for a lock to 150 ms, so tests whose lock stays in place end quickly.
    Engine::Options quick() const {
        Engine::Options o = options();
        o.prefsBusyTimeoutMs = 150;
        return o;
    }
};

// A locked store is not a broken one. The first Engine gives up after its wait and plays in
// memory, with the file left where it is, so the next run still finds the 12345.
TEST_F(LockedStore, IsWaitedForThenLeftAloneNeverSetAside) {
    lock();
    {
        Engine engine(quick());
        EXPECT_TRUE(errorLogged(engine, "in use by another program"));
        EXPECT_TRUE(engine.prefs().inMemory());
        EXPECT_TRUE(setAsideFiles().empty());
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);  // the other program ends
    other = nullptr;
    Engine engine(quick());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 12345);
}

TEST_F(LockedStore, ALockReleasedWhileTheGameWaitsCostsNothing) {
    lock();
    // The lock goes after about 100 ms while the Engine below may wait 5000 ms, so opening
    // succeeds late instead of falling back to memory.
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    });
    Engine::Options patient = options();
    patient.prefsBusyTimeoutMs = 5000;
    Engine engine(patient);
    // The join makes sure the thread has closed the connection and set it to null before TearDown
    // looks at it.
    release.join();
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 12345);
    EXPECT_FALSE(engine.prefs().inMemory());
}

TEST_F(LockedStore, AWriteThatFailsIsNotReportedAsDone) {
    Engine engine(quick());
    ASSERT_EQ(Prefs::getInt("PlayerMoney"), 12345);
    // BEGIN IMMEDIATE takes the write lock without shutting out readers. The store was opened and
    // read before, so it is only the writes that fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(Prefs::setInt("PlayerMoney", 1));
    EXPECT_NE(engine.prefs().lastError().find("locked"), std::string::npos);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 1);  // kept for the run
    EXPECT_FALSE(Prefs::setInt("PlayerWins", 2));
    int said = 0;
    for (const auto& l : engine.log().lines())
        said += l.text.find("could not be saved") != std::string::npos;
    EXPECT_EQ(said, 1);  // said once
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // With the lock gone the next write succeeds, so earlier failures have not put the store into
    // memory for good.
    EXPECT_TRUE(Prefs::setInt("PlayerMoney", 3));
}

// Runs `check` in a child process that may not write the test's files (a user other than
// root, with the write bits gone); returns what the child found wrong.
std::string asReader(const std::function<std::string()>& check) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    pid_t child = ::fork();
    // The child leaves through _exit, so its copies of the parent's objects, the temporary folder
    // among them, are not destroyed and the rest of the tests do not run twice.
    if (child == 0) {
        ::close(out[0]);
        // Root is not held back by permission bits, so a root child gives up its rights first. The
        // group goes before the user, since after setuid the process could no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string found = check();
        ssize_t written = ::write(out[1], found.data(), found.size());
        ::_exit(written == static_cast<ssize_t>(found.size()) ? 0 : 4);
    }
    ::close(out[1]);
    std::string found;
    char buf[256];
    // Reading comes before waitpid: a child with a report larger than the pipe holds would block
    // in write, and a parent already waiting for its exit would never empty the pipe.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        found.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed or left early gives a non-empty text even if it reported nothing, so
    // comparing with "" catches it. The number is the raw wait status: on Linux exit code 3 shows
    // as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return found + " (the child ended with " + std::to_string(status) + ")";
    return found;
}

// The permissions set on the store and on its folder before the child opens it.
struct ReadOnlyCase {
    const char* name;
    fs::perms file, folder;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyStore : public PrefsFile, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, IsReadAndPlayedFromAndRefusesWrites) {
    {
        Engine engine(options());
        Prefs::setInt("PlayerMoney", 12345);
        Prefs::save();
    }
    fs::permissions(path, GetParam().file);
    fs::permissions(dir, GetParam().folder);
    // The child reports through a string because a GoogleTest failure recorded in its own memory
    // would never reach the parent.
    std::string found = asReader([this] {
        std::string wrong;
        Engine engine(options());
        if (Prefs::getInt("PlayerMoney") != 12345)
            wrong += "coins read " + std::to_string(Prefs::getInt("PlayerMoney")) + "; ";
        if (Prefs::setInt("PlayerMoney", 5)) wrong += "a write was reported as done; ";
        if (Prefs::getInt("PlayerMoney") != 5) wrong += "the value was not kept for the run; ";
        // Either message will do: the store may notice at opening that it cannot write, or at the
        // first write that fails.
        if (!errorLogged(engine, "read-only") && !errorLogged(engine, "could not be saved"))
            wrong += "no error line; ";
        if (!wrong.empty())
            for (const auto& l : engine.log().lines()) wrong += "[" + l.text + "] ";
        return wrong;
    });
    // Write permission returns before the checks, since the Engine below opens the store normally
    // and a folder without it does not let its files be removed.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(found, "");
    Engine engine(options());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 12345);  // the file is as it was
    EXPECT_TRUE(setAsideFiles().empty());
}

constexpr fs::perms kReadable =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Execute permission on a folder is what allows opening a file in it by name; without it the store
// could not even be read.
constexpr fs::perms kOpenFolder =
    kReadable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", kReadable,
                                                        kOpenFolder | fs::perms::owner_write},
                                           ReadOnlyCase{"ReadOnlyFolder", kReadable, kOpenFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
