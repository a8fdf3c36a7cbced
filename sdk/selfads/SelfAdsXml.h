#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/selfads/SelfAd.h"

namespace ZentuSDK::SelfAds {

// Why a catalogue, or part of one, could not be read: a type name of ours, which the failure
// events carry, and a message for the log. The names never change: the analytics side counts
// failures by them.
struct SelfAdsError {
  std::string_view typeName;
  std::string message;

  // The type name as the events that want a qualified one carry it.
  std::string FullTypeName() const { return "SelfAds." + std::string(typeName); }
};

// Error type names.
namespace SelfAdsErrorType {
inline constexpr std::string_view XmlParseError = "XmlParseError";      // not a well-formed XML document
inline constexpr std::string_view MissingElement = "MissingElement";    // no GamesConfig/Version or /Games
inline constexpr std::string_view FormatError = "FormatError";          // Version or Weight is no number
inline constexpr std::string_view OverflowError = "OverflowError";      // Version beyond 32 bits
inline constexpr std::string_view InvalidWeight = "InvalidWeight";      // Weight negative or not finite
inline constexpr std::string_view UnexpectedNode = "UnexpectedNode";    // a comment or text among games
inline constexpr std::string_view MissingResource = "MissingResource";  // no local catalogue to read
inline constexpr std::string_view MissingFileName = "MissingFileName";  // a picture to download has no name
inline constexpr std::string_view UnsafeFileName = "UnsafeFileName";    // a picture name that is not a plain file name
}  // namespace SelfAdsErrorType

// The self-promotion catalogue document, UTF-8 XML:
//   <GamesConfig><Version>3</Version><Games><Game><Name>…</Name><Pacakge>…</Pacakge><Icon>…</Icon>
//   <IconURL>…</IconURL><Image>…</Image><ImageURL>…</ImageURL><Weight>10</Weight></Game>…</Games>
//   </GamesConfig>
// Values are the elements' whole inner text, untrimmed; a missing element leaves its field empty
// (Weight 0), a repeated one overwrites, others are ignored.
class SelfAdsXml {
 public:
  static constexpr std::string_view GamesConfigVersionPath = "GamesConfig/Version";
  static constexpr std::string_view GamesConfigGamesPath = "GamesConfig/Games";

  // GamesConfig/Version as a signed 32-bit integer.
  static std::variant<int32_t, SelfAdsError> ReadVersion(std::string_view text);
  // Hands every game of GamesConfig/Games to `add`, in document order, and returns the error that
  // ended the reading early, if any; the games before it have been handed over.
  static std::optional<SelfAdsError> ReadGames(std::string_view text, const std::function<void(SelfAd)>& add);
};

}  // namespace ZentuSDK::SelfAds
