/*
 * Awake builds the ad, strip and message objects once from the layout, and LateUpdate then copies
 * the state of eng::AdSim onto them every frame. The state flows one way, except for the close
 * button, which calls AdSim::Close and leaves the next refresh to hide the ad. If Build fails
 * part-way, the handles it had not reached stay empty and the refresh methods skip them.
 */
#include "ads/TestAdScreen.h"

#include <cmath>

#include "ads/AdsPlugin.h"
#include "ads/DebugLog.h"
#include "platform/ads_sdk.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/time.h"
#include "platform/types.h"
#include "ui/Layout.h"

namespace ads {

namespace {

constexpr const char* kWordsFile = "ads/test_ad_screen.json";

void SetText(const eng::Handle<eng::GameObject>& h, const std::string& text) {
  if (auto* o = h.get())
    if (auto* t = o->GetComponent<eng::Text>()) t->text = text;
}

// Rounds up, so a count-down reads "1" until the time is really over: 4.2 gives "5", 0.3 gives "1"
// and 0 gives "0".
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }

// Where a strip of the given size sits for its position code, in design coordinates.
eng::Vec2 StripCentre(const eng::AdSim::Strip& s, eng::Vec2 size) {
  // The farthest the strip's centre can move from the middle with its edge still on the screen's
  // edge. A strip 320 wide on the 1280 wide design gives 640 - 160 = 480.
  const float halfW = eng::kDesignWidth / 2 - size.x / 2;
  const float halfH = eng::kDesignHeight / 2 - size.y / 2;
  // Column (-1 left, 0 centre, 1 right) and row (1 top, 0 middle, -1 bottom).
  int col = 0, row = -1;
  // The same code means different places in the two tables: 0 is top left for a mediation strip
  // and top centre for the other kind. A code outside its table keeps the bottom centre set above.
  if (s.mediationPosition) {
    static const int cols[] = {-1, 0, 1, 0, -1, 1, -1, 0, 1};
    static const int rows[] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
    if (s.position >= 0 && s.position <= 8) col = cols[s.position], row = rows[s.position];
  } else {
    static const int cols[] = {0, 0, -1, 1, -1, 1, 0};
    static const int rows[] = {1, -1, 1, 1, -1, -1, 0};
    if (s.position >= 0 && s.position <= 6) col = cols[s.position], row = rows[s.position];
  }
  return {col * halfW, row * halfH};
}

}  // namespace

void TestAdScreen::Awake() {
  try {
    Build();
  } catch (const eng::ContentError& e) {
    // The ads go on without their screen: an ad still ends by itself.
    eng::Log::Error(e.what());
  }
}

// Reads and checks the words file before building any object, so a bad value there leaves no
// half-built screen behind.
void TestAdScreen::Build() {
  const eng::Json file = eng::LoadContentJson(kWordsFile);
  const eng::JsonReader r(file, std::string("content/") + kWordsFile);
  noVideoSeconds_ = r.Float("noVideoSeconds");
  // Written as a negated comparison so that NaN is refused too.
  if (!(noVideoSeconds_ > 0)) r.Fail("noVideoSeconds", "must be > 0");
  // A format whose name is not a string is shown under its own key.
  for (auto& [format, name] : r.At("formats").json().items())
    formats_[format] = name.is_string() ? name.get<std::string>() : format;

  const ui::Layout layout = ui::Layout::Load("test_ad");
  for (const char* key :
       {"info", "unit", "rewardIn", "rewardEarned", "endsIn", "ended", "banner", "rectangle"})
    words_[key] = layout.Caption(key);
  eng::GameObject& root = gameObject();
  const ui::Tree tree = layout.BuildUnder(root);
  ad_ = tree.Handle("TestAd");
  info_ = tree.Handle("TestAd/Info");
  unit_ = tree.Handle("TestAd/Unit");
  countdown_ = tree.Handle("TestAd/Countdown");
  tree.Get<eng::Button>("TestAd/CloseButton").onClick.AddListener([] { eng::AdSim::Close(); });
  banners_ = tree.Handle("TestAdBanners");
  noVideo_ = tree.Handle("NoVideoMessage");

  // The facade's overlay while a launch app-open ad loads, unless the scene gave one.
  AdsPlugin* facade = root.GetComponent<AdsPlugin>();
  // An overlay the scene already supplied is kept.
  if (facade && !facade->LoadingScreen.get())
    facade->LoadingScreen = layout.Instantiate("LoadingScreen", root).handle();
}

// Returns a reference, so an unknown key needs the static empty string, which outlives the call.
const std::string& TestAdScreen::Word(const std::string& key) const {
  static const std::string none;
  auto it = words_.find(key);
  return it == words_.end() ? none : it->second;
}

// A call while the message is still up restarts its time.
void TestAdScreen::ShowNoVideoMessage() {
  noVideoUntil_ = eng::Time::unscaledTime() + noVideoSeconds_;
  if (auto* o = noVideo_.get()) o->SetActive(true);
  eng::Log::Info("Ads: no rewarded video is ready");
}

void TestAdScreen::LateUpdate() {
  Refresh();
  RefreshStrips();
  // -1 means that no message is waiting to be hidden, so the hiding runs once per message.
  if (noVideoUntil_ >= 0 && eng::Time::unscaledTime() >= noVideoUntil_) {
    noVideoUntil_ = -1;
    if (auto* o = noVideo_.get()) o->SetActive(false);
  }
}

void TestAdScreen::Refresh() {
  eng::GameObject* ad = ad_.get();
  if (!ad) return;
  const eng::AdSim::Presented p = eng::AdSim::Current();
  if (ad->activeSelf() != p.active) ad->SetActive(p.active);
  if (!p.active) return;
  // The format, network and unit are written once per serial, while the count-down below is
  // rewritten every frame the ad is up.
  if (p.serial != shownSerial_) {
    shownSerial_ = p.serial;
    auto named = formats_.find(p.format);
    const std::string format = named == formats_.end() ? p.format : named->second;
    SetText(info_, DebugLog::Format(Word("info"), {format, p.network}));
    SetText(unit_, DebugLog::Format(Word("unit"), {p.unitId}));
  }
  // A rewarded ad counts down to its reward until it is earned, whatever time is left; other ads
  // count down to their end and then show the "ended" caption.
  std::string line;
  if (p.rewarded)
    line = p.earned ? Word("rewardEarned")
                    : DebugLog::Format(Word("rewardIn"), {Seconds(p.secondsLeft)});
  else
    line = p.secondsLeft > 0 ? DebugLog::Format(Word("endsIn"), {Seconds(p.secondsLeft)})
                             : Word("ended");
  SetText(countdown_, line);
}

void TestAdScreen::RefreshStrips() {
  eng::GameObject* strips = banners_.get();
  if (!strips) return;
  eng::GameObject* banner = strips->Find("Banner");
  eng::GameObject* rect = strips->Find("Rectangle");
  bool bannerOn = false, rectOn = false;
  // Converts pixels to design units: at 1920 pixels the factor is 1280 / 1920, so a 960 pixel
  // strip becomes 640 units wide. The floor of 1 avoids dividing by a zero screen width.
  const float toDesign =
      eng::kDesignWidth / static_cast<float>(std::max(1, eng::AdSim::ScreenWidthPixels()));
  for (const eng::AdSim::Strip& s : eng::AdSim::Banners()) {
    eng::GameObject* o = s.rectangle ? rect : banner;
    bool& on = s.rectangle ? rectOn : bannerOn;
    // There is one object per kind, so the first strip of a kind in the list is drawn and later
    // ones are skipped.
    if (!o || on) continue;
    on = true;
    const eng::Vec2 size{s.widthPixels * toDesign, s.heightPixels * toDesign};
    o->transform.size = size;
    o->transform.localPosition = StripCentre(s, size);
    if (eng::GameObject* t = o->Find("Text")) {
      t->transform.size = {size.x, t->transform.size.y};
      if (auto* tx = t->GetComponent<eng::Text>())
        tx->text = DebugLog::Format(Word(s.rectangle ? "rectangle" : "banner"), {s.network});
    }
  }
  // A kind that had no strip this frame is hidden here.
  if (banner && banner->activeSelf() != bannerOn) banner->SetActive(bannerOn);
  if (rect && rect->activeSelf() != rectOn) rect->SetActive(rectOn);
}

}  // namespace ads
