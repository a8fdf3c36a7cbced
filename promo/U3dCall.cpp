/*
 * Forwards each call to the SDK; rateGame and ShareOther, which concern the app itself, read its
 * package name from the SDK's configuration at the time of the call.
 */
#include "promo/U3dCall.h"

#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/tools/SdkTools.h"

using ZentuSDK::Tools::SdkTools;

namespace {

// How often the panel shows other games, seconds of real time.
constexpr float kMoreGamesRefreshSeconds = 10.0f;

std::string OwnPackage() { return ZentuSDK::Config::SDKConfig::Instance().PackageName(); }

}  // namespace

// The false is what leaves out the panel's exit button.
void U3dCall::ShowMoreGames() { ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(false, kMoreGamesRefreshSeconds); }
void U3dCall::rateGame() { SdkTools::Rate(OwnPackage()); }
void U3dCall::OpenGooglePlay(const std::string& pName) { SdkTools::Download(pName); }
void U3dCall::ShareOther() { SdkTools::ShareOther(OwnPackage()); }
void U3dCall::OpenDownload(const std::string& pName) { ZentuSDK::SDKMgr::Download(pName); }
