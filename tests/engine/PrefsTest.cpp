#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
  protected:
    testing_support::TempDir temp{"tf-prefs"};
    fs::path dir = temp.path();
    std::string path = (dir / "prefs.sqlite").string();

    Engine::Options options() const {
        Engine::Options o;
        o.prefsPath = path;
        return o;
    }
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
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"newlines", "line one\nline two\r\n"},
        {"unicode", "Zürich 東京 ⚽ émoji 🎉"},
        {"empty", ""},
        {"long", std::string(10000, 'x') + "end"},
        {"key with spaces & 'quotes'", "ok"},
    };
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}, {"neg", -1}};
    {
        Engine engine(options());
        for (const auto& [k, v] : strings) Prefs::setString(k, v);
        for (const auto& [k, v] : ints) Prefs::setInt(k, v);
        Prefs::setInt("deleted", 5);
        Prefs::deleteKey("deleted");
    }
    Engine engine(options());
    for (const auto& [k, v] : strings) EXPECT_EQ(Prefs::getString(k, "missing"), v) << k;
    for (const auto& [k, v] : ints) EXPECT_EQ(Prefs::getInt(k, 42), v) << k;
    EXPECT_FALSE(Prefs::hasKey("deleted"));
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(PrefsFile, AKilledProcessLosesNoWriteThatHadReturned) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        Engine engine(options());
        for (int32_t i = 0;; ++i) {
            Prefs::setInt("k" + std::to_string(i), i);
            Prefs::setInt("last", i);
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(acks[1]);
    int32_t lastAck = -1, n = 0;
    while (n < 400 && ::read(acks[0], &lastAck, sizeof lastAck) == sizeof lastAck) ++n;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastAck, 399);

    Engine engine(options());
    EXPECT_GE(Prefs::getInt("last", -1), lastAck);
    for (int32_t i = 0; i <= lastAck; ++i) ASSERT_EQ(Prefs::getInt("k" + std::to_string(i), -1), i);
    EXPECT_TRUE(setAsideFiles().empty());
}

struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenPrefsFile : public PrefsFile, public ::testing::WithParamInterface<BrokenFile> {};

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
    for (const auto& l : engine.log().lines())
        errorLine = errorLine || (l.kind == LogLine::Kind::Error &&
                                  l.text.find("moved to") != std::string::npos);
    EXPECT_TRUE(errorLine);
    auto aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);

    Prefs::setInt("coins", 10);
    EXPECT_EQ(Prefs::getInt("coins"), 10);
    EXPECT_EQ(engine.prefs().path(), path);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void makeForeign(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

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

INSTANTIATE_TEST_SUITE_P(Files, BrokenPrefsFile,
                         ::testing::Values(BrokenFile{"Garbage",
                                                      [](const std::string& p) {
                                                          std::string junk;
                                                          for (int i = 0; i < 5000; ++i)
                                                              junk += static_cast<char>((i * 7919) %
                                                                                        251);
                                                          writeFile(p, junk);
                                                      }},
                                           BrokenFile{"TextFile",
                                                      [](const std::string& p) {
                                                          writeFile(p, "PlayerFlag=3\ncoins=100\n");
                                                      }},
                                           BrokenFile{"Truncated", makeTruncated},
                                           BrokenFile{"ForeignDatabase", makeForeign}),
                         [](const auto& info) { return std::string(info.param.name); });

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
