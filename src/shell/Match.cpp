/*
 * Finds a scene's director by its holder's tag and hands components its match, or their own idle
 * one.
 */
#include "shell/Match.h"

#include "engine/GameObject.h"
#include "shell/SavedKeys.h"

namespace game {

MatchDirector* MatchDirector::of(engine::GameObject* holder) {
    return engine::componentOf<MatchDirector>(holder);
}

MatchDirector* MatchDirector::find() {
    return of(engine::GameObject::findWithTag(tags::GameController));
}

Match& MatchLink::operator()() const {
    // Once found, the director is kept; until then each call looks again.
    if (!director_) director_ = MatchDirector::find();
    return director_ ? director_->match : idle_;
}

}  // namespace game
