// Cross-promotion: slots (buttons, cards, loading images) that show the studio's other
// games that are not installed, rotate through them and open a game's store page.
//
// content/cross_promo.json lists the games; CpInstalledChecking fills the shared list
// `CP` once at start-up, asking the Android bridge which of them are installed; each
// InGameCpHandling slot then shows the next uninstalled game every `timeToRefreshCp`
// seconds, or gives way to its rewarded-video button when every game is installed.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace svc {

// One promoted game (edited data).
struct Cps {
  std::string CpImage;       // picture of LoadingImage slots
  std::string CpImageCard;   // picture of Card slots
  std::string CpImageBth;    // picture of Button slots
  std::string bundleId;      // the store's application id
  std::string GameName;      // name in the analytics event
  bool isInstalled = false;  // set at start-up
};

struct CPsData {
  std::vector<Cps> CPs;
  std::string storeHost;  // the store's address, "https://..." without a path
};

// Parses and checks the document; throws eng::ContentError naming file and field.
CPsData ParseCPsData(const eng::Json& j);
const CPsData& CrossPromoData();  // content/cross_promo.json, read once

// The store's app-details page of a game.
std::string StoreAddress(const std::string& host, const std::string& bundleId);

struct GameConstants {
  // While the list has more games than this index, every slot shows this one.
  static inline int CPForGame = 3;
};

// Start-up component: fills the shared list and marks the installed games.
class CpInstalledChecking : public eng::Behaviour<CpInstalledChecking> {
 public:
  static inline std::vector<Cps> CP;  // read by every slot; empty at program start
  CPsData CPData;                     // content/cross_promo.json unless the scene sets it
  bool dataSet = false;               // CPData was given by the scene

  void Awake() override;
  int ExecutionOrder() const override { return -100; }  // before the scene's slots
  static bool IsAppInstalled(const std::string& bundleID);
  // Back to program start (tests).
  static void Reset();
  // The list and the rotation belong to the run that filled them: a new engine in the
  // same process (a replay, a test) starts again from program start.
  static void ForgetEarlierRun();

 private:
  static inline eng::Handle<eng::GameObject> run_;  // a persistent object of the filling run
};

class InGameCpHandling : public eng::Behaviour<InGameCpHandling> {
 public:
  enum CpType { Button = 0, Card = 1, LoadingImage = 2 };
  static inline int counter = -1;  // the game shown last, shared by every slot
  static inline int timeToRefreshCp = 10;

  std::string ScreenName;
  CpType cpType = Button;
  eng::Handle<eng::GameObject> RewardedVideoBtn;
  int _installedCounter = 0;
  eng::Handle<eng::Image> picture;  // the slot's own Image when not wired

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void ShowCp();
  void OnClickCP();
  int shown() const { return shown_; }  // the game this slot shows, -1 for none

 private:
  void GiveWay();
  int shown_ = -1;
};

}  // namespace svc
