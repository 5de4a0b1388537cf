// The balance chart: levels along, the reaction time a win needs up, one line per
// restaurant and tier; written as a PNG with the SDL libraries the game already uses.
#pragma once

#include <string>
#include <vector>

#include "balance/Report.h"

namespace app {

// Returns "" or what went wrong.
std::string WriteBalanceChart(const std::vector<bal::Row>& rows, const std::string& path);

}  // namespace app
