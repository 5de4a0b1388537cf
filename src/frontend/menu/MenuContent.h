// The menu's edited data: content/menu/menu.json (captions and links),
// content/menu/shop.json (tabs and cards) and content/menu/daily_rewards.json (the
// daily-reward board). Loading validates every entry; errors name the file, the
// entry and the field.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/daily_rewards.h"
#include "platform/json.h"

namespace fe {

struct ShopCard {
  std::string name;     // object name of the card
  std::string caption;  // title on the card
  std::string reward;   // what the card grants, as shown
  std::string sprite;
  std::string action;  // one of kCardActions
};

// The menu operations a card button may call.
inline const std::vector<std::string> kCardActions = {"FreeCoinVideo", "FreeGemVideo",
                                                      "RewardWatchCoin", "RewardWatchGem"};

struct ShopTab {
  std::string name, caption, title;
};

struct MenuContent {
  std::string title;
  std::string policyLink, connectUrl, privacyUrl;
  std::map<std::string, std::string> captions;
  std::vector<ShopTab> tabs;  // exactly four: daily, shop, coins, gems
  std::vector<ShopCard> daily, shop, coins, gems;
  std::vector<eng::DailyReward> days;

  // A caption by key; the key itself when the file has none.
  const std::string& Caption(const std::string& key) const;
};

// Parsers of the three documents; `file` is the name used in errors.
void ParseMenu(const eng::Json& j, const std::string& file, MenuContent& out);
void ParseShop(const eng::Json& j, const std::string& file, MenuContent& out);
void ParseDailyRewards(const eng::Json& j, const std::string& file, MenuContent& out);

// Loads the three files from the content folder; throws eng::ContentError.
MenuContent LoadMenuContent();

}  // namespace fe
