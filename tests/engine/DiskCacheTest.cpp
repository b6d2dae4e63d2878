// What the game makes is kept on disk under its key and the content version, read back by a
// later run instead of made again; a file of another version, or a damaged one, is made again
// and kept over the old one, and nothing is kept without a folder.
#include "engine/DiskCache.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class DiskCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { DiskCache::open(folder.path().string(), "v1"); }
    void TearDown() override { DiskCache::close(); }

    // A small picture whose pixels say which painting made it.
    TextureRef paint(uint32_t mark) {
        ++paintings;
        auto t = std::make_shared<Texture>("flag", 3, 2);
        for (int i = 0; i < 6; ++i) t->pixels()[i] = mark + static_cast<uint32_t>(i);
        return t;
    }
    TextureRef picture(uint32_t mark = 7) {
        return DiskCache::picture("flag-1", [&] { return paint(mark); });
    }
    void rewrite(const std::function<void(std::string&)>& change) {
        std::string path = DiskCache::fileFor("flag-1");
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    Engine engine;
    testing_support::TempDir folder{"disk-cache"};
    int paintings = 0;
};

TEST_F(DiskCacheTest, APictureIsPaintedOnceAndReadBackTheSame) {
    TextureRef first = picture();
    TextureRef again = picture(99);
    EXPECT_EQ(paintings, 1);
    ASSERT_EQ(again->width(), 3);
    ASSERT_EQ(again->height(), 2);
    EXPECT_EQ(again->name(), "flag");
    EXPECT_TRUE(std::equal(first->pixels(), first->pixels() + 6, again->pixels()));
}

TEST_F(DiskCacheTest, ASoundIsMadeOnceAndReadBackTheSame) {
    int makings = 0;
    auto make = [&] {
        ++makings;
        auto c = std::make_shared<AudioClip>();
        c->name = "kick";
        c->sampleRate = 22050;
        c->samples = {1, -2, 32767, -32768, 0};
        return ClipRef(c);
    };
    ClipRef first = DiskCache::clip("sound-kick", make);
    ClipRef again = DiskCache::clip("sound-kick", make);
    EXPECT_EQ(makings, 1);
    EXPECT_EQ(again->name, "kick");
    EXPECT_EQ(again->sampleRate, 22050);
    EXPECT_EQ(again->samples, first->samples);
}

TEST_F(DiskCacheTest, AnotherContentVersionPaintsAgainAndKeepsTheNewPicture) {
    picture(7);
    DiskCache::open(folder.path().string(), "v2");
    EXPECT_EQ(picture(50)->pixels()[0], 50u);
    EXPECT_EQ(picture(60)->pixels()[0], 50u) << "the new version's picture is kept";
    EXPECT_EQ(paintings, 2);
    DiskCache::reportProblems();
    EXPECT_FALSE(engine.log().contains("damaged")) << "an older version is not damage";
}

TEST_F(DiskCacheTest, ADamagedFileIsPaintedAgainWithAnErrorLine) {
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damage = {
        {"a pixel changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 5); }},
        {"emptied", [](std::string& b) { b.clear(); }},
        {"not ours", [](std::string& b) { b = "PNG and more"; }},
    };
    for (const auto& [what, change] : damage) {
        SCOPED_TRACE(what);
        picture(7);
        rewrite(change);
        int before = paintings;
        EXPECT_EQ(picture(30)->pixels()[0], 30u);
        EXPECT_EQ(paintings, before + 1);
        EXPECT_EQ(picture(40)->pixels()[0], 30u) << "the picture painted again is kept";
        DiskCache::reportProblems();
        EXPECT_TRUE(engine.log().contains("The kept copy of flag-1 is damaged"));
        engine.log().clear();
        fs::remove(DiskCache::fileFor("flag-1"));
    }
}

// Whatever stands where a kept file belongs, the start neither waits, nor reads more than the
// cache writes, nor fails: the picture is painted again with an error line and kept, and the
// next start reads it back.
TEST_F(DiskCacheTest, AnOddEntryInPlaceOfAFileIsPaintedAgainAndKeptForTheNextStart) {
    const fs::path big = folder / "big.sparse";
    struct Odd {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* said = "is not a file";
    };
    const std::vector<Odd> odd = {
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a link to a big file",
         [&](const fs::path& at) {
             int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);  // 3 GB, sparse
             ::close(fd);
             fs::create_symlink(big, at);
         }},
        {"a huge length field",
         [&](const fs::path&) {
             picture(7);
             rewrite([](std::string& b) {
                 const size_t lengthAt = 4 + 4 + 2;  // after the magic word and "v1"
                 for (size_t i = 0; i < 8; ++i) b[lengthAt + i] = i == 7 ? '\x7f' : '\xff';
             });
         },
         "is damaged"},
        {"a file shorter than its header",
         [&](const fs::path&) {
             picture(7);
             rewrite([](std::string& b) { b.resize(6); });
         },
         "is damaged"},
    };
    for (const auto& [what, put, said] : odd) {
        SCOPED_TRACE(what);
        const fs::path at = DiskCache::fileFor("flag-1");
        put(at);
        int before = paintings;
        EXPECT_EQ(picture(30)->pixels()[0], 30u);
        EXPECT_EQ(paintings, before + 1);
        DiskCache::reportProblems();
        EXPECT_TRUE(engine.log().contains(std::string("The kept copy of flag-1 ") + said));
        engine.log().clear();

        DiskCache::open(folder.path().string(), "v1");  // the next start
        EXPECT_EQ(picture(40)->pixels()[0], 30u) << "kept over the odd entry";
        EXPECT_EQ(paintings, before + 1);
        DiskCache::reportProblems();
        EXPECT_FALSE(engine.log().contains("damaged"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
        engine.log().clear();
        fs::remove(at);
    }
    EXPECT_EQ(fs::file_size(big), uintmax_t{3} << 30) << "what a link led to is left alone";
    EXPECT_TRUE(fs::exists(fs::path(DiskCache::fileFor("flag-1") + ".in-the-way-1") / "inside"))
        << "a folder in the way is moved aside, never deleted";
}

// A file the system will not let the game read is no damage: the line says what it answered.
TEST_F(DiskCacheTest, AFileThatCannotBeReadSaysWhyAndIsPaintedAgain) {
    picture(7);
    const fs::path at = DiskCache::fileFor("flag-1");
    fs::permissions(at, fs::perms::none);
    // Root reads any file: this thread looks at files as another user while it reads.
    bool root = ::geteuid() == 0;
    if (root) ::setfsuid(65534);
    EXPECT_EQ(picture(30)->pixels()[0], 30u);
    if (root) ::setfsuid(0);
    DiskCache::reportProblems();
    EXPECT_TRUE(
        engine.log().contains("The kept copy of flag-1 cannot be read (Permission denied)"));
    fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DiskCacheTest, AFileWhoseSizesAreImpossibleIsPaintedAgain) {
    // A whole, checked file whose picture claims sides past any the game paints.
    DiskCache::store("flag-1", std::vector<uint8_t>(4 + 4 + 4 + 4, 0xff));
    EXPECT_EQ(picture(5)->pixels()[0], 5u);
    DiskCache::reportProblems();
    EXPECT_TRUE(engine.log().contains("is not a picture"));
}

TEST_F(DiskCacheTest, NothingIsKeptWithoutAFolderOrWhereNothingCanBeWritten) {
    DiskCache::close();
    picture();
    picture();
    EXPECT_EQ(paintings, 2);
    EXPECT_TRUE(fs::is_empty(folder.path()));

    std::ofstream(folder / "file") << "a file where the folder would be";
    DiskCache::open((folder / "file").string(), "v1");
    picture();
    picture();
    EXPECT_EQ(paintings, 4) << "painted every time, and the game goes on";
    DiskCache::reportProblems();
    EXPECT_EQ(engine.log().lines().size(), 1u) << "one line for the folder, not one a picture";
    EXPECT_TRUE(engine.log().contains("cannot be kept"));
}

}  // namespace
