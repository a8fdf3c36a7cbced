#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "promo/GameToviManager.h"
#include "promo/RMD.h"

// The promotion list client: asks the promotion server once a run for the current list, keeps
// the answer in "Tovi.wat" in the SDK file folder and merges it into the list, which also carries
// ad-service ids for AdsIds. Main thread only.
class AdsTovi {
 public:
  static constexpr std::string_view kServerPath = "/Hollin/HollinTovi";
  static constexpr std::string_view kCacheFile = "Tovi.wat";
  // A longer answer is refused unread; a list of promoted apps is a few kilobytes.
  static constexpr size_t kMaxAnswerBytes = size_t{1} << 20;

  static inline bool bTest = false;
  // The last answer's "rc"; -1 while a request is out or after an answer that could not be read.
  static inline int32_t ret = -1;
  static inline RMD rmd;
  static inline GameToviManager gameToviManager;
  // A picture has been downloaded since the overlay last loaded them.
  static inline bool bUpdateImageToBtn = false;

  // The setting "promo.serverUrl" followed by kServerPath; empty while the setting is.
  static std::string Server();
  // What is posted: the app, its version and language, and the version of the list it holds.
  static std::string RequestBody();

  // A routine: posts the request and handles the answer; a network error is logged and changes
  // nothing.
  static engine::Routine getAds();
  // Handles an answer: a readable one with "rc" 0 and a list that parses is merged into the list,
  // cached and its pictures downloaded; anything else leaves the list as it was.
  static void getAdsRet(const std::string& postRet);
  // Reads an answer into rmd as far as it can be read.
  static RMD getRMD(const std::string& postRet);
  // Parses a list into gameToviManager (merging: nothing is cleared first) and AdsIds. A list that
  // is not XML, has no <game> or whose <id> is no number stops there, with `error` saying why;
  // what came before stays.
  static bool ParseWeaponsXml(std::string_view text, std::string& error);
  static void Reset2() { ret = -1; }
};
