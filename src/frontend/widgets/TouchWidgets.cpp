/*
 * Implements small, mostly independent behaviours for menus and kitchens. They share one pattern:
 * handles are resolved at each use, and a part that is not wired is skipped. Some react to
 * pointer, trigger or tween events, while others poll their state in Update. The item carousel is
 * the largest: its current index drives the model, labels and buttons, and its purchases and
 * selection go to the preferences. Drop-down clicks and the unlock effect also play sound through
 * the current scene's players.
 */
#include "frontend/widgets/TouchWidgets.h"

#include <cmath>

#include "core/Keys.h"
#include "frontend/sound/sound_controller.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace fe {

namespace {

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* o = h.get()) o->SetActive(on);
}

}  // namespace

// --- SpriteButton

SpriteButton::SpriteButton(const SpriteButton& o)
    : Behaviour(o),
      onPress(o.onPress),
      onRelease(o.onRelease),
      SpriteHovers(o.SpriteHovers),
      onPressSprite(o.onPressSprite),
      spriteRenderer(o.spriteRenderer),
      image(o.image),
      normalSprite(o.normalSprite),
      _mode(o._mode) {}

// A sprite renderer wins over an image when the object has both. With neither, the image handle
// stays as it was and presses may have nothing to tint.
void SpriteButton::Awake() {
  if (auto* sr = GetComponent<eng::SpriteRenderer>()) {
    _mode = SpriteRenderer;
    spriteRenderer = sr->handle<eng::SpriteRenderer>();
    normalSprite = sr->sprite;
  } else if (auto* img = GetComponent<eng::Image>()) {
    _mode = Image;
    image = img->handle<eng::Image>();
    normalSprite = img->sprite;
  }
}

void SpriteButton::Tint(eng::Color c) {
  if (auto* sr = spriteRenderer.get(); sr && _mode == SpriteRenderer) sr->color = c;
  if (auto* img = image.get(); img && _mode == Image) img->color = c;
}

void SpriteButton::SetSprite(const std::string& s) {
  if (auto* sr = spriteRenderer.get(); sr && _mode == SpriteRenderer) sr->sprite = s;
  if (auto* img = image.get(); img && _mode == Image) img->sprite = s;
}

void SpriteButton::OnPointerDown(eng::Vec2) {
  Tint(onPress);
  if (SpriteHovers) SetSprite(onPressSprite);
}

// The sprite goes back to the one remembered in Awake, whereas the tint goes to onRelease, not to
// the colour the object had before.
void SpriteButton::OnPointerUp(eng::Vec2) {
  Tint(onRelease);
  if (SpriteHovers) SetSprite(normalSprite);
}

void SpriteButton::TestClick() { eng::Log::Info(gameObject().name + " is Showing Click Debug"); }

// --- CustomSprite

void CustomSprite::Awake() {
  if (!spriteRenderer)
    if (auto* sr = GetComponent<eng::SpriteRenderer>())
      spriteRenderer = sr->handle<eng::SpriteRenderer>();
  Measure();
}

// Measured each frame so that the size follows changes to the transform or the sprite.
void CustomSprite::Update() { Measure(); }

void CustomSprite::Measure() {
  // A renderer without a sprite has no native size.
  auto* sr = spriteRenderer.get();
  if (!sr || sr->sprite.empty()) {
    // A zero size makes HasSize false, which keeps the scaling methods from dividing by zero.
    s_width = s_height = 0;
    return;
  }
  // The sprite is drawn over the object's rectangle: bounds (size / pixel_per_unit units)
  // times pixel_per_unit is that rectangle in pixels.
  s_width = std::fabs(transform().size.x);
  // The absolute value keeps a negative, flipped extent usable as a size.
  s_height = std::fabs(transform().size.y);
}

// Adopts the measured size as the target, so the scale comes out as 1 on both axes and any earlier
// customPixelVector is overwritten.
void CustomSprite::PixelPerfect() {
  Measure();
  if (!HasSize()) return;  // nothing to measure against: the scale stays
  width = s_width;
  height = s_height;
  customPixelVector = {width, height};
  transform().localScale = {width / s_width, height / s_height};
}

void CustomSprite::CustomPixel() {
  Measure();
  if (!HasSize()) return;
  // Scale is target over measured size: a target of 200 x 50 on a 100 x 100 sprite gives (2, 0.5).
  transform().localScale = {customPixelVector.x / s_width, customPixelVector.y / s_height};
}

// --- MenuItemMasking

void MenuItemMasking::menuItem() {
  ButtonScript::ClickCurrent();
  // The flag starts false, so the first call sends "dropdown" as true. It flips even when there is
  // no animator.
  animReverse = !animReverse;
  if (auto* a = menuAnim.get()) {
    a->SetBool("dropdown", animReverse);
    a->SetTrigger("testCondition");
  }
}

// --- ItemSelectionScript

void ItemSelectionScript::Start() {
  vehicleIndex_counter = 0;
  endCounter = static_cast<int>(items.size());
  // All models are hidden first, so only the one ShowItem turns on is visible, whatever the scene
  // had active.
  for (auto& it : items) SetActive(it.Model, false);
  if (endCounter > 0) ShowItem(0);
  ShowButtons();
}

// The index must be within items; callers check it, as there is no check here. Ratings run from 0
// to 100 and fills from 0 to 1, so a Power of 75 fills 0.75 of the bar.
void ItemSelectionScript::ShowItem(int index) {
  const Specifications& it = items[static_cast<size_t>(index)];
  SetActive(it.Model, true);
  if (auto* t = titemName.get()) t->text = it.Name;
  if (auto* b = titemPower.get()) b->SetFillAmount(it.Power / 100.f);
  if (auto* b = titemBrake.get()) b->SetFillAmount(it.Break / 100.f);
  if (auto* b = titemSpeed.get()) b->SetFillAmount(it.Speed / 100.f);
  if (auto* t = titemPrice.get()) t->text = std::to_string(it.Price) + " $";
}

void ItemSelectionScript::ShowButtons() {
  const int i = vehicleIndex_counter;
  // The first item needs no purchase. For the others the mere presence of the key means owned,
  // whatever its value.
  const bool owned = i == 0 || eng::PlayerPrefs::HasKey(OwnedKey(i));
  SetActive(select_button, owned);
  SetActive(buy_button, !owned);
}

void ItemSelectionScript::Update() {
  const int coins = core::Keys::PlayerTotalCash.Get();
  if (auto* t = your_Balnce.get()) t->text = coins > 0 ? "$" + std::to_string(coins) : "$00";
  // With three items, forward shows at indexes 0 and 1 and previous at 1 and 2, so neither button
  // leads past an end.
  SetActive(forwardButton, vehicleIndex_counter < endCounter - 1);
  SetActive(previousButton, vehicleIndex_counter > 0);
}

void ItemSelectionScript::Step(int direction) {
  // The panel closes even when the step is then refused at either end of the list.
  SetActive(Nobalance_Panel, false);
  const int next = vehicleIndex_counter + direction;
  if (next < 0 || next >= endCounter) return;
  // The old model must be hidden while the counter still points to it.
  SetActive(items[static_cast<size_t>(vehicleIndex_counter)].Model, false);
  vehicleIndex_counter = next;
  ShowItem(next);
  ShowButtons();
}

void ItemSelectionScript::OnForwardClick() { Step(+1); }
void ItemSelectionScript::OnPreviousClick() { Step(-1); }

void ItemSelectionScript::OnBuyClick() {
  if (vehicleIndex_counter < 0 || vehicleIndex_counter >= endCounter) return;
  const int price = items[static_cast<size_t>(vehicleIndex_counter)].Price;
  const int coins = core::Keys::PlayerTotalCash.Get();
  // An exact balance is enough: 500 coins buy an item priced 500 and leave 0.
  if (coins < price) {
    eng::Android::ShowToast(toastString);
    return;
  }
  core::Keys::PlayerTotalCash.Set(coins - price);
  SetActive(select_button, true);
  SetActive(buy_button, false);
  // This is the key ShowButtons looks for, so the item stays owned when the carousel is shown
  // again.
  eng::PlayerPrefs::SetInt(OwnedKey(vehicleIndex_counter), 1);
}

void ItemSelectionScript::OnSelectClick() {
  // Stores the position in items, so reordering the list changes which item a saved choice refers
  // to.
  eng::PlayerPrefs::SetInt("VehicleId", vehicleIndex_counter);
  eng::SceneManager::LoadScene("UILevelSelection");
}

void ItemSelectionScript::OnBackClick() { eng::SceneManager::LoadScene("UIMainMenu"); }

eng::Routine ItemSelectionScript::NoBalance() {
  SetActive(Nobalance_Panel, true);
  co_await eng::WaitForSeconds(kNoBalanceSeconds);
  SetActive(Nobalance_Panel, false);
}

// --- toggleTesting

void toggleTesting::Update() {
  auto* t = acceptPolicyToggle.get();
  auto* b = acceptButton.get();
  // Both parts are needed; without either, the button keeps its present state.
  if (!t || !b) return;
  const bool on = t->isOn();
  b->interactable = on;
  if (auto* img = b->GetComponent<eng::Image>()) img->sprite = on ? enableBtn : disableBtn;
}

// --- unlockItemParticles

void unlockItemParticles::OnEnable() {
  // The key is built once, from name or else the object's name: "Oven" gives "Ovenunlocked".
  // Elements with equal names share one flag, so only the first to unlock plays.
  if (key_.empty()) key_ = (name.empty() ? gameObject().name : name) + "unlocked";
  Invoke("Unlock", wait, [this] { Unlock(); });
}

void unlockItemParticles::Unlock() {
  if (eng::PlayerPrefs::GetInt(key_, 0) != 0) return;
  SetActive(UnlockParticles, true);
  // If the element was hidden during the wait, the flag stays unset and the next OnEnable tries
  // again.
  if (!gameObject().activeInHierarchy()) return;
  eng::PlayerPrefs::SetInt(key_, 1);
  if (auto* s = SoundController::instance.get()) s->PlayOneShot(s->Achievement);
}

// --- LSKites

void LSKites::Start() {
  auto legs = gameObject().GetComponents<eng::TweenPosition>();
  if (legs.size() < 2) return;
  // The component order decides which leg is first. A handle is captured instead of a pointer, so
  // the listener does nothing if the second tween is gone by then.
  legs[0]->onFinished.AddListener([second = legs[1]->handle<eng::TweenPosition>()] {
    if (auto* s = second.get()) s->PlayForward();
  });
}

// --- myText

void myText::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (o.tag != kPlayerTag) return;  // only the chef changes its drawing order
  // Nothing here restores the old place when the chef walks out, so the order holds until
  // something else changes it.
  o.SetSiblingIndex(siblingIndex);
  eng::Log::Info("myText: " + o.name + " moved to drawing place " + std::to_string(siblingIndex));
}

}  // namespace fe
