// The coins a player earns fly to the coin read-out: a burst of copies of a coin
// template, each following its waypoints, and the read-out that counts up as they land.
//
//   burst.GenerateParticles();   // after crediting the wallet, in the same frame
//
// The read-out (`CoinCounter`) holds back what the wallet gained while coins are on
// their way and shows one share more per coin that lands; the last coin shows the
// wallet. Without a burst in flight it follows its source at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace fe {

// A coin read-out that counts up as the coins of a burst land.
class CoinCounter : public eng::Behaviour<CoinCounter> {
 public:
  eng::Handle<eng::Text> text;                // the object's own Text when not wired
  std::string sourceKey = "PlayerTotalCash";  // the store key it shows...
  std::function<int()> source;                // ...unless a source is given
  std::string prefix, suffix;                 // around the number

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // `coins` more coins are on their way; the amount they carry is whatever the source
  // gains until they have all landed.
  void Expect(int coins);
  // One coin arrived.
  void Land();

  int shown() const { return shown_; }
  int inFlight() const { return expected_ - landed_; }
  int Source() const;

 private:
  void Show();
  int shown_ = 0, base_ = 0, expected_ = 0, landed_ = 0;
};

// One flying coin: moves toward its waypoints in turn and removes itself after the last.
class CoinsParticlePath : public eng::Behaviour<CoinsParticlePath> {
 public:
  static constexpr float kReach = 0.1f;

  std::vector<eng::Handle<eng::GameObject>> points;
  int counter = 0;
  eng::Handle<eng::GameObject> currentTarget;
  float speed = 1.f;                 // design units per second
  eng::Handle<eng::GameObject> Bar;  // pulsed (its scale tween restarted) by the first coin
  bool isFirst = false;
  eng::Handle<CoinCounter> readout;  // told when the coin lands
  bool realTime = false;             // flies on while the game is paused
  std::string clip = "Coins";

  void Update() override;
  void OnDestroy() override;
  bool arrived() const { return arrived_; }

 private:
  void Arrive();
  bool arrived_ = false, counted_ = false;
};

// The burst: `totalParticles` copies of the coin template, one every 0.05 s, starting
// where this object stands.
class CoinParticlesAddition : public eng::Behaviour<CoinParticlesAddition> {
 public:
  static constexpr float kInterval = 0.05f;
  static constexpr float kResetAfter = 3.f;

  eng::Handle<eng::GameObject> CoinsParticles;  // the template (hidden), with a CoinsParticlePath
  int totalParticles = 10;
  bool realTime = false;

  void GenerateParticles();
  // Shows again the child the last burst hid.
  void ResetParticles();
  int bursts() const { return bursts_; }

 private:
  void Spawn(int index);
  eng::Handle<eng::GameObject> hidden_;
  int bursts_ = 0;
};

// The gameplay scene's coin object, shown and burst by index (the arguments are unused).
class CoinsParticleInGPManager : public eng::Behaviour<CoinsParticleInGPManager> {
 public:
  static inline eng::Handle<CoinsParticleInGPManager> instance;
  eng::Handle<eng::GameObject> CoinsObject;

  void Awake() override;
  void OnDestroy() override;
  void ActiveCoinObject(int index, int reward);
  void CollectCoins(int index);
};

// How the coins fly (content/effects.json); how they look is the prefab CoinFlight of
// content/layouts/effects.json.
struct CoinFlightLook {
  float speed = 1100;
  float pulseScale = 1.25f, pulseSeconds = 0.25f;
};
// Parses and checks the document; throws eng::ContentError naming file and field.
CoinFlightLook ParseCoinFlight(const eng::Json& effects);
const CoinFlightLook& CoinFlightData();  // content/effects.json, read once

// Builds the hidden coin template of a screen from the prefab CoinFlight, as a new child
// `name` of `parent` (drawn above the screen's panels): its coins fly to `target`, the first pulses
// `bar` (given a scale tween when it has none) and each tells `readout`. Copies are made by a
// CoinParticlesAddition whose CoinsParticles is the returned object.
eng::GameObject& MakeCoinTemplate(eng::GameObject& parent, const std::string& name,
                                  eng::GameObject& target, eng::GameObject* bar,
                                  CoinCounter* readout);

}  // namespace fe
