/*
 * Checks what the shell keeps between scenes: saved counts and coins, the match mode, and the one
 * music player. Saved values live in Prefs, which the tests use only while an engine exists, made
 * by the test itself or by its fixture. A match mode goes into the store as five keys through a
 * transaction and is read back at a scene's start, so those tests change keys and then load a
 * scene. The music tests also go through scene loads, where a small component asks the surviving
 * player for a track.
 */
#include <array>
#include <climits>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "shell/Coins.h"
#include "shell/MatchMode.h"
#include "shell/MatchModes.h"
#include "shell/ProMusicmanager.h"
#include "shell/SavedKeys.h"
#include "support/EngineTest.h"

using namespace engine;
using game::ProMusicmanager;
using testing_support::EngineTest;

namespace {

// The tests tell clips apart by name only; the samples just give a source something to play.
ClipRef clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(44100, 100);
    return c;
}

TEST(SavedKeys, NumberedKeysUsePlainDecimals) {
    EXPECT_EQ(game::keys::shopItem(3), "shopItem-3");
    // Team items are numbered from 101, so team 3 is item 104 and cannot share a flag with
    // formation 3, which is item 3.
    EXPECT_EQ(game::keys::shopItem(game::keys::teamItemId(3)), "shopItem-104");
    EXPECT_EQ(game::keys::numbered(game::keys::TournamentTeams, 0), "TournamentTeams0");
}

TEST(SavedKeys, CountsStopAtTheIntegerLimitAndNeverFallBelowNought) {
    Engine engine;
    Prefs::setInt("PlayerMoney", INT_MAX - 50);
    // The plain sum would be 50 past the largest 32-bit number; it stops at the limit instead of
    // wrapping to a negative balance.
    EXPECT_EQ(game::addToSavedCount("PlayerMoney", 100), INT_MAX);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), INT_MAX);
    Prefs::setInt("PlayerMoney", 20);
    // 20 less 5000 stops at 0, and the call returns what was saved, not what was asked for.
    EXPECT_EQ(game::addToSavedCount("PlayerMoney", -5000), 0);
    // A key that was never saved counts from 0.
    EXPECT_EQ(game::addToSavedCount("PlayerWins", 1), 1);
    Prefs::setInt("PlayerWins", -7);  // a damaged count reads as 0, and says so
    EXPECT_EQ(game::savedCount("PlayerWins"), 0);
    EXPECT_TRUE(engine.log().contains("\"PlayerWins\" -7 is below 0"));
    // Counts on from the 0 that was read, so the result is 1 and not -6, and the damaged value is
    // gone.
    EXPECT_EQ(game::addToSavedCount("PlayerWins", 1), 1);
}

// Every payment by the one rule of coins: refused when short, never below 0 nor past the
// 32-bit limit, a damaged balance read as 0.
struct Payment {
    const char* name;
    int balance;
    int64_t price;
    bool paid;
    int after;
};

// GoogleTest finds this by its name and prints the row's name instead of its raw bytes.
void PrintTo(const Payment& c, std::ostream* os) {
    *os << c.name;
}

class Payments : public ::testing::TestWithParam<Payment> {};

TEST_P(Payments, FollowTheOneRuleOfCoins) {
    Engine engine;
    Prefs::setInt("PlayerMoney", GetParam().balance);
    Prefs::Transaction t;
    EXPECT_EQ(game::spendCoins(t, GetParam().price), GetParam().paid);
    // The commit must succeed for refused payments too, so a caller need not treat them apart.
    EXPECT_EQ(t.commit(), SaveResult::Written);
    EXPECT_EQ(game::savedCoins(), GetParam().after);
}

// A balance of -20 is read as 0, cannot pay 10, and is seen as 0 afterwards. A price of -100 would
// add 100 to INT_MAX - 5, so it stops at INT_MAX. A price of 0 is paid even from an empty purse.
// The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Coins, Payments,
    ::testing::Values(Payment{"Exact", 50, 50, true, 0}, Payment{"Short", 49, 50, false, 49},
                      Payment{"DamagedBalance", -20, 10, false, 0},
                      Payment{"DamagedNegativePrice", INT_MAX - 5, -100, true, INT_MAX},
                      Payment{"Free", 0, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene reads the mode once: a change of the keys in the middle of it waits for the next
// scene, so that one match never plays under two modes.
class MatchModeTest : public EngineTest {};

TEST_F(MatchModeTest, IsReadOnceASceneAndWrittenWhole) {
    using game::MatchMode;
    Prefs::Transaction crazy;
    MatchMode::of(MatchMode::Choice::Crazy).write(crazy);
    ASSERT_EQ(crazy.commit(), SaveResult::Written);
    // All five keys must be written, the zeros as well, or a flag left by an earlier mode would
    // mix with the new one. The default of -1 tells a key that was not written from a saved 0.
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"GameMode", 0},
                                                                             {"IsLeague", 0},
                                                                             {"IsCrazyMode", 1},
                                                                             {"IsTournament", 0},
                                                                             {"IsPenalty", 0}})
        EXPECT_EQ(Prefs::getInt(key, -1), value) << key;
    loadScene("Any", [] {});
    EXPECT_TRUE(MatchMode::current().crazy());
    // From here the store says two players while the scene was begun as crazy mode.
    Prefs::setInt("IsCrazyMode", 0);
    Prefs::setInt("GameMode", 1);
    EXPECT_TRUE(MatchMode::current().crazy());  // this scene's mode stands
    loadScene("Any", [] {});
    EXPECT_FALSE(MatchMode::current().crazy());
    EXPECT_TRUE(MatchMode::current().twoPlayers());
    // saved reads the store as it is now, while current holds to the scene; after the load the two
    // agree.
    EXPECT_EQ(MatchMode::saved(), MatchMode::of(MatchMode::Choice::TwoPlayers));
}

// Each mode's keys read back as its row. Keys that no button writes fall to a row by the
// records' order (tournament, shoot-out, crazy, two players, single play), or to none.
TEST_F(MatchModeTest, KeysReadAsTheirModesRow) {
    using namespace game;
    for (const ModeRow& row : kModes) {
        // Compares addresses: rowOf must point into the table itself and not at a copy.
        EXPECT_EQ(rowOf(MatchMode::of(row.choice)), &row) << row.setupTitle;
        EXPECT_EQ(recordModeOf(MatchMode::of(row.choice)), row.record) << row.setupTitle;
    }
    // When several flags are set, the first in the records' order wins: with all five on it is the
    // tournament, and the shoot-out beats two players. Single play needs its exact keys, so
    // IsLeague 7 or GameMode 2 gives no row. The records still need a place then, and fall to
    // League.
    struct OddKeys {
        std::array<int, 5> keys;  // GameMode, IsLeague, IsCrazyMode, IsTournament, IsPenalty
        const char* row;          // its setup title; null: no row
        RecordMode record;
    } cases[] = {
        {{0, 0, 0, 0, 0}, nullptr, RecordMode::League},
        {{2, 0, 0, 0, 0}, nullptr, RecordMode::League},
        {{1, 0, 0, 0, 1}, "Penalty shoot-out", RecordMode::ShootOut},
        {{0, 1, 1, 0, 0}, "Crazy mode", RecordMode::Crazy},
        {{1, 1, 0, 0, 0}, "Two players", RecordMode::TwoPlayers},
        {{1, 1, 1, 1, 1}, "Tournament", RecordMode::Tournament},
        {{0, 7, 0, 0, 0}, nullptr, RecordMode::League},
    };
    // Must keep the order of the numbers in each case's keys, since the two are paired by index.
    const char* names[] = {"GameMode", "IsLeague", "IsCrazyMode", "IsTournament", "IsPenalty"};
    for (const OddKeys& c : cases) {
        // Every case writes all five keys, so nothing carries over from the case before it.
        for (size_t k = 0; k < c.keys.size(); ++k) Prefs::setInt(names[k], c.keys[k]);
        const ModeRow* row = rowOf(MatchMode::saved());
        SCOPED_TRACE(c.row ? c.row : "no row");
        ASSERT_EQ(row != nullptr, c.row != nullptr);
        if (row) {
            EXPECT_STREQ(row->setupTitle, c.row);
        }
        EXPECT_EQ(recordModeOf(MatchMode::saved()), c.record);
    }
}

// The player as the loading scene builds it, with four short tracks.
class MusicPlayerTest : public EngineTest {
  protected:
    // The instance is static and outlives the test's engine; without the reset the next test would
    // start with a player that is gone.
    void TearDown() override { ProMusicmanager::resetForTests(); }

    // Meant to be called while a scene is being built. The child named Music matters: musicPlays
    // counts plays by that source name.
    static ProMusicmanager& makePlayer() {
        GameObject& o = GameObject::create("ProMusicmanager");
        auto& player = o.addComponent<ProMusicmanager>();
        player.Prosoundeffects =
            &GameObject::create("SoundEffects", "", &o).addComponent<AudioSource>();
        player.Promusic = &GameObject::create("Music", "", &o).addComponent<AudioSource>();
        player.Promusic->loop = true;
        // A track's number is its place in this list: 0 loading, 1 menu, 2 setup, 3 match.
        for (const char* n : {"music-loading", "music-menu", "music-setup", "music-match"})
            player.Musics.push_back(clip(n));
        player.btnpressclip = clip("click");
        return player;
    }
    // Registers a scene, loads it and runs two frames so that its components have started. A
    // negative track leaves the music alone, and withPlayer puts another copy of the player into
    // the scene.
    void scene(const std::string& name, int track, float volume, bool withPlayer = false) {
        engine.scenes().add(-1, name, [=] {
            if (withPlayer) makePlayer();
            // Asks for the track in start and not while the scene is being built, because Instance
            // must be set by then.
            struct Switch : Component {
                int track;
                float volume;
                Switch(int t, float v) : track(t), volume(v) {}
                void start() override { ProMusicmanager::Instance->switchTrack(track, volume); }
            };
            if (track >= 0) GameObject::create("Music switch").addComponent<Switch>(track, volume);
        });
        engine.scenes().load(name);
        frames(2);
    }
    // Counts from the start of the test, not since the last scene, so the expected numbers below
    // add up.
    size_t musicPlays() {
        size_t n = 0;
        for (const auto& p : engine.soundPlays()) n += p.source == "Music";
        return n;
    }
};

TEST_F(MusicPlayerTest, OneInstanceLivesAcrossScenesAndLaterCopiesGo) {
    scene("Loading", 0, 1, true);
    ProMusicmanager* first = ProMusicmanager::Instance;
    ASSERT_NE(first, nullptr);
    // The copy that comes later must give way, leaving the first as the instance and as the only
    // player found.
    scene("Menu-c#", 1, 1, true);  // a scene with its own copy
    EXPECT_EQ(ProMusicmanager::Instance, first);
    EXPECT_EQ(GameObject::findObjectsOfType<ProMusicmanager>().size(), 1u);
}

TEST_F(MusicPlayerTest, TheSameTrackRunsOnAndAnotherRestarts) {
    scene("Loading", 0, 1, true);
    scene("Menu-c#", 1, 1);
    EXPECT_EQ(musicPlays(), 2u);
    scene("Shop-c#", 1, 1);  // same track: no restart
    EXPECT_EQ(musicPlays(), 2u);
    scene("Config-c#", 2, 1);
    scene("Menu-c#", 1, 1);
    // Two more starts: the setup track, then the menu track again, which begins anew because
    // another one played in between.
    EXPECT_EQ(musicPlays(), 4u);
    EXPECT_EQ(ProMusicmanager::Instance->Promusic->clip->name, "music-menu");
}

TEST_F(MusicPlayerTest, MusicOffKeepsEveryTrackSilent) {
    // A Musicindex of 1 is music turned off.
    Prefs::setInt("Musicindex", 1);
    scene("Loading", 0, 1, true);
    EXPECT_EQ(ProMusicmanager::Instance->Promusic->volume, 0);
    // The volume asked for gives way to the setting, but the track still changes.
    scene("Game-c#", 3, 0.25f);
    EXPECT_EQ(ProMusicmanager::Instance->Promusic->volume, 0);
    EXPECT_EQ(ProMusicmanager::Instance->Promusic->clip->name, "music-match");
}

TEST_F(MusicPlayerTest, TheMatchTrackPlaysQuietlyWhenMusicIsOn) {
    scene("Loading", 0, 1, true);
    scene("Game-c#", 3, 0.25f);
    EXPECT_FLOAT_EQ(ProMusicmanager::Instance->Promusic->volume, 0.25f);
}

TEST_F(MusicPlayerTest, ATrackNotMadeYetIsMadeWhenFirstSwitchedTo) {
    scene("Loading", 0, 1, true);
    auto& player = *ProMusicmanager::Instance;
    // An empty slot is what makes the player call makeTrack with the slot's number.
    player.Musics[2] = nullptr;
    std::vector<int> asked;
    player.makeTrack = [&asked](int n) {
        asked.push_back(n);
        return clip("made-" + std::to_string(n));
    };
    player.switchTrack(2, 1);
    player.switchTrack(2, 1);  // made once, kept
    // Two switches but a single request, so the made clip was stored in its slot.
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(player.Promusic->clip->name, "made-2");
}

TEST_F(MusicPlayerTest, AnUnknownTrackIsAnErrorAndChangesNothing) {
    scene("Loading", 0, 1, true);
    // Only tracks 0 to 3 exist. The error must leave the current clip in place and the player
    // working, which the button sound below shows.
    ProMusicmanager::Instance->switchTrack(9, 1);
    EXPECT_EQ(ProMusicmanager::Instance->Promusic->clip->name, "music-loading");
    EXPECT_TRUE(loggedError("no music track 9"));
    ProMusicmanager::Instance->playButtonSound();
    EXPECT_EQ(engine.soundPlays().back().clip, "click");
    EXPECT_TRUE(engine.soundPlays().back().oneShot);
}

}  // namespace
