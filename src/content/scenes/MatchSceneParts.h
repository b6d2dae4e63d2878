#pragma once

// The pieces of the match scenes, shared by the builders of the world (MatchWorld.cpp), of
// the heads-up display with its panels (MatchHud.cpp) and of the scene itself (MatchScene.cpp).
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/UiElements.h"

namespace content::matchscene {

// Every team's flag, by team id.
std::vector<engine::TextureRef> allFlags();
// A flat picture on an object, drawn in the pitch plane.
void quad(engine::GameObject& o, engine::Vec2 size, engine::TextureRef texture,
          engine::Color color = {1, 1, 1, 1});

// The world: pitch and goals, the ball, both sides with their placement holders, and the
// shared aiming objects.
void pitch(bool penalty, engine::Camera& camera);
void ballObject(bool penalty);
void sides(bool penalty);
void aimingObjects();
// Frames the camera so that the pitch lies clear of the display's elements listed.
void framePitchClearOf(engine::Camera& camera, const std::vector<engine::GameObject*>& display);

// What the display builder hands to the director and the panels.
struct Hud {
    engine::GameObject* root;
    engine::Button* skipTurn;  // a watched match's way to its next turn, left of the clock
    engine::Button *pauseButton, *p1Formation, *p2Formation, *restart, *menu, *continueTournament;
    engine::Text *clock, *turn, *p1Goals, *p2Goals, *p1Name, *p2Name, *p1Team, *p2Team;
    engine::Image *p1Avatar, *p2Avatar, *p1Fill, *p2Fill;
    engine::GameObject *resultPanel, *continueButton, *p2FormationButton;
    engine::GameObject* pauseRestart;  // made with the pause panel
    engine::Image* resultPicture;
    engine::GameObject* matchPayLine;
    engine::Text* matchPay;
    // The pause panel's note of an online match: its clock goes on.
    engine::Text* onlinePauseNote;
    // What stands along the pitch's edges: the top row and the corner buttons.
    std::vector<engine::GameObject*> alongPitch;
};
// The clock, both sides' blocks, the pause and formation buttons and the result panel.
Hud headsUpDisplay();
// The camera over the pitch, and the match director with its clips, pictures and the
// display's labels (a display of nulls leaves them out).
engine::Camera& matchCamera();
engine::GameObject& matchDirector(const Hud& hud, engine::Camera& camera);
// The pause and formation panels, and the display's buttons wired to them.
void panels(Hud& hud);

}  // namespace content::matchscene
