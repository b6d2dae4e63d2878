#pragma once

namespace content {

// The screens around the matches, one builder each (in files of their own).
void buildLoadingScene();     // position 0 of the scene list
void buildMenuScene();        // "Menu-c#", with the profile panel
void buildConfigScene();      // "Config-c#"
void buildShuffleScene();     // "PLayerShuffle"
void buildLeagueScene();      // "Leagues"
void buildTournamentScene();  // "Tournament-c#"
void buildRecordsScene();     // "Records"

}  // namespace content
