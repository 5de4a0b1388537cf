// Small touch widgets of the screens: press feedback for sprites and images, sizing a
// sprite by pixels, a drop-down toggle, the coin-bought item carousel, the accept-button
// gate of a policy screen, a once-only unlock effect, a two-leg kite flight and a
// draw-order trigger.
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace fe {

// The tag of the kitchen's chef, the only walker that floor triggers act on.
inline const std::string kPlayerTag = "Player";

// Tints (and optionally swaps the sprite of) a sprite or image while it is pressed.
class SpriteButton : public eng::Behaviour<SpriteButton> {
 public:
  enum RendererMode { SpriteRenderer = 0, Image = 1 };
  eng::Color onPress = eng::Color::White(), onRelease = eng::Color::White();
  bool SpriteHovers = false;
  std::string onPressSprite;
  eng::Event<> onClick;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::Image> image;
  std::string normalSprite;
  RendererMode _mode = Image;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(eng::Vec2) override;
  void OnPointerUp(eng::Vec2) override;
  void OnPointerClick(eng::Vec2) override { onClick.Invoke(); }
  void TestClick();

  SpriteButton() = default;
  SpriteButton(const SpriteButton& o);  // listeners are not copied

 private:
  void Tint(eng::Color c);
  void SetSprite(const std::string& s);
};

// Sizes a sprite by pixels. The native size is the sprite's drawn rectangle at scale 1
// (its bounds in units × `pixel_per_unit`).
class CustomSprite : public eng::Behaviour<CustomSprite> {
 public:
  float width = 0, height = 0;
  eng::Vec2 customPixelVector;
  float pixel_per_unit = 100;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  float s_width = 0, s_height = 0;

  void Awake() override;
  void Update() override;
  void PixelPerfect();
  void CustomPixel();

 private:
  void Measure();
  bool HasSize() const { return s_width > 0 && s_height > 0; }
};

// Opens and closes a drop-down menu through its animator.
class MenuItemMasking : public eng::Behaviour<MenuItemMasking> {
 public:
  eng::Handle<eng::Animator> menuAnim;
  bool animReverse = false;
  void menuItem();
};

// A carousel of items bought with coins and chosen for play.
class ItemSelectionScript : public eng::Behaviour<ItemSelectionScript> {
 public:
  struct Specifications {
    eng::Handle<eng::GameObject> Model;
    std::string Name;
    float Speed = 0, Break = 0, Power = 0;  // 0 to 100
    int Price = 0;
  };
  static constexpr float kNoBalanceSeconds = 2.8f;

  std::vector<Specifications> items;
  int vehicleIndex_counter = 0, endCounter = 0;
  eng::Handle<eng::Text> your_Balnce, titemName, titemPrice;
  eng::Handle<eng::Image> titemPower, titemSpeed, titemBrake;
  eng::Handle<eng::GameObject> Nobalance_Panel, forwardButton, previousButton, buy_button,
      select_button;
  std::string toastString = "Your Balance is Insufficient";

  void Start() override;
  void Update() override;
  void OnForwardClick();
  void OnPreviousClick();
  void OnBuyClick();
  void OnSelectClick();
  void OnBackClick();
  eng::Routine NoBalance();

  static std::string OwnedKey(int index) { return "car_" + std::to_string(index); }

 private:
  void Step(int direction);
  void ShowItem(int index);
  void ShowButtons();
};

// The accept button of a policy screen is usable only while its check box is ticked.
class toggleTesting : public eng::Behaviour<toggleTesting> {
 public:
  eng::Handle<eng::Toggle> acceptPolicyToggle;
  eng::Handle<eng::Button> acceptButton;
  std::string enableBtn, disableBtn;  // the button's sprite in either state
  void Update() override;
};

// Plays its particles the first time the element is shown, once per flag key.
class unlockItemParticles : public eng::Behaviour<unlockItemParticles> {
 public:
  float wait = 0;
  std::string name;
  eng::Handle<eng::GameObject> UnlockParticles;
  void OnEnable() override;
  const std::string& key() const { return key_; }

 private:
  void Unlock();
  std::string key_;
};

// A kite that flies its second leg when the first has finished.
class LSKites : public eng::Behaviour<LSKites> {
 public:
  void Start() override;
};

// Moves the chef to a place in its siblings' drawing order when it walks in.
class myText : public eng::Behaviour<myText> {
 public:
  int siblingIndex = 0;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace fe
