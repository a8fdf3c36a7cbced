#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/core/ADType.h"

namespace ZentuSDK::Ad {

class IAd;

// Receives every state change of a unit: its manager's handler, given with each request.
using AdStateHandler = std::function<void(AdState adState, IAd* ad)>;

// One slot of a chain of ad units: a network unit for one unit id, or a self-promotion unit. Its
// manager owns it; NextAd is the unit a failed or timed-out request passes on to. Main thread only.
class IAd {
 public:
  virtual ~IAd() = default;

  // The position in the chain, from 0.
  virtual int32_t Id() const = 0;
  virtual Ad::ADType ADType() const = 0;
  virtual const std::string& AdUnitId() const = 0;
  // Requests non-personalised ads from the next request on.
  virtual bool IsNpa() const = 0;
  virtual void IsNpa(bool isNpa) = 0;
  virtual IAd* NextAd() const = 0;
  virtual void NextAd(IAd* nextAd) = 0;
  // The latest state of any kind.
  virtual Ad::AdState AdState() const = 0;
  virtual void AdState(Ad::AdState adState) = 0;
  // The load life: loading, loaded, failed, or shown once a full-screen unit was shown.
  virtual Ad::AdState AdLoadState() const = 0;
  virtual void AdLoadState(Ad::AdState adLoadState) = 0;
  // A network object holds an ad that has not been shown.
  virtual bool IsLoaded() const = 0;
  // The placement of the latest show.
  virtual const std::string& AdPos() const = 0;
  virtual void RequestAd(AdStateHandler aStateHandler) = 0;
  // Who hears the unit's states before its first request: a unit shown without one (a stand-in
  // shown whatever its load state) still reports to its manager.
  virtual void SetAdStateHandler(AdStateHandler aStateHandler) = 0;
  virtual void Show(const std::string& adPos) = 0;
  virtual void Hide() = 0;

 protected:
  IAd() = default;
  IAd(const IAd&) = delete;
  IAd& operator=(const IAd&) = delete;
};

}  // namespace ZentuSDK::Ad
