// The 3D-button form of the pause panel and the formation panel: buttons are colliders on the
// pitch recognised by their names.
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "engine/Time.h"
#include "match/PauseManager.h"
#include "support/EngineTest.h"
#include "teams/IngameFormation.h"

using namespace engine;
using game::IngameFormation;
using game::PauseManager;
using testing_support::EngineTest;

namespace {

// Puts six box colliders, the formation panel and the pause manager into an empty game scene, then
// drives them with queued pointer events. The tests reach a button only by its object name and its
// place on screen, as a finger would.
class ThreeDButtons : public EngineTest {
  protected:
    PauseManager* pause = nullptr;
    IngameFormation* formations = nullptr;
    GameObject* formationPlane = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        loadScene("Game-c#", [this] {
            GameObject& cam = GameObject::create("Main Camera", "MainCamera");
            cam.transform().setPosition({0, 0, -30});
            camera = &cam.addComponent<Camera>();
            // The six buttons stand at x = -10, -6, -2, 2, 6 and 10. Each collider is 2 wide, so
            // it reaches 1 to either side and leaves a gap of 2 before the next one, and a press
            // at one centre cannot hit a neighbour.
            const char* names[] = {"PauseBtn", "ResumeBtn",       "P2-newFormationButton",
                                   "BtnDone",  "BtnFormation-03", "Elsewhere"};
            float x = -10;
            for (const char* name : names) {
                GameObject& b = GameObject::create(name);
                b.transform().setPosition({x, 0, -1});
                b.addComponent<BoxCollider>().size = {2, 2};
                x += 4;
            }
            formationPlane = &GameObject::create("FormationPlane");
            formations = &formationPlane->addComponent<IngameFormation>();  // 3D form by default
            GameObject& tick = GameObject::create("Tick", "", formationPlane);
            tick.addComponent<QuadRenderer>().setEnabled(false);
            formations->tickGo = &tick;
            auto& holder = GameObject::create("PauseManager").addComponent<PauseManager>();
            holder.use3DButtons = true;
            holder.formationPlane = formationPlane;
            pause = &holder;
        });
    }
    // The name must match an object in the scene, since the result of the search is used
    // unchecked. Looking the position up at each call keeps it right if a button moves.
    Vec2 at(const char* name) {
        return camera->worldToScreen(GameObject::find(name)->transform().position());
    }
    // The event is only queued here and is handled in the frame that follows. Running one frame
    // per event keeps a press and its release in separate frames.
    void down(Vec2 p) {
        engine.input().queue({InputEvent::Kind::PointerDown, p});
        frames(1);
    }
    void up(Vec2 p) {
        engine.input().queue({InputEvent::Kind::PointerUp, p});
        frames(1);
    }
    void tap(const char* name) {
        down(at(name));
        up(at(name));
    }
};

TEST_F(ThreeDButtons, PauseResumeAndTheFormationPanelByName) {
    tap("PauseBtn");
    EXPECT_TRUE(pause->isPaused);
    EXPECT_EQ(Time::timeScale(), 0);
    tap("ResumeBtn");
    EXPECT_FALSE(pause->isPaused);
    EXPECT_EQ(Time::timeScale(), 1);
    tap("P2-newFormationButton");  // sets the request even without a second human side
    EXPECT_EQ(IngameFormation::formationChangeRequestID, 2);
    EXPECT_TRUE(formationPlane->activeSelf());
    EXPECT_FALSE(pause->isPaused);
    tap("BtnDone");
    EXPECT_FALSE(formationPlane->activeSelf());
}

// Request 1 stands for the first side, so only "PlayerFormation" may be written. The first drag
// starts on the button and ends elsewhere and must save nothing; the second runs the other way and
// must save.
TEST_F(ThreeDButtons, AFormationIsChosenWhereTheFingerLifts) {
    IngameFormation::formationChangeRequestID = 1;
    formationPlane->setActive(true);
    down(at("BtnFormation-03"));
    up(at("Elsewhere"));
    EXPECT_FALSE(Prefs::hasKey("PlayerFormation"));
    down(at("Elsewhere"));
    up(at("BtnFormation-03"));
    // The name counts from 01 and the key from 0, so "BtnFormation-03" is stored as 2. The default
    // of -1 could not pass for a choice.
    EXPECT_EQ(Prefs::getInt("PlayerFormation", -1), 2);
    EXPECT_FALSE(Prefs::hasKey("Player2Formation"));
    Vec3 tick = formations->tickGo->transform().position();
    // The buttons stand at z = -1 and the camera at z = -30, so nearer means a smaller z: -1 - 1 =
    // -2.
    EXPECT_FLOAT_EQ(tick.z, -2);  // one unit nearer the camera than the button
    EXPECT_TRUE(formations->tickGo->getComponent<QuadRenderer>()->enabled());
}

}  // namespace
