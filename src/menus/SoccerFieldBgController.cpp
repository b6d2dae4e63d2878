/*
 * Chooses a field once at the start and applies it to the pitch, the posts and the camera. The
 * three lists are matched by field id, and the list of materials alone decides which ids are
 * valid.
 */
#include "menus/SoccerFieldBgController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PublishedState.h"
#include "engine/Random.h"
#include "engine/Renderers.h"
#include "shell/MatchMode.h"
#include "shell/SavedKeys.h"

namespace game {

using namespace engine;

void SoccerFieldBgController::start() {
    selectedFieldId = Prefs::getInt(keys::GameField, 0);
    randomFieldId = Random::range(0, static_cast<int>(availableFields.size()));
    finalFieldId = MatchMode::current().tournament() ? randomFieldId : selectedFieldId;
    ApplyField(finalFieldId);
}

void SoccerFieldBgController::ApplyField(int fieldId) {
    // An id out of range leaves the whole look as the scene has it.
    if (fieldId < 0 || fieldId >= static_cast<int>(availableFields.size())) {
        Debug::logError("Invalid Field ID: " + std::to_string(fieldId));
        return;
    }
    if (auto* r = gameObject().getComponent<Renderer>())
        r->material = availableFields[static_cast<size_t>(fieldId)];
    // A field past the end of this list keeps the posts' present texture, and the camera's colour
    // below follows the same rule: with 5 materials and 3 textures, field 4 changes the pitch but
    // not the posts.
    if (poles && fieldId < static_cast<int>(poleMeterial.size()))
        poles->mainTexture = poleMeterial[static_cast<size_t>(fieldId)];
    if (MainCam && fieldId < static_cast<int>(camerasolidcolors.size()))
        MainCam->backgroundColor = camerasolidcolors[static_cast<size_t>(fieldId)];
    Debug::log("Final Field Applied ID: " + std::to_string(fieldId));
}

void SoccerFieldBgController::publishState(PublishedState& s) const {
    s.set("finalFieldId", finalFieldId);
}

}  // namespace game
