/*
 * Checks the end-of-match summary panel and the pitch's look on small hand-built scenes, without
 * the driver. The summary tests store the flag choices first, then build a match director and a
 * panel, and compare the panel's texts and sprites with the director's counters and the flag list.
 * The background test runs an engine of its own and applies field numbers to lists of different
 * lengths. Textures and materials are compared by identity, so each expected value is a particular
 * entry of a list.
 */
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Renderers.h"
#include "engine/Scenes.h"
#include "match/GlobalGameManager.h"
#include "menus/GameSummaryManager.h"
#include "menus/SoccerFieldBgController.h"
#include "shell/SavedKeys.h"
#include "support/EngineTest.h"

using namespace engine;
using game::GameSummaryManager;
using game::SoccerFieldBgController;
using testing_support::EngineTest;

namespace {

// Makes n separate textures, named flag0 onwards. Each is its own object, so comparing references
// shows which index was picked.
std::vector<TextureRef> flags(int n) {
    std::vector<TextureRef> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<Texture>("flag" + std::to_string(i), 2, 2));
    return out;
}

class Summary : public EngineTest {
  protected:
    GameSummaryManager* summary = nullptr;
    game::GlobalGameManager* director = nullptr;  // the match whose counters it shows
    // Preferences must be set before this call: the second flag is already in place once the scene
    // has loaded, without showSummary being called.
    void build() {
        loadScene("S", [this] {
            GameObject& gc = GameObject::create("GameController", game::tags::GameController);
            gc.addComponent<AudioSource>();
            director = &gc.addComponent<game::GlobalGameManager>();
            GameObject& panel = GameObject::create("Summary");
            summary = &panel.addComponent<GameSummaryManager>();
            summary->availableFlags = flags(5);
            summary->uiP1Flag = &GameObject::create("F1").addComponent<Image>();
            summary->uiP2Flag = &GameObject::create("F2").addComponent<Image>();
            summary->uiP1Goals = &GameObject::create("G1").addComponent<Text>();
            summary->uiP2ShootsToGate = &GameObject::create("T2").addComponent<Text>();
        });
    }
};

// The three flag keys hold different numbers, so the sprite shows which key was used: in a
// tournament the second flag is entry 4, from "OpponentFlag", and not entry 3.
TEST_F(Summary, ShowsTheCountersAndTheTournamentOpponentsFlag) {
    Prefs::setInt("PlayerFlag", 2);
    Prefs::setInt("Player2Flag", 3);
    Prefs::setInt("OpponentFlag", 4);
    Prefs::setInt("IsTournament", 1);
    build();
    director->match.playerGoals = 4;
    director->match.opponentShootToGate = 7;
    summary->showSummary();
    EXPECT_EQ(summary->uiP1Goals->text, "4");
    EXPECT_EQ(summary->uiP2ShootsToGate->text, "7");
    EXPECT_EQ(summary->uiP1Flag->sprite, summary->availableFlags[2]);
    EXPECT_EQ(summary->uiP2Flag->sprite, summary->availableFlags[4]);
}

// "IsTournament" is not set here, so "Player2Flag" decides although "OpponentFlag" is also stored.
TEST_F(Summary, OutsideATournamentTheSecondFlagIsPlayerTwos) {
    Prefs::setInt("Player2Flag", 3);
    Prefs::setInt("OpponentFlag", 4);
    build();
    EXPECT_EQ(summary->uiP2Flag->sprite, summary->availableFlags[3]);
}

TEST(FieldBackground, ShorterListsLeaveTheirPartsUnchanged) {
    Engine engine;
    engine.scenes().add(-1, "S", [] {});
    engine.scenes().load("S");
    engine.frame(1.0 / 60);
    GameObject& pitch = GameObject::create("Pitch");
    auto& quad = pitch.addComponent<QuadRenderer>();
    MaterialRef own = quad.material;
    auto& field = pitch.addComponent<SoccerFieldBgController>();
    field.availableFields = {makeMaterial(nullptr), makeMaterial(nullptr), makeMaterial(nullptr)};
    field.poles = makeMaterial(nullptr);
    field.poleMeterial = flags(1);
    Camera& cam = GameObject::create("Cam").addComponent<Camera>();
    Color before = cam.backgroundColor;
    field.MainCam = &cam;
    field.camerasolidcolors = {Color::rgb8(1, 2, 3)};
    // Three fields are listed but only one pole texture and one camera colour. Index 2 changes the
    // pitch and must leave the other two as they were; index 0 is in all three lists and changes
    // everything.
    field.ApplyField(2);
    EXPECT_EQ(quad.material, field.availableFields[2]);
    EXPECT_EQ(field.poles->mainTexture, nullptr);
    EXPECT_EQ(cam.backgroundColor, before);
    field.ApplyField(0);
    EXPECT_EQ(field.poles->mainTexture, field.poleMeterial[0]);
    EXPECT_EQ(cam.backgroundColor, Color::rgb8(1, 2, 3));
    // An index below zero is refused with a log line, and the pitch keeps the material of field 0
    // from the call before.
    field.ApplyField(-1);
    EXPECT_TRUE(engine.log().contains("Invalid Field ID: -1"));
    EXPECT_EQ(quad.material, field.availableFields[0]);
}

}  // namespace
