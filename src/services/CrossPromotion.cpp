/*
 * Checks the cross-promotion document, turns it into one shared list with an installed mark on
 * each game, and drives the slots that advertise the rest. The checker's Awake must fill CP before
 * a slot is enabled, since a slot that finds it empty switches itself off. From then on ShowCp
 * picks a game, sets the picture and schedules its own next call, while OnClickCP opens the store
 * page of the game on display. The slots share the list and the rotation counter; each one
 * remembers its own choice in shown_.
 */
#include "services/CrossPromotion.h"

#include <exception>

#include "core/AppLinks.h"
#include "platform/android.h"
#include "platform/application.h"
#include "services/RemoteValues.h"

namespace svc {

namespace {

constexpr const char* kFile = "content/cross_promo.json";

}  // namespace

CPsData ParseCPsData(const eng::Json& j) {
  eng::JsonReader root(j, kFile);
  CPsData d;
  d.storeHost = root.String("storeHost");
  if (d.storeHost.rfind("https://", 0) != 0 || d.storeHost.size() <= 8 ||
      d.storeHost.find_first_of("/?#", 8) != std::string::npos)
    root.Fail("storeHost", "must be an https:// address without a path");
  for (size_t i = 0; i < root.ArraySize("games"); ++i) {
    eng::JsonReader g = root.Element("games", i);
    Cps c;
    c.GameName = g.String("GameName");
    c.bundleId = g.String("bundleId");
    c.CpImage = g.String("CpImage");
    c.CpImageCard = g.String("CpImageCard");
    c.CpImageBth = g.String("CpImageBth");
    for (auto* f : {"GameName", "bundleId", "CpImage", "CpImageCard", "CpImageBth"})
      if (g.String(f).empty()) g.Fail(f, "must not be empty");
    d.CPs.push_back(std::move(c));
  }
  return d;
}

const CPsData& CrossPromoData() {
  static const CPsData data = ParseCPsData(eng::LoadContentJson("cross_promo.json"));
  return data;
}

std::string StoreAddress(const std::string& host, const std::string& bundleId) {
  return host + "/store/apps/details?id=" + core::PercentEncode(bundleId);
}

// --- CpInstalledChecking

void CpInstalledChecking::ForgetEarlierRun() {
  // Nothing is dropped while the run's marker object is alive, nor when the list and counter
  // already hold their starting values.
  if (run_ || (CP.empty() && InGameCpHandling::counter == -1)) return;
  Reset();
}

void CpInstalledChecking::Awake() {
  ForgetEarlierRun();
  // The list is filled once per run: scenes that carry the checker again add nothing.
  if (!CP.empty()) return;
  eng::GameObject& run = eng::CreateObject("CrossPromotion");
  run.DontDestroyOnLoad();
  run_ = run.handle();
  const CPsData& data = dataSet ? CPData : CrossPromoData();
  for (const Cps& c : data.CPs) {
    CP.push_back(c);
    CP.back().isInstalled = IsAppInstalled(c.bundleId);
  }
}

bool CpInstalledChecking::IsAppInstalled(const std::string& bundleID) {
  try {
    eng::Log::Info(" ********LaunchOtherApp ");
    return eng::Android::IsAppInstalled(bundleID);
  } catch (const std::exception& e) {
    eng::Log::Info(std::string("exception") + e.what());
    // A failed query counts as not installed, so the game stays in the rotation.
    return false;
  }
}

void CpInstalledChecking::Reset() {
  if (eng::GameObject* r = run_.get()) eng::Destroy(*r);
  run_.reset();
  CP.clear();
  InGameCpHandling::counter = -1;
}

// --- InGameCpHandling

void InGameCpHandling::Awake() {
  if (!picture)
    if (auto* img = GetComponent<eng::Image>()) picture = img->handle<eng::Image>();
}

void InGameCpHandling::OnEnable() {
  CpInstalledChecking::ForgetEarlierRun();
  if (CpInstalledChecking::CP.empty()) {
    gameObject().SetActive(false);
    return;
  }
  _installedCounter = 0;
  ShowCp();
}

void InGameCpHandling::Start() {
  if (auto* b = GetComponent<eng::Button>())
    b->onClick.AddListener([h = handle<InGameCpHandling>()] {
      if (auto* s = h.get()) s->OnClickCP();
    });
}

void InGameCpHandling::OnDisable() { CancelInvoke("ShowCp"); }

void InGameCpHandling::GiveWay() {
  // With shown_ at -1 a later OnClickCP returns without opening a page.
  shown_ = -1;
  if (eng::GameObject* rv = RewardedVideoBtn.get()) rv->SetActive(true);
  gameObject().SetActive(false);
}

void InGameCpHandling::ShowCp() {
  // Drops the pending call first, so a direct call leaves one timer and not two.
  CancelInvoke("ShowCp");
  const auto& list = CpInstalledChecking::CP;
  const int n = static_cast<int>(list.size());
  if (n == 0) {
    gameObject().SetActive(false);
    return;
  }
  // With the default index 3, a list of four or more games pins each slot to the game at 3, while
  // three games or fewer rotate.
  if (GameConstants::CPForGame < n) {
    counter = GameConstants::CPForGame;
    if (list[static_cast<size_t>(counter)].isInstalled) return GiveWay();
  } else {
    // Each search counts its own skips: the slot gives way only when every game is
    // installed, and keeps rotating while one is not.
    _installedCounter = 0;
    for (;;) {
      // Starting at -1 this gives 0, and with three games 2 wraps back to 0; adding n before the
      // second remainder keeps a counter below -1 from giving a negative index.
      counter = ((counter + 1) % n + n) % n;
      if (!list[static_cast<size_t>(counter)].isInstalled) break;
      if (++_installedCounter >= n) return GiveWay();
    }
  }
  shown_ = counter;
  const Cps& game = list[static_cast<size_t>(counter)];
  if (auto* img = picture.get())
    img->sprite = cpType == Button ? game.CpImageBth
                  : cpType == Card ? game.CpImageCard
                                   : game.CpImage;
  if (timeToRefreshCp != 0)
    Invoke("ShowCp", static_cast<float>(timeToRefreshCp), [this] { ShowCp(); });
}

void InGameCpHandling::OnClickCP() {
  // The game this slot shows, even when another slot has moved the shared counter since.
  const auto& list = CpInstalledChecking::CP;
  if (shown_ < 0 || shown_ >= static_cast<int>(list.size())) return;
  const Cps& game = list[static_cast<size_t>(shown_)];
  eng::Application::OpenURL(StoreAddress(CrossPromoData().storeHost, game.bundleId));
  RemoteValues::DesignEvent("CP_Click:" + ScreenName + ":" + game.GameName);
}

}  // namespace svc
