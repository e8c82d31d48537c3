#include "shell/ShowCash.h"

#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "shell/MenuServices.h"

using namespace platform;

namespace {
// The prefix follows the profile while the digits follow the shop's copy, as the shop refreshes its copy
// from the profile every frame.
std::string Label(int profileValue, int shown) {
    return (profileValue <= 9 ? "0" : "") + std::to_string(shown);
}
}  // namespace

void ShowCash::Update() {
    const auto shop = menu_services::ShopBalances();
    if (!shop) return;
    if (cash_txt) cash_txt->text = Label(PlayerPrefs::GetInt(ProfileKeys::TotalCash), shop->first);
    if (diamond_txt) diamond_txt->text = Label(PlayerPrefs::GetInt(ProfileKeys::TotalDiamond), shop->second);
}
