// The launch screens, first in the build order: the terms and consent scene, then
// "UserConsent".
#pragma once

namespace fe {

inline constexpr const char* kFirstScene = "Terms";

void RegisterConsentScenes();

}  // namespace fe
