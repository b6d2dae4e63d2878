#include "shell/Match.h"

#include "engine/GameObject.h"
#include "shell/SavedKeys.h"

namespace game {

MatchDirector* MatchDirector::find() {
    return engine::componentOf<MatchDirector>(
        engine::GameObject::findWithTag(tags::GameController));
}

Match& MatchLink::operator()() const {
    if (!director_) director_ = MatchDirector::find();
    return director_ ? director_->match : idle_;
}

}  // namespace game
