// The chef: walks the shortest waypoint path to a tapped station and acts on it
// with its two hands.
#pragma once

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/widgets.h"
#include "restaurant1/Graph.h"

namespace r1 {

class ItemManager;

// The hint icon shown when `pickedItem` is picked into the right hand (0 chopping
// board, 1 marinating board, 2 karahi, 3 pan, 4 cooker, 5 counter, 6 bin), or -1.
int HintIconFor(const std::string& pickedItem);

class Follower : public eng::Behaviour<Follower> {
 public:
  static constexpr int kHintIcons = 7;
  static constexpr float kHintSeconds = 1.5f;

  eng::Handle<Graph> m_Graph;
  eng::Handle<Node> m_Start, m_End;
  float m_Speed = 0.01f;  // distance moved per physics step
  AlgoPath m_Path;
  eng::Handle<Node> m_Current;      // the waypoint being walked to
  eng::Handle<Node> m_CurrentNode;  // the waypoint stood on
  std::string HoldingInRightHand, HoldingInLeftHand;
  eng::Handle<eng::GameObject> RightHandPlate, LeftHandPlate;
  bool IsWalking = false;
  float xLastPos = 0.f;
  eng::Handle<eng::GameObject> ThinkingBuble;
  eng::Handle<eng::Animator> m_animator;
  std::array<std::string, 2> BinImages;  // 0 closed, 1 open
  eng::Handle<eng::GameObject> DustBin;
  eng::Handle<eng::GameObject> BtnClik;
  eng::Handle<eng::AudioSource> audio;  // the chef's own source

  void Start() override;
  void FixedUpdate() override;

  void MyPath(Node* destination);
  void Follow(AlgoPath path);
  void ChracterReached();

  void PickItem(std::string item);
  void Putitem(ItemManager& CurrentItem);
  void TrashItem();
  void closeBin();
  void SetNextHint(const std::string& pickedItem);
  void offhint();

  bool IsEmptyHands() const;
  bool IsHoldinhItem() const;
  bool IsHoldinhItemForCook() const;
  bool IsHoldinhItemForTable() const;
  bool IsHoldinhItemForMerenate() const;
  bool IsHoldinhItemForServe() const;

  // Animation hooks.
  void WalkSoundFootStep();
  void DoneLassi();
  void DoneMerenating();
  void DoneCutting();
  void DoneTea() {}

  bool walkRunning() const { return walkRunning_; }

 private:
  eng::Routine FollowPath();
  ItemManager* Station() const;
  void Take(bool right, const std::string& item, const std::string& sprite);
  void PutFrom(bool right, ItemManager& s);
  void ClearHand(bool right);
  bool walkRunning_ = false;
  int stepsWalked_ = 0;
  static constexpr int kStepsPerFootstep = 18;
};

}  // namespace r1
