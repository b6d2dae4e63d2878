#pragma once

#include <cstdint>
#include <string>

#include "engine/Prefs.h"

// The saved format: every key of the game's preferences (the consent stand-in keeps its two
// "sdk.consent." keys itself, sdk/HouseAds.h), the scene names and the tags by which the match
// code finds its objects. Spelled exactly as stored, misspellings included.
namespace game {

namespace keys {
// Mode keys, written together by the main menu's mode buttons.
inline constexpr const char* GameMode = "GameMode";
inline constexpr const char* IsLeague = "IsLeague";
inline constexpr const char* IsCrazyMode = "IsCrazyMode";
inline constexpr const char* IsTournament = "IsTournament";
inline constexpr const char* IsPenalty = "IsPenalty";
// Match keys, written by the setup screen.
inline constexpr const char* PlayerFormation = "PlayerFormation";
inline constexpr const char* PlayerFlag = "PlayerFlag";
inline constexpr const char* Player2Formation = "Player2Formation";
inline constexpr const char* Player2Flag = "Player2Flag";
inline constexpr const char* OpponentFormation = "OpponentFormation";
inline constexpr const char* OpponentFlag = "OpponentFlag";
inline constexpr const char* GameTime = "GameTime";
inline constexpr const char* GameField = "GameField";
// League keys.
inline constexpr const char* LeaguePrize = "LeaguePrize";
inline constexpr const char* LeagueID = "LeagueID";
inline constexpr const char* LeagueDuration = "LeagueDuration";
// Tournament keys.
inline constexpr const char* TorunamentLevel = "TorunamentLevel";
inline constexpr const char* TorunamentMatchResult = "TorunamentMatchResult";
inline constexpr const char* TournamentTeams = "TournamentTeams";  // + slot 0..7
inline constexpr const char* MatchResultsLevelA = "MatchResultsLevelA";
inline constexpr const char* WinnersLevelA = "WinnersLevelA";
inline constexpr const char* MatchResultsLevelB = "MatchResultsLevelB";
inline constexpr const char* WinnersLevelB = "WinnersLevelB";
// The setup a tournament was drawn with, written with its draw: every stage plays under it,
// whatever another mode's setup wrote since.
inline constexpr const char* TournamentGameTime = "TournamentGameTime";
inline constexpr const char* TournamentGameField = "TournamentGameField";
inline constexpr const char* TournamentPlayerFormation = "TournamentPlayerFormation";
inline constexpr const char* TournamentOpponentFormation = "TournamentOpponentFormation";
inline constexpr const char* TournamentCpuLevel = "TournamentCpuLevel";
// Progress and ownership.
inline constexpr const char* PlayerMoney = "PlayerMoney";
inline constexpr const char* PlayerWins = "PlayerWins";
inline constexpr const char* lastPlayTime = "lastPlayTime";
// Profile and CPU name.
inline constexpr const char* ProfileName = "ProfileName";
inline constexpr const char* ProfileAvatarIndex = "ProfileAvatarIndex";
inline constexpr const char* aiName = "aiName";
inline constexpr const char* aiAvatarIndex = "aiAvatarIndex";
// Settings.
inline constexpr const char* Musicindex = "Musicindex";
inline constexpr const char* Volindex = "Volindex";
inline constexpr const char* graphicsindex = "graphicsindex";
inline constexpr const char* CpuLevel = "CpuLevel";          // shell/CpuLevel.h
inline constexpr const char* Vibration = "Vibration";        // shell/PlaySettings.h
inline constexpr const char* ReduceMotion = "ReduceMotion";  // shell/PlaySettings.h
inline constexpr const char* LessonDone = "LessonDone";      // shell/PlaySettings.h

// Prefixes of the numbered keys.
inline constexpr const char* ShopItemPrefix = "shopItem-";
inline constexpr const char* ShopTeamPrefix = "shopTeam-";
inline constexpr const char* ShopFormationPrefix = "shopFormation-";

// Online play (online/OnlineSession.h): who this player is on the server, where the server
// is (the desktop's), and the online results, which count apart from the others.
inline constexpr const char* OnlineId = "OnlineId";
inline constexpr const char* OnlineToken = "OnlineToken";
inline constexpr const char* OnlineServer = "OnlineServer";
inline constexpr const char* OnlineWins = "OnlineWins";
inline constexpr const char* OnlineDraws = "OnlineDraws";
inline constexpr const char* OnlineLosses = "OnlineLosses";
inline constexpr const char* OnlineLastResult = "OnlineLastResult";

// The catalogue of the saved format, for readers that must know every key and what it holds
// (the saved-extremes sweep): a key added to the format is added here.
enum class Holds {
    Switch,       // 0 or 1: the mode keys, results, ownership, the sound and music settings
    GameMode,     // 0 against the CPU, 1 two players
    Team,         // a team id
    Formation,    // a formation id
    MatchLength,  // an index of the match lengths
    Field,        // a field background id
    League,       // a league id
    Seconds,      // a league's length
    Coins,        // a count: coins, a prize, wins
    Stage,        // a tournament stage, 0..3
    Avatar,       // an avatar index
    Timestamp,    // seconds since 1970-01-01 08:00 UTC
    Quality,      // a graphics quality level
    Name,         // text
    CpuLevel,     // 0 Easy, 1 Normal, 2 Hard
    MatchLog,     // a match's log, as text (shell/SavedMatchLogs.h)
};
struct Key {
    const char* name;
    Holds holds;
};
inline constexpr Key catalogue[] = {
    {GameMode, Holds::GameMode},
    {IsLeague, Holds::Switch},
    {IsCrazyMode, Holds::Switch},
    {IsTournament, Holds::Switch},
    {IsPenalty, Holds::Switch},
    {PlayerFormation, Holds::Formation},
    {PlayerFlag, Holds::Team},
    {Player2Formation, Holds::Formation},
    {Player2Flag, Holds::Team},
    {OpponentFormation, Holds::Formation},
    {OpponentFlag, Holds::Team},
    {GameTime, Holds::MatchLength},
    {GameField, Holds::Field},
    {LeaguePrize, Holds::Coins},
    {LeagueID, Holds::League},
    {LeagueDuration, Holds::Seconds},
    {TorunamentLevel, Holds::Stage},
    {TorunamentMatchResult, Holds::Switch},
    {PlayerMoney, Holds::Coins},
    {PlayerWins, Holds::Coins},
    {lastPlayTime, Holds::Timestamp},
    {ProfileName, Holds::Name},
    {ProfileAvatarIndex, Holds::Avatar},
    {aiName, Holds::Name},
    {aiAvatarIndex, Holds::Avatar},
    {Musicindex, Holds::Switch},
    {Volindex, Holds::Switch},
    {graphicsindex, Holds::Quality},
    {CpuLevel, Holds::CpuLevel},
    {Vibration, Holds::Switch},
    {ReduceMotion, Holds::Switch},
    {LessonDone, Holds::Switch},
    {TournamentGameTime, Holds::MatchLength},
    {TournamentGameField, Holds::Field},
    {TournamentPlayerFormation, Holds::Formation},
    {TournamentOpponentFormation, Holds::Formation},
    {TournamentCpuLevel, Holds::CpuLevel},
    {"MatchLogsWritten", Holds::Coins},
    {OnlineId, Holds::Name},
    {OnlineToken, Holds::Name},
    {OnlineServer, Holds::Name},
    {OnlineWins, Holds::Coins},
    {OnlineDraws, Holds::Coins},
    {OnlineLosses, Holds::Coins},
    {OnlineLastResult, Holds::Name},
};
// Numbered keys: a prefix, the numbers that follow it, and what each holds.
enum class Numbers {
    BracketSlots,    // 0..7
    QuarterFinals,   // 0..3
    SemiFinals,      // 0..1
    FormationItems,  // a formation's item id
    TeamItems,       // a team's item id
    Formations,      // a formation id
    Teams,           // a team id
    MatchLogSlots,   // 0..19
};
struct Family {
    const char* prefix;
    Numbers numbers;
    Holds holds;
};
inline constexpr Family numberedCatalogue[] = {
    {TournamentTeams, Numbers::BracketSlots, Holds::Team},
    {MatchResultsLevelA, Numbers::QuarterFinals, Holds::Switch},
    {WinnersLevelA, Numbers::QuarterFinals, Holds::Team},
    {MatchResultsLevelB, Numbers::SemiFinals, Holds::Switch},
    {WinnersLevelB, Numbers::SemiFinals, Holds::Team},
    {ShopItemPrefix, Numbers::FormationItems, Holds::Switch},
    {ShopItemPrefix, Numbers::TeamItems, Holds::Switch},
    {ShopTeamPrefix, Numbers::Teams, Holds::Switch},
    {ShopFormationPrefix, Numbers::Formations, Holds::Switch},
    {"MatchLog-", Numbers::MatchLogSlots, Holds::MatchLog},
};

// A prefix followed by a plain decimal number: "shopItem-" + 104.
// Worked out in 64 bits, so any saved 32-bit number makes a key rather than an overflow.
std::string numbered(const std::string& prefix, int64_t number);
// "shopItem-" + id: 1 when the item is owned.
std::string shopItem(int64_t itemId);
// "shopTeam-" + team id, "shopFormation-" + formation id: 1 to treat as bought (read by setup
// and the in-match panel; nothing writes them).
std::string shopTeam(int64_t team);
std::string shopFormation(int64_t formation);
inline int64_t formationItemId(int formation) {
    return formation;
}
inline int64_t teamItemId(int team) {
    return int64_t{team} + 101;
}
}  // namespace keys

namespace scenes {
inline constexpr int LoadingIndex = 0;
inline constexpr int MenuIndex = 1;
inline constexpr const char* Loading = "Loading";  // named for the driver; loaded by position
inline constexpr const char* Menu = "Menu-c#";
inline constexpr const char* Config = "Config-c#";
inline constexpr const char* PlayerShuffle = "PLayerShuffle";
inline constexpr const char* Leagues = "Leagues";
inline constexpr const char* Tournament = "Tournament-c#";
inline constexpr const char* Game = "Game-c#";
inline constexpr const char* Penalty = "Penalty-c#";
inline constexpr const char* Shop = "Shop-c#";
inline constexpr const char* ShopTeam = "ShopTeam-c#";
inline constexpr const char* ShopFormation = "ShopFormation-c#";
inline constexpr const char* BuyCoinPack = "BuyCoinPack-c#";
inline constexpr const char* Lesson = "Lesson";    // the first lesson, after the list's own
inline constexpr const char* Records = "Records";  // the player's record
}  // namespace scenes

namespace tags {
inline constexpr const char* GameController = "GameController";
inline constexpr const char* playerAI = "playerAI";
inline constexpr const char* opponentAI = "opponentAI";
inline constexpr const char* ball = "ball";
inline constexpr const char* Player = "Player";
inline constexpr const char* Player_2 = "Player_2";
inline constexpr const char* Opponent = "Opponent";
inline constexpr const char* playerGoalTrigger = "playerGoalTrigger";
inline constexpr const char* opponentGoalTrigger = "opponentGoalTrigger";
inline constexpr const char* gatePost = "gatePost";
inline constexpr const char* PlayerBasketCenter = "PlayerBasketCenter";
inline constexpr const char* mouseHelperBegin = "mouseHelperBegin";
inline constexpr const char* mouseHelperEnd = "mouseHelperEnd";
inline constexpr const char* helperArrow = "helperArrow";
inline constexpr const char* shootCircle = "shootCircle";
inline constexpr const char* aimPivot = "aimPivot";
inline constexpr const char* aimArrow = "aimArrow";
inline constexpr const char* aimArrowBody = "aimArrowBody";
inline constexpr const char* PenaltyHelperArrow = "PenaltyHelperArrow";
inline constexpr const char* MainCamera = "MainCamera";
}  // namespace tags

// Whether a saved on/off integer reads exactly 1; a missing key reads as off.
bool savedFlag(const std::string& key);

// A saved count (coins, wins, a stage): a negative one reads as 0, with an error line,
// wherever it is shown, spent or added to.
int32_t savedCount(const std::string& key);
int32_t savedCount(const engine::Prefs::Transaction& t, const std::string& key);
// The one rule of counts: worked out in 64 bits, never below 0, never past the 32-bit limit.
using engine::countAfter;
// Adds to a saved count by that rule, from what the file holds when it is written (so two
// games on the same saves never undo each other's credits); returns the new value. The
// second form adds within a transaction, so that a payment and what it pays for are saved
// together. The player's coins have their own path (shell/Coins.h).
int32_t addToSavedCount(const std::string& key, int64_t delta);
int32_t addToSavedCount(engine::Prefs::Transaction& t, const std::string& key, int64_t delta);

}  // namespace game
