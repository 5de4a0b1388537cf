// What a player sees of the simulated ad SDKs: the full-screen test ad (format, network,
// unit, count-down and a close button), the banner and rectangle strips at their
// positions, and the "no video" message. It lives on the facade's object, so it is on
// top of every scene; it is built from content/layouts/test_ad.json, its words are
// content/ads/test_ad_screen.json.
//
// Object paths: "AdsPlugin/TestAd/CloseButton", "AdsPlugin/TestAdBanners/Banner",
// "AdsPlugin/TestAdBanners/Rectangle", "AdsPlugin/NoVideoMessage".
#pragma once

#include <map>
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace ads {

class TestAdScreen : public eng::Behaviour<TestAdScreen> {
 public:
  void Awake() override;
  // After the SDK calls of the frame, so the screen matches the ad when the frame ends.
  void LateUpdate() override;
  // Tells the player no rewarded video is ready (for a few seconds).
  void ShowNoVideoMessage();

 private:
  void Build();
  void Refresh();
  void RefreshStrips();
  const std::string& Word(const std::string& key) const;
  std::map<std::string, std::string> words_, formats_;
  float noVideoSeconds_ = 2.5f;
  eng::Handle<eng::GameObject> ad_, info_, unit_, countdown_, banners_, noVideo_;
  std::uint64_t shownSerial_ = 0;
  double noVideoUntil_ = -1;
};

}  // namespace ads
