// Starts the attribution SDK at launch and forwards every paid ad impression that the
// ads facade reports (both ad SDKs) to its ad-revenue module. One handler lives for the
// whole run; a second one destroys its own object. Reporting is off while the player
// has refused consent, while the remote switch "vep_RepoprtAppFlyer" is off and while
// the ad layer's debug logs are on.
#pragma once

#include <map>
#include <string>

#include "ads/AdsPlugin.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace ads {

class AppFlyerHandler : public eng::Behaviour<AppFlyerHandler> {
 public:
  static inline eng::Handle<AppFlyerHandler> instance;
  static inline const std::string remoteKey_RepoprtAppFlyer =
      std::string("vep_") + "RepoprtAppFlyer";

  AppFlyerHandler();
  std::string devkey;  // from content/attribution_settings.json; never logged
  bool default_canRepoprtAppFlyerLogs = true;
  bool isintlize = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void onRequestResponse(const std::string& response);
  void setDefaultValues(std::map<std::string, std::string>& defaults) const;
  void UpdateValuesAfterFirebsae();

  void OnAdmobRevenue(const AdValue& value, const std::string& adSourceName,
                      const std::string& adUnitId, const std::string& adType);
  void OnMaxRevenue(const MaxAdInfo& info);

  bool subscribed() const { return admobId_ != 0 || maxId_ != 0; }

 private:
  bool MayReport() const;
  void Subscribe();
  void Unsubscribe();
  bool duplicate_ = false;
  int listenerId_ = 0;
  Multicast<>::Id admobId_ = 0, maxId_ = 0;
  eng::Handle<AdsPlugin> facade_;  // the facade subscribed to
};

// The attribution developer key of the settings file ("" when the file or the key is
// missing, which is logged).
std::string AttributionDevKey();

}  // namespace ads
