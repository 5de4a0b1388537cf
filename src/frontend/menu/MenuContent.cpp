/*
 * Parses and checks the three menu documents into one content object. Each parser wraps its
 * document in a reader that knows the file name, so a failure can name the file and field, and
 * fills only its own part of the result. Loading runs all three on a local object, so a caller
 * gets either complete content or an exception.
 */
#include "frontend/menu/MenuContent.h"

#include <algorithm>

#include "frontend/menu/DailyRewardBoard.h"

namespace fe {
namespace {

constexpr const char* kMenuFile = "menu/menu.json";
constexpr const char* kShopFile = "menu/shop.json";
constexpr const char* kDailyFile = "menu/daily_rewards.json";

std::string NonEmpty(const eng::JsonReader& r, const std::string& field) {
  std::string s = r.String(field);
  if (s.empty()) r.Fail(field, "must not be empty");
  return s;
}

// Only web addresses are opened from the menu.
std::string WebAddress(const eng::JsonReader& r, const std::string& field) {
  std::string s = NonEmpty(r, field);
  if (s.rfind("https://", 0) != 0 && s.rfind("http://", 0) != 0)
    r.Fail(field, "must be an http(s) address");
  return s;
}

std::vector<ShopCard> Cards(const eng::JsonReader& r, const std::string& field) {
  std::vector<ShopCard> out;
  for (size_t i = 0; i < r.ArraySize(field); ++i) {
    eng::JsonReader c = r.Element(field, i);
    ShopCard card{NonEmpty(c, "name"), c.String("caption", ""), c.String("reward", ""),
                  c.String("sprite", ""), NonEmpty(c, "action")};
    // Object names become steps of the slash-separated paths used to find objects in the scene, so
    // a slash would split the name.
    if (card.name.find('/') != std::string::npos) c.Fail("name", "must not contain '/'");
    // The scene builder compares the same strings when it wires a card's button, so a new action
    // has to be added to kCardActions and there.
    if (std::find(kCardActions.begin(), kCardActions.end(), card.action) == kCardActions.end())
      c.Fail("action", "unknown action \"" + card.action + "\"");
    out.push_back(std::move(card));
  }
  return out;
}

}  // namespace

const std::string& MenuContent::Caption(const std::string& key) const {
  auto it = captions.find(key);
  // For an unknown key the result refers to the argument itself, so it must not outlive `key`.
  return it == captions.end() ? key : it->second;
}

void ParseMenu(const eng::Json& j, const std::string& file, MenuContent& out) {
  eng::JsonReader r(j, file);
  out.title = r.String("title", "");
  out.policyLink = WebAddress(r, "policyLink");
  eng::JsonReader s = r.At("settings");
  out.connectUrl = WebAddress(s, "connectUrl");
  out.privacyUrl = WebAddress(s, "privacyUrl");
  out.captions.clear();
  if (r.Has("captions")) {
    eng::JsonReader c = r.At("captions");
    if (!c.json().is_object()) r.Fail("captions", "must be an object");
    // The keys are not known in advance, so the object is walked directly and each value's type is
    // checked here.
    for (auto it = c.json().begin(); it != c.json().end(); ++it) {
      if (!it->is_string()) c.Fail(it.key(), "must be a string");
      out.captions[it.key()] = it->get<std::string>();
    }
  }
}

void ParseShop(const eng::Json& j, const std::string& file, MenuContent& out) {
  eng::JsonReader r(j, file);
  // The scene builder pairs tabs with their operations by index, so the order in the file matters
  // as well as the count.
  if (r.ArraySize("tabs") != 4)
    r.Fail("tabs", "must list exactly 4 tabs (daily, shop, coins, gems)");
  out.tabs.clear();
  for (size_t i = 0; i < 4; ++i) {
    eng::JsonReader t = r.Element("tabs", i);
    out.tabs.push_back({NonEmpty(t, "name"), t.String("caption", ""), t.String("title", "")});
  }
  out.daily = Cards(r, "daily");
  out.shop = Cards(r, "shop");
  out.coins = Cards(r, "coins");
  out.gems = Cards(r, "gems");
}

void ParseDailyRewards(const eng::Json& j, const std::string& file, MenuContent& out) {
  eng::JsonReader r(j, file);
  const size_t n = r.ArraySize("days");
  // The position in the list is the day's number: the first entry is day 1.
  if (n == 0 || n > 31) r.Fail("days", "must list 1 to 31 days");
  out.days.clear();
  for (size_t i = 0; i < n; ++i) {
    eng::JsonReader d = r.Element("days", i);
    eng::DailyReward reward{d.String("unit"), d.Int("amount")};
    if (reward.unit != kCoinsUnit && reward.unit != kGemsUnit)
      d.Fail("unit", "must be \"" + kCoinsUnit + "\" or \"" + kGemsUnit + "\"");
    if (reward.amount <= 0) d.Fail("amount", "must be > 0");
    out.days.push_back(std::move(reward));
  }
}

MenuContent LoadMenuContent() {
  MenuContent c;
  const std::string dir = "content/";
  // The loader takes paths relative to the content folder; the prefix is added only to the name
  // shown in errors.
  ParseMenu(eng::LoadContentJson(kMenuFile), dir + kMenuFile, c);
  ParseShop(eng::LoadContentJson(kShopFile), dir + kShopFile, c);
  ParseDailyRewards(eng::LoadContentJson(kDailyFile), dir + kDailyFile, c);
  return c;
}

}  // namespace fe
