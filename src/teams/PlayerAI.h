#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "shell/Match.h"

namespace game {

// Prepares the human sides of a match: names their units, shows their flags and glides them
// into formation (or, in the penalty shoot-out, onto the kicker's spot).
class PlayerAI : public engine::Component {
  public:
    std::vector<engine::TextureRef> availableFlags;  // by team id

    static inline std::vector<engine::GameObject*> playerTeam;
    static inline int playerFormation = 0;
    static inline int playerFlag = 0;
    static inline std::vector<engine::GameObject*> player2Team;
    static inline int player2Formation = 0;
    static inline int player2Flag = 0;

    void start() override;

    // Glides every unit of the team to its slot; dir -1 mirrors onto the other half.
    engine::Sequence changeFormation(std::vector<engine::GameObject*> team, int formationIndex,
                                     float speed, int dir);
    // Glides the first unit of the array to pos (its z kept).
    engine::Sequence goToPosition(std::vector<engine::GameObject*> unit, engine::Vec3 pos,
                                  float speed);

    // Shared by both sides' placement: a flag by team id, entry 0 and an error line if out of
    // range.
    static engine::TextureRef flagFor(const std::vector<engine::TextureRef>& flags, int team);
    static void showFlag(engine::GameObject& unit, const engine::TextureRef& flag);

  private:
    void prepareSide(std::vector<engine::GameObject*>& team, const char* tag, const char* prefix,
                     int flag);

  private:
    MatchLink match;  // the match of the scene (shell/Match.h)
};

}  // namespace game
