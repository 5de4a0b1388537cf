#include "ads/AppFlyerHandler.h"

#include "ads/RemoteSettings.h"
#include "platform/application.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/json.h"
#include "platform/remote_config.h"

namespace ads {

namespace {

constexpr const char* kSettingsFile = "attribution_settings.json";
constexpr size_t kDevKeyLength = 22;

}  // namespace

std::string AttributionDevKey() {
  static const std::string key = [] {
    try {
      eng::Json j = eng::LoadContentJson(kSettingsFile);
      eng::JsonReader r(j, std::string("content/") + kSettingsFile);
      std::string k = r.String("dev_key");
      if (k.size() != kDevKeyLength) r.Fail("dev_key", "must be 22 characters");
      return k;
    } catch (const eng::ContentError& e) {
      eng::Log::Error(std::string("AppFlyerHandler: ") + e.what());
      return std::string();
    }
  }();
  return key;
}

AppFlyerHandler::AppFlyerHandler() : devkey(AttributionDevKey()) {}

void AppFlyerHandler::Awake() {
  if (AppFlyerHandler* other = instance.get(); other && other != this) {
    duplicate_ = true;
    eng::Destroy(gameObject());
    return;
  }
  instance = handle<AppFlyerHandler>();
  gameObject().DontDestroyOnLoad();
}

void AppFlyerHandler::Start() {
  if (duplicate_) return;
  UpdateValuesAfterFirebsae();  // the values of a fetch that came before this object
  auto self = handle<AppFlyerHandler>();
  listenerId_ = eng::Attribution::AddRequestResponseListener([self](const std::string& r) {
    if (auto* h = self.get()) h->onRequestResponse(r);
  });
  // A player who refused consent is not tracked: the SDK is not started at all.
  if (eng::Consent::PersonalisedAdsAllowed()) {
    eng::Attribution::Init(devkey);
    eng::Attribution::Start();
  } else {
    eng::Log::Info("AppFlyerHandler: no consent; attribution stays off");
  }
  Subscribe();
}

void AppFlyerHandler::Update() {
  if (!duplicate_ && !subscribed()) Subscribe();
}

void AppFlyerHandler::OnDestroy() {
  if (duplicate_) return;
  Unsubscribe();
  if (listenerId_) eng::Attribution::RemoveRequestResponseListener(listenerId_);
  listenerId_ = 0;
  if (instance.get() == this) instance.reset();
}

// Once, on the live facade; a handler that starts before any facade exists subscribes
// when one appears.
void AppFlyerHandler::Subscribe() {
  if (subscribed()) return;
  AdsPlugin* ads = AdsPlugin::Existing();
  if (!ads) return;
  facade_ = ads->handle<AdsPlugin>();
  auto self = handle<AppFlyerHandler>();
  maxId_ = ads->MaxRevenueEvent.Add([self](const MaxAdInfo& info) {
    if (auto* h = self.get()) h->OnMaxRevenue(info);
  });
  admobId_ = ads->AdmobRevenueEvent.Add([self](const AdValue& v, const std::string& source,
                                               const std::string& unit, const std::string& type) {
    if (auto* h = self.get()) h->OnAdmobRevenue(v, source, unit, type);
  });
}

void AppFlyerHandler::Unsubscribe() {
  if (AdsPlugin* ads = facade_.get()) {
    ads->MaxRevenueEvent.Remove(maxId_);
    ads->AdmobRevenueEvent.Remove(admobId_);
  }
  maxId_ = admobId_ = 0;
  facade_.reset();
}

void AppFlyerHandler::onRequestResponse(const std::string& response) {
  isintlize = true;
  eng::Log::Info("AppFlyerHandler: request response: " + response);
  eng::Attribution::StartAdRevenue();
  Subscribe();
}

void AppFlyerHandler::setDefaultValues(std::map<std::string, std::string>& defaults) const {
  defaults[remoteKey_RepoprtAppFlyer] = default_canRepoprtAppFlyerLogs ? "true" : "false";
}

void AppFlyerHandler::UpdateValuesAfterFirebsae() {
  // A key the service does not hold (no defaults registered yet) keeps the built-in value.
  const eng::RemoteConfig::Value v = eng::RemoteConfig::GetValue(remoteKey_RepoprtAppFlyer);
  if (!v.text.empty()) default_canRepoprtAppFlyerLogs = v.BooleanValue();
}

// Revenue goes out only with the remote switch on, the SDK answered, the player's consent
// and the ad layer's debug log off (a build that logs ad traffic reports none of it).
bool AppFlyerHandler::MayReport() const {
  return default_canRepoprtAppFlyerLogs && eng::Attribution::IsInitialized() &&
         !MediationRemoteSettings::pluginLogsEnabled && eng::Consent::PersonalisedAdsAllowed();
}

void AppFlyerHandler::OnAdmobRevenue(const AdValue& value, const std::string& adSourceName,
                                     const std::string& adUnitId, const std::string& adType) {
  if (!MayReport()) return;
  eng::Attribution::LogAdRevenue({adSourceName,
                                  eng::Attribution::MediationNetwork::AdNetworkSdk,
                                  static_cast<double>(value.valueMicros) / 1'000'000.0,
                                  value.currencyCode,
                                  {{"ad_unit", adUnitId}, {"ad_type", adType}}});
}

void AppFlyerHandler::OnMaxRevenue(const MaxAdInfo& info) {
  if (!MayReport()) return;
  eng::Attribution::LogAdRevenue(
      {info.networkName,
       eng::Attribution::MediationNetwork::AdMediationSdk,
       info.revenue,
       "USD",
       {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}}});
}

}  // namespace ads
