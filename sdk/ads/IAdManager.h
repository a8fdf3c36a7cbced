#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/IAd.h"

namespace ZentuSDK::Ad {

// A manager of one ad kind: a chain (waterfall) of units, requested from its head, shown from its
// first loaded unit. Main thread only.
class IAdManager {
 public:
  virtual ~IAdManager() = default;

  virtual const std::vector<std::unique_ptr<IAd>>& AdList() const = 0;
  // The unit this manager shows now; null when none.
  virtual IAd* CurShowedAd() const = 0;
  // No unit of the chain is loading or loaded.
  virtual bool IsCanRequestAd() = 0;
  virtual Ad::TriggerAdState TriggerAdState() const = 0;
  virtual bool IsLoadedShow() const = 0;
  virtual const std::string& ADPos() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual float LastCloseAdTime() const = 0;
  virtual bool IsLoadAdAtClose() const = 0;
  virtual void SetNpa(bool isNpa) = 0;
  virtual Ad::ADType ADType() const = 0;
  virtual void AddAd(std::unique_ptr<IAd> ad) = 0;
  virtual void RequestAd() = 0;
  virtual void ShowAd(AdStateHandler adStateHandler, const std::string& adPos, bool isNoFillShowSelfAd) = 0;
  virtual void HideAd() = 0;

 protected:
  IAdManager() = default;
  IAdManager(const IAdManager&) = delete;
  IAdManager& operator=(const IAdManager&) = delete;
};

}  // namespace ZentuSDK::Ad
