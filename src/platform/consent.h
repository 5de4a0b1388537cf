// Consent information and form of the ad SDK. The stand-in answers that no form is
// required, so the flow moves straight on.
#pragma once

#include <functional>

namespace eng::Consent {

void RequestInfoUpdate(std::function<void(bool formRequired)> done);
void ShowForm(std::function<void()> done);
bool CanRequestAds();

}  // namespace eng::Consent
