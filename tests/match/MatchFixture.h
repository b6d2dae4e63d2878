/*
 * Sets up the small match scene that the match tests share, with helpers to step time and count
 * sounds. load() registers build() under a scene name, loads that scene and runs one frame, so the
 * components have started when it returns. A test that needs more in the scene registers its own
 * builder, calls build() inside it and loads the scene itself.
 */
#pragma once

#include <algorithm>
#include <climits>

#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Scenes.h"
#include "match/GlobalGameManager.h"
#include "match/playerController.h"
#include "shell/SavedKeys.h"
#include "support/EngineTest.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"

namespace testing_support {

// Makes a clip of constant samples at 44100 a second, so the default half second holds 22050. The
// name is what plays() counts by.
inline engine::ClipRef namedClip(const std::string& name, float seconds = 0.5f) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * 44100), 10);
    return c;
}

// A bare match scene: the director with its clips, both placement holders, five units a
// side, the ball and side 1's goal centre. Keys are set before `load()`.
class MatchTest : public EngineTest {
  protected:
    // Null until build() has run. The scene owns the component, so the pointer is good only while
    // that scene is loaded.
    game::GlobalGameManager* director = nullptr;

    void load(const std::string& scene = "Game-c#") {
        engine.scenes().add(-1, scene, [this] { build(); });
        engine.scenes().load(scene);
        frames(1);
    }

    void build() {
        using namespace engine;
        GameObject& gc = GameObject::create("GameController", game::tags::GameController);
        gc.addComponent<AudioSource>();
        director = &gc.addComponent<game::GlobalGameManager>();
        director->startWistle = namedClip("whistle-start");
        director->finishWistle = namedClip("whistle-final");
        director->goalSfx = {namedClip("cheer-1")};
        director->goalHappenedSfx = {namedClip("cheer-2")};
        director->crowdChants = {namedClip("chant-1")};
        GameObject::create("PlayerAI", game::tags::playerAI).addComponent<game::PlayerAI>();
        GameObject::create("OpponentAI", game::tags::opponentAI).addComponent<game::OpponentAI>();
        // Units for both kinds of second side are made whatever the mode; the director takes out
        // those that do not play.
        for (const char* tag : {game::tags::Player, game::tags::Player_2, game::tags::Opponent})
            for (int i = 0; i < 5; ++i) {
                GameObject& u = GameObject::create("unit", tag);
                u.transform().setPosition({0, static_cast<float>(i), -0.5f});
                u.addComponent<Rigidbody>().freezeRotation = true;
                u.addComponent<CircleCollider>().radius = 0.9f;
                // Each unit gets its own material, so a flag put on one does not appear on the
                // others.
                u.addComponent<DiscRenderer>().material = std::make_shared<Material>();
                if (std::string(tag) == game::tags::Opponent)
                    u.addComponent<game::OpponentUnitController>();
                else
                    u.addComponent<game::playerController>();
            }
        GameObject& ball = GameObject::create("Ball", game::tags::ball);
        ball.transform().setPosition({0, -0.81f, -0.5f});
        ball.addComponent<Rigidbody>().mass = 0.4f;
        ball.addComponent<CircleCollider>().radius = 0.45f;
        ball.addComponent<TrailRenderer>();
        GameObject::create("PlayerBasketCenter", game::tags::PlayerBasketCenter)
            .transform()
            .setPosition({-16.5f, -1, -0.5f});
    }

    // Rounds to the nearest frame, since a float product such as 4.7 * 60 may fall just under 282
    // and would lose a frame if cut off.
    int framesFor(float seconds) const { return static_cast<int>(std::lround(seconds * 60)); }
    size_t plays(const std::string& clip) {
        return static_cast<size_t>(std::count_if(engine.soundPlays().begin(),
                                                 engine.soundPlays().end(),
                                                 [&](const auto& p) { return p.clip == clip; }));
    }
};

}  // namespace testing_support
