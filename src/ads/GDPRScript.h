#pragma once

#include "engine/Component.h"
#include "sdk/AdNetworks.h"

namespace game {

// Asks for consent at start, through the consent service, for as long as it is required.
class GDPRScript : public engine::Component {
  public:
    sdk::ConsentService* consent = nullptr;  // set by the scene author
    sdk::ConsentFormRef _consentForm;

    void start() override;

  private:
    void loadForm();
};

}  // namespace game
