/*
 * Moves the chef along waypoints and lets the station at the end of the walk act on what the two
 * hands hold. Follow starts the FollowPath coroutine, which names the next waypoint in m_Current;
 * FixedUpdate steps towards it while the coroutine waits for the exact position. When the walk
 * ends, the last waypoint's station goes into BtnClik and ChracterReached picks, puts, serves or
 * trashes. An empty string means a free hand or station, and parts of the name such as "raw" and
 * "cooked" tell what may be done with an item.
 */
#include "restaurant1/Follower.h"

#include <cmath>

#include "frontend/look/Feedback.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "restaurant1/Sound.h"
#include "restaurant1/Tutorial.h"

namespace r1 {

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
bool IsMarinated(const std::string& s) { return s == "Fish" || s == "Chicken"; }
bool IsFryable(const std::string& s) {
  return s == "Fishraw" || s == "Samoosaraw" || s == "Chickenraw";
}
// A cooked dish can keep "raw" in its name, as in "rawcooked", so the second test keeps it off the
// stove.
bool ForStove(const std::string& s) { return Has(s, "raw") && !Has(s, "cooked"); }
// A fresh ingredient for the cutting table: no "raw", not a marinated one, not burned.
bool ForTable(const std::string& s) {
  return !s.empty() && !Has(s, "raw") && !IsMarinated(s) && s != "burn";
}

void SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void HideChildren(eng::GameObject* o) {
  if (!o) return;
  for (auto& c : o->children()) c->SetActive(false);
}

}  // namespace

// True when at least one hand is free, so it can hold together with IsHoldinhItem; it does not
// mean that both hands are empty.
bool Follower::IsEmptyHands() const {
  return HoldingInRightHand.empty() || HoldingInLeftHand.empty();
}
bool Follower::IsHoldinhItem() const {
  return !HoldingInRightHand.empty() || !HoldingInLeftHand.empty();
}
bool Follower::IsHoldinhItemForCook() const {
  return ForStove(HoldingInRightHand) || ForStove(HoldingInLeftHand);
}
bool Follower::IsHoldinhItemForTable() const {
  return ForTable(HoldingInRightHand) || ForTable(HoldingInLeftHand);
}
bool Follower::IsHoldinhItemForMerenate() const {
  return IsMarinated(HoldingInRightHand) || IsMarinated(HoldingInLeftHand);
}
bool Follower::IsHoldinhItemForServe() const {
  return Has(HoldingInRightHand, "cooked") || Has(HoldingInLeftHand, "cooked");
}

void Follower::Start() {
  IsWalking = false;
  Node* s = m_Start.get();
  Node* e = m_End.get();
  // The end of this walk sets m_CurrentNode, the starting point MyPath needs for later taps.
  if (s && e && m_Graph) Follow(m_Graph->GetShortestPath(s, e));
}

void Follower::FixedUpdate() {
  Node* target = m_Current.get();
  if (!target) return;
  // A footstep every few physics steps while walking, as the walk animation would.
  if (++stepsWalked_ % kStepsPerFootstep == 0) WalkSoundFootStep();
  eng::GameObject& me = gameObject();
  // FollowPath waits until both positions are equal, so a step has to land on the waypoint and not
  // pass it. At the default m_Speed of 0.01 a stretch one unit long takes about 100 physics steps.
  me.SetPosition(eng::Vec2::MoveTowards(me.position(), target->gameObject().position(), m_Speed));
}

void Follower::MyPath(Node* destination) {
  // A tap during a walk is dropped, not queued: a second FollowPath would overwrite m_Current
  // under the first.
  if (IsWalking || walkRunning_) return;
  Graph* g = m_Graph.get();
  // A destination off the floor, or a chef that stands nowhere, ignores the tap.
  if (!g || !destination || !g->Contains(destination) || !g->Contains(m_CurrentNode.get())) return;
  m_Path = g->GetShortestPath(m_CurrentNode.get(), destination);
  Follow(m_Path);
}

void Follower::Follow(AlgoPath path) {
  if (path.empty() || !path.m_Nodes.front()) return;  // nothing to walk: the tap is dropped
  if (auto* a = m_animator.get()) a->SetBool("walk", true);
  IsWalking = true;
  m_Path = std::move(path);
  gameObject().SetPosition(m_Path.m_Nodes.front()->gameObject().position());
  walkRunning_ = true;
  StartCoroutine(FollowPath());
}

eng::Routine Follower::FollowPath() {
  // The coroutine keeps its own list, since m_Path can be replaced while it is suspended.
  std::vector<eng::Handle<Node>> nodes = m_Path.m_Nodes;
  eng::Handle<Node> last;
  for (auto& h : nodes) {
    Node* n = h.get();
    // A waypoint that is gone ends the walk early, and last keeps the one reached before it.
    if (!n) break;
    m_Current = h;
    float x = n->gameObject().position().x;
    eng::Vec2& scale = gameObject().transform.localScale;
    // xLastPos is the x of the last waypoint reached, so a straight up or down stretch keeps the
    // current facing. Going from x 2 to x 5 makes scale.x negative, which mirrors the chef to the
    // right.
    if (x > xLastPos)
      scale.x = -std::fabs(scale.x);  // the art faces left
    else if (x < xLastPos)
      scale.x = std::fabs(scale.x);
    // Only trivially copyable captures inside a co_await expression: g++ 12 may destroy
    // the temporaries of that expression twice.
    co_await eng::WaitUntil([this] {
      Node* target = m_Current.get();
      // A vanished target also ends the wait, because FixedUpdate no longer moves the chef then
      // and the positions would never meet.
      return !target || gameObject().position() == target->gameObject().position();
    });
    if (!h) break;
    xLastPos = gameObject().position().x;
    last = h;
  }
  m_Current = nullptr;
  IsWalking = false;
  walkRunning_ = false;
  if (!last) last = m_CurrentNode;
  m_CurrentNode = last;
  Node* end = last.get();
  ItemManager* station = end ? end->m_AssociatedItem.get() : nullptr;
  // The station comes from the final waypoint alone; if that has none, BtnClik is emptied and
  // ChracterReached just ends the walk pose.
  BtnClik = station ? station->gameObject().handle() : eng::Handle<eng::GameObject>();
  ChracterReached();
}

ItemManager* Follower::Station() const {
  eng::GameObject* obj = BtnClik.get();
  return obj ? obj->GetComponent<ItemManager>() : nullptr;
}

void Follower::ChracterReached() {
  if (auto* a = m_animator.get()) a->SetBool("walk", false);
  IsWalking = false;
  ItemManager* s = Station();
  if (!s) return;
  const std::string& held = s->pickableName;
  switch (s->ItemType) {
    case ItemManager::Picking:
      if (IsEmptyHands()) PickItem(s->pickableName);
      break;
    case ItemManager::Cutting:
    // An empty board takes a fitting item. A filled one gives its item back only once the name
    // contains "raw" and a hand is free; until then the visit changes nothing.
    case ItemManager::Merenating: {
      bool fits = s->ItemType == ItemManager::Cutting ? IsHoldinhItemForTable()
                                                      : IsHoldinhItemForMerenate();
      if (held.empty() && fits) {
        Putitem(*s);
      } else if (Has(held, "raw") && IsEmptyHands()) {
        HideChildren(&s->gameObject());
        PickItem(s->pickableName);
      }
      break;
    }
    case ItemManager::Coocking:
      // This asks only whether a hand holds something for a stove; Putitem decides whether it
      // suits this one and may leave it in the hand.
      if (held.empty() && IsHoldinhItemForCook()) {
        Putitem(*s);
      } else if ((Has(held, "cooked") || Has(held, "burn")) && IsEmptyHands()) {
        PickItem(s->pickableName);
        s->stopTime();
        if (s->_SubState == ItemManager::Fry) HideChildren(s->gameObject().GetChild(3));
        if (s->_SubState == ItemManager::Pan) HideChildren(s->gameObject().GetChild(4));
      }
      break;
    case ItemManager::DropPoint: {
      auto* gm = GameManager::Instance.get();
      if (!gm) break;
      // Each hand is offered on its own, right first, so one visit can hand over two dishes; a
      // refused dish stays in the hand.
      for (bool right : {true, false}) {
        std::string item = right ? HoldingInRightHand : HoldingInLeftHand;
        if (!Has(item, "cooked")) continue;
        if (gm->OrderCompare(item, gm->DishCoins)) {
          ClearHand(right);
        } else if (eng::GameObject* plate = (right ? RightHandPlate : LeftHandPlate).get()) {
          // Nobody ordered it: the plate shakes in the chef's hand with a soft sound.
          fe::Shake(*plate, 6.f);
          Sound::PlayOneShot("wrong");
        }
      }
      break;
    }
    case ItemManager::DustBin:
      DustBin = s->gameObject().handle();
      TrashItem();
      break;
    case ItemManager::Drinks:
      break;
    case ItemManager::plate:
      if (IsHoldinhItem() && held.empty()) {
        Putitem(*s);
      } else if (IsEmptyHands() && !held.empty()) {
        SetActive(s->gameObject().GetChild(0), false);
        PickItem(s->pickableName);
      }
      break;
  }
}

void Follower::Take(bool right, const std::string& item, const std::string& sprite) {
  (right ? HoldingInRightHand : HoldingInLeftHand) = item;
  if (eng::GameObject* plate = (right ? RightHandPlate : LeftHandPlate).get()) {
    if (eng::GameObject* pic = plate->GetChild(0))
      if (auto* img = pic->GetComponent<eng::Image>()) img->sprite = sprite;
    plate->SetActive(true);
  }
  if (auto* a = m_animator.get()) a->SetBool(right ? "rightHand" : "leftHand", true);
}

// item has to be a copy: callers pass the station's own pickableName, which is cleared below
// before SetNextHint reads item.
void Follower::PickItem(std::string item) {
  ItemManager* s = Station();
  const std::string sprite = "Sprites/" + (s ? s->pickableName : item);
  bool right;
  if (HoldingInRightHand.empty())
    right = true;
  else if (HoldingInLeftHand.empty())
    right = false;
  else
    return;
  if (auto* a = audio.get()) a->PlayOneShot("platePick");
  Take(right, item, sprite);
  // A Picking station keeps its name and can be picked from again; the others have handed over
  // their one item.
  if (s && s->ItemType != ItemManager::Picking) s->pickableName.clear();
  if (right) SetNextHint(item);
}

void Follower::ClearHand(bool right) {
  (right ? HoldingInRightHand : HoldingInLeftHand).clear();
  SetActive((right ? RightHandPlate : LeftHandPlate).get(), false);
  if (auto* a = m_animator.get()) a->SetBool(right ? "rightHand" : "leftHand", false);
}

void Follower::PutFrom(bool right, ItemManager& s) {
  // Copied before ClearHand empties the string, and before StartTimer so that the timer starts
  // with the item in place. A plate only stores, so no timer is started there.
  s.pickableName = right ? HoldingInRightHand : HoldingInLeftHand;
  ClearHand(right);
  if (s.ItemType != ItemManager::plate) s.StartTimer();
}

void Follower::Putitem(ItemManager& s) {
  const std::string& r = HoldingInRightHand;
  const std::string& l = HoldingInLeftHand;
  switch (s.ItemType) {
    case ItemManager::Picking:
      if (IsEmptyHands()) PickItem(s.gameObject().name);
      break;
    case ItemManager::Cutting:
      if (!IsHoldinhItemForTable() || !s.pickableName.empty()) break;
      // The left hand goes first here, at the marinating station and at the plate; the stoves try
      // the right hand first.
      if (ForTable(l))
        PutFrom(false, s);
      else if (ForTable(r))
        PutFrom(true, s);
      break;
    case ItemManager::Merenating:
      if (!IsHoldinhItemForMerenate() || !s.pickableName.empty()) break;
      if (IsMarinated(l))
        PutFrom(false, s);
      else if (IsMarinated(r))
        PutFrom(true, s);
      break;
    case ItemManager::Coocking: {
      // Each stove takes the first hand whose prepared item it cooks: the right hand
      // first, then the left.
      auto fits = [&s](const std::string& item) {
        // With "Samoosaraw" in the right hand and "Biryaniraw" in the left, a stove that is
        // neither Pan nor Fry refuses the first as fryable and takes the second.
        if (s._SubState == ItemManager::Pan) return item == "Paratharaw";
        if (!ForStove(item)) return false;
        if (s._SubState == ItemManager::Fry) return IsFryable(item);
        return !IsFryable(item) && item != "Paratharaw";
      };
      if (fits(r))
        PutFrom(true, s);
      else if (fits(l))
        PutFrom(false, s);
      break;
    }
    case ItemManager::DustBin:
      TrashItem();
      break;
    case ItemManager::plate: {
      bool right;
      if (!l.empty())
        right = false;
      else if (!r.empty())
        right = true;
      else
        break;
      const std::string item = right ? r : l;
      if (eng::GameObject* pic = s.gameObject().GetChild(0)) {
        if (auto* img = pic->GetComponent<eng::Image>()) img->sprite = "Sprites/" + item;
        pic->SetActive(true);
      }
      PutFrom(right, s);
      break;
    }
    case ItemManager::DropPoint:
    case ItemManager::Drinks:
      break;
  }
}

void Follower::TrashItem() {
  if (auto* a = audio.get()) a->PlayOneShot("trash");
  // A second throw restarts the closing delay: after throws at 0 and 0.6 seconds the bin closes at
  // 1.6, not at 1.0.
  CancelInvoke("closeBin");
  if (eng::GameObject* bin = DustBin.get())
    if (auto* img = bin->GetComponent<eng::Image>()) img->sprite = BinImages[1];
  // Both hands are emptied, whatever they hold.
  ClearHand(false);
  ClearHand(true);
  Invoke("closeBin", 1.f, [this] { closeBin(); });
}

void Follower::closeBin() {
  if (eng::GameObject* bin = DustBin.get())
    if (auto* img = bin->GetComponent<eng::Image>()) img->sprite = BinImages[0];
}

// The order of the tests matters, since "rawcooked" also contains "raw": "Chickenrawcooked" gives
// 5, "Chickenraw" 2 and "Chicken" 1. A raw name not listed here gives -1.
int HintIconFor(const std::string& item) {
  if (item.empty()) return -1;
  if (Has(item, "rawcooked")) return 5;
  if (!Has(item, "raw")) {
    if (Has(item, "burn")) return 6;
    return IsMarinated(item) ? 1 : 0;
  }
  if (Has(item, "Samoosa") || Has(item, "Chicken") || Has(item, "Fish")) return 2;
  if (Has(item, "Paratha")) return 3;
  if (Has(item, "Shami") || Has(item, "Saag") || Has(item, "Biryaniraw") ||
      Has(item, "Butterraw") || Has(item, "Patato") || Has(item, "Gajar") ||
      Has(item, "Coniflower"))
    return 4;
  return -1;
}

void Follower::SetNextHint(const std::string& item) {
  if (item.empty()) return;
  // Otherwise the timer of a hint begun one second earlier would hide this one after half a second
  // instead of kHintSeconds.
  CancelInvoke("offhint");
  const int icon = HintIconFor(item);
  if (auto* tut = TutorialManage::Get()) {
    switch (icon) {
      case 0:
        tut->ShowChoppingBoard(1);
        break;
      case 1:
        tut->ShowMerenatingBoard(1);
        break;
      case 2:
        tut->ShowFryKarahi(1);
        break;
      case 3:
        tut->ShowPan(1);
        break;
      case 4:
        tut->ShowCooker(1);
        break;
      case 5:
        tut->CheckOutMachine();
        break;
      case 6:
        tut->ShowDustbin();
        break;
      default:
        break;
    }
  }
  if (icon < 0) return;
  if (eng::GameObject* bubble = ThinkingBuble.get()) {
    // The icon number is also the child index, so the children must stay in the order that
    // HintIconFor uses.
    if (eng::GameObject* icons = bubble->GetChild(0)) SetActive(icons->GetChild(icon), true);
    bubble->SetActive(true);
  }
  Invoke("offhint", kHintSeconds, [this] { offhint(); });
}

void Follower::offhint() {
  CancelInvoke("offhint");
  if (eng::GameObject* bubble = ThinkingBuble.get()) {
    bubble->SetActive(false);
    // Hides the whole set, as the icon that was shown is not remembered.
    if (eng::GameObject* icons = bubble->GetChild(0))
      for (int i = 0; i < kHintIcons; ++i) SetActive(icons->GetChild(i), false);
  }
}

void Follower::WalkSoundFootStep() {
  if (auto* a = audio.get()) {
    a->SetVolume(1.f);
    a->PlayOneShot("footStep");
  }
}

// The animation hooks end an action pose; a walk in progress keeps its own state.
void Follower::DoneLassi() {
  if (!walkRunning_) IsWalking = false;
}
void Follower::DoneMerenating() {
  if (!walkRunning_) IsWalking = false;
}
void Follower::DoneCutting() {
  Sound::PauseLooper();
  if (!walkRunning_) IsWalking = false;
}

}  // namespace r1
