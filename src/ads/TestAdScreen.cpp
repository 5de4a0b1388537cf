#include "ads/TestAdScreen.h"

#include <cmath>

#include "ads/AdsPlugin.h"
#include "ads/DebugLog.h"
#include "platform/ads_sdk.h"
#include "platform/application.h"
#include "platform/time.h"
#include "platform/types.h"

namespace ads {

namespace {

constexpr const char* kFile = "content/ads/test_ad_screen.json";

eng::Json LoadLook() {
  try {
    return eng::LoadContentJson("ads/test_ad_screen.json");
  } catch (const eng::ContentError& e) {
    eng::Log::Error(e.what());
    return eng::Json::object();
  }
}

eng::GameObject& Box(eng::GameObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                     const std::string& color) {
  eng::GameObject& o = parent.AddChild(name);
  o.transform.localPosition = at;
  o.transform.size = size;
  auto& img = o.AddComponent<eng::Image>();
  img.color = eng::Color::FromHex(color);
  return o;
}

eng::GameObject& Label(eng::GameObject& parent, const std::string& name, float y, float width,
                       int fontSize, const std::string& color = "#ffffff") {
  eng::GameObject& o = parent.AddChild(name);
  o.transform.localPosition = {0, y};
  o.transform.size = {width, fontSize * 1.6f};
  auto& t = o.AddComponent<eng::Text>();
  t.fontSize = fontSize;
  t.color = eng::Color::FromHex(color);
  return o;
}

void SetText(const eng::Handle<eng::GameObject>& h, const std::string& text) {
  if (auto* o = h.get())
    if (auto* t = o->GetComponent<eng::Text>()) t->text = text;
}

std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(s))); }

// Where a strip of the given size sits for its position code, in design coordinates.
eng::Vec2 StripCentre(const eng::AdSim::Strip& s, eng::Vec2 size) {
  const float halfW = eng::kDesignWidth / 2 - size.x / 2;
  const float halfH = eng::kDesignHeight / 2 - size.y / 2;
  // Column (-1 left, 0 centre, 1 right) and row (1 top, 0 middle, -1 bottom).
  int col = 0, row = -1;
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
  look_ = LoadLook();
  Build(eng::JsonReader(look_, kFile));
}

void TestAdScreen::Build(const eng::JsonReader& look) {
  eng::GameObject& root = gameObject();
  const int order = look.Int("sortingOrder", 1000);

  eng::GameObject& ad = root.AddChild("TestAd");
  ad.AddComponent<eng::Canvas>().sortingOrder = order;
  ad.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  auto& back = ad.AddComponent<eng::Image>();  // takes every tap while the ad is up
  back.color = eng::Color::FromHex(look.String("backdrop", "#14161f"));
  // A frame in the test-ad colour round an opaque screen.
  Box(ad, "Frame", {0, 0}, {eng::kDesignWidth - 24, eng::kDesignHeight - 24},
      look.String("frame", "#f2c94c"));
  Box(ad, "Screen", {0, 0}, {eng::kDesignWidth - 40, eng::kDesignHeight - 40},
      look.String("backdrop", "#14161f"));
  auto label = [&](const char* field, const char* name, float w) -> eng::GameObject& {
    eng::JsonReader r = look.Has(field) ? look.At(field) : eng::JsonReader(look_, kFile);
    return Label(ad, name, r.Float("y", 0), w, r.Int("fontSize", 28));
  };
  title_ = label("title", "Title", 900).handle();
  SetText(title_, look.Has("title") ? look.At("title").String("text", "TEST AD") : "TEST AD");
  if (auto* t = title_.get()->GetComponent<eng::Text>())
    t->color = eng::Color::FromHex(look.String("titleColor", "#f2c94c"));
  info_ = label("info", "Info", 1100).handle();
  unit_ = label("unit", "Unit", 1100).handle();
  countdown_ = label("countdown", "Countdown", 1100).handle();

  eng::JsonReader close = look.Has("close") ? look.At("close") : eng::JsonReader(look_, kFile);
  eng::GameObject& button =
      Box(ad, "CloseButton", {close.Float("x", 560), close.Float("y", 300)},
          {close.Float("width", 150), close.Float("height", 70)}, close.String("color", "#e0e0e0"));
  button.AddComponent<eng::Button>().onClick.AddListener([] { eng::AdSim::Close(); });
  eng::GameObject& caption = Label(button, "Text", 0, close.Float("width", 150),
                                   close.Int("fontSize", 30), close.String("textColor", "#14161f"));
  caption.GetComponent<eng::Text>()->text = close.String("text", "Close");
  ad.SetActive(false);
  ad_ = ad.handle();

  eng::GameObject& strips = root.AddChild("TestAdBanners");
  strips.AddComponent<eng::Canvas>().sortingOrder = order - 1;
  for (const char* kind : {"banner", "rectangle"}) {
    eng::JsonReader r = look.Has(kind) ? look.At(kind) : eng::JsonReader(look_, kFile);
    eng::GameObject& s = Box(strips, kind == std::string("banner") ? "Banner" : "Rectangle", {0, 0},
                             {100, 40}, r.String("color", "#2d6cdf"));
    // The strips take no taps: a game button that a strip overlaps still works (the
    // screens' layouts are to leave room for them).
    s.GetComponent<eng::Image>()->raycastTarget = false;
    Label(s, "Text", 0, 100, r.Int("fontSize", 22), r.String("textColor", "#ffffff"));
    s.SetActive(false);
  }
  banners_ = strips.handle();

  eng::JsonReader nv = look.Has("noVideo") ? look.At("noVideo") : eng::JsonReader(look_, kFile);
  eng::GameObject& msg = root.AddChild("NoVideoMessage");
  msg.AddComponent<eng::Canvas>().sortingOrder = order + 1;
  msg.transform.localPosition = {0, nv.Float("y", -250)};
  msg.transform.size = {nv.Float("width", 760), nv.Float("height", 80)};
  auto& plate = msg.AddComponent<eng::Image>();
  plate.color = eng::Color::FromHex(nv.String("color", "#000000D0"));
  plate.raycastTarget = false;
  eng::GameObject& text = Label(msg, "Text", 0, nv.Float("width", 760), nv.Int("fontSize", 30),
                                nv.String("textColor", "#ffffff"));
  text.GetComponent<eng::Text>()->text =
      nv.String("text", "No video available right now, try again later");
  msg.SetActive(false);
  noVideo_ = msg.handle();

  // The facade's overlay while a launch app-open ad loads, unless the scene gave one.
  AdsPlugin* facade = root.GetComponent<AdsPlugin>();
  if (facade && !facade->LoadingScreen.get()) {
    eng::JsonReader lr = look.Has("loading") ? look.At("loading") : eng::JsonReader(look_, kFile);
    eng::GameObject& loading = root.AddChild("LoadingScreen");
    loading.AddComponent<eng::Canvas>().sortingOrder = order - 2;
    loading.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
    loading.AddComponent<eng::Image>().color = eng::Color::FromHex(lr.String("color", "#000000"));
    Label(loading, "Text", 0, 800, lr.Int("fontSize", 40)).GetComponent<eng::Text>()->text =
        lr.String("text", "Loading...");
    loading.SetActive(false);
    facade->LoadingScreen = loading.handle();
  }
}

void TestAdScreen::ShowNoVideoMessage() {
  eng::JsonReader look(look_, kFile);
  float seconds = look.Has("noVideo") ? look.At("noVideo").Float("seconds", 2.5f) : 2.5f;
  noVideoUntil_ = eng::Time::unscaledTime() + seconds;
  if (auto* o = noVideo_.get()) o->SetActive(true);
  eng::Log::Info("Ads: no rewarded video is ready");
}

void TestAdScreen::LateUpdate() {
  Refresh();
  RefreshStrips();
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
  eng::JsonReader look(look_, kFile);
  if (p.serial != shownSerial_) {
    shownSerial_ = p.serial;
    std::string format = p.format;
    if (look.Has("formats")) format = look.At("formats").String(p.format, p.format);
    const std::string info =
        look.Has("info") ? look.At("info").String("text", "{0} from the {1}") : "{0} from the {1}";
    SetText(info_, DebugLog::Format(info, {format, p.network}));
    const std::string unit =
        look.Has("unit") ? look.At("unit").String("text", "unit {0}") : "unit {0}";
    SetText(unit_, DebugLog::Format(unit, {p.unitId}));
  }
  eng::JsonReader cd = look.Has("countdown") ? look.At("countdown") : look;
  std::string line;
  if (p.rewarded)
    line = p.earned ? cd.String("rewardEarned", "Reward earned")
                    : DebugLog::Format(cd.String("rewardIn", "Reward in {0} s"),
                                       {Seconds(p.secondsLeft)});
  else
    line = p.secondsLeft > 0
               ? DebugLog::Format(cd.String("endsIn", "Ends in {0} s"), {Seconds(p.secondsLeft)})
               : cd.String("ended", "The ad has ended");
  SetText(countdown_, line);
}

void TestAdScreen::RefreshStrips() {
  eng::GameObject* strips = banners_.get();
  if (!strips) return;
  eng::GameObject* banner = strips->Find("Banner");
  eng::GameObject* rect = strips->Find("Rectangle");
  bool bannerOn = false, rectOn = false;
  const float toDesign =
      eng::kDesignWidth / static_cast<float>(std::max(1, eng::AdSim::ScreenWidthPixels()));
  eng::JsonReader look(look_, kFile);
  for (const eng::AdSim::Strip& s : eng::AdSim::Banners()) {
    eng::GameObject* o = s.rectangle ? rect : banner;
    bool& on = s.rectangle ? rectOn : bannerOn;
    if (!o || on) continue;
    on = true;
    const eng::Vec2 size{s.widthPixels * toDesign, s.heightPixels * toDesign};
    o->transform.size = size;
    o->transform.localPosition = StripCentre(s, size);
    if (eng::GameObject* t = o->Find("Text")) {
      t->transform.size = {size.x, t->transform.size.y};
      const char* kind = s.rectangle ? "rectangle" : "banner";
      const std::string text =
          look.Has(kind) ? look.At(kind).String("text", "TEST AD - {0}") : "TEST AD - {0}";
      if (auto* tx = t->GetComponent<eng::Text>()) tx->text = DebugLog::Format(text, {s.network});
    }
  }
  if (banner && banner->activeSelf() != bannerOn) banner->SetActive(bannerOn);
  if (rect && rect->activeSelf() != rectOn) rect->SetActive(rectOn);
}

}  // namespace ads
