#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/services/Sprite.h"

namespace ZentuSDK::SelfAds {

// One promoted app of the self-promotion catalogue: what its catalogue entry says, the weight
// range the manager gives it, and its two pictures, the icon and the large image. Pictures of local
// ads are sprite resources under ImagePath; those of remote ads are files downloaded into the SDK
// file folder, decoded anew on every call (files above engine::DecodedImage::kMaxEncodedBytes, or
// pictures beyond engine::DecodedImage::kMaxSide a side, are refused with an error line).
class SelfAd {
 public:
  static constexpr std::string_view ImagePath = "SelfAds/Image/";
  static constexpr std::string_view DefaultIcon = "DefaultIcon";
  static constexpr std::string_view DefaultImage1 = "DefaultImage1";
  static constexpr std::string_view DefaultImage2 = "DefaultImage2";

  int32_t Id = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Pacakge;  // the promoted app's store package id
  std::optional<std::string> Icon;     // resource name (local) or file name (remote)
  std::optional<std::string> IconURL;
  std::optional<std::string> Image;  // as Icon
  std::optional<std::string> ImageURL;
  float Weight = 0.0f;
  float WeightStart = 0.0f;  // inclusive
  float WeightEnd = 0.0f;    // exclusive: WeightStart + Weight
  bool IsRemote = false;

  bool IsInWeight(float weight) const { return WeightStart <= weight && weight < WeightEnd; }
  // The icon, else DefaultIcon.
  std::shared_ptr<engine::Sprite> GetSpriteIcon() const;
  // The large picture, else `defaultImage`.
  std::shared_ptr<engine::Sprite> GetSpriteImage(std::string_view defaultImage) const;

  // The picture `fileName`, else the resource `defaultFileName`: a remote name that is not a
  // plain file name, whose file is not there yet, or whose file cannot be read or decoded (logged),
  // takes the fallback; none when that is missing too. A remote ad without a file name is an error
  // (logged) and gives none, without the fallback.
  static std::shared_ptr<engine::Sprite> GetSprite(bool isRemote, const std::optional<std::string>& fileName,
                                                   std::string_view defaultFileName);
  // A sprite over the whole of the decoded picture, pivot at the bottom left; none (logged) for
  // bytes that do not decode.
  static std::shared_ptr<engine::Sprite> GetSprite(std::span<const uint8_t> bytes);
};

// A catalogue record as the lists hold it: shared, so that a panel keeps what it shows after the
// list that held it was replaced.
using SelfAdRef = std::shared_ptr<const SelfAd>;

// Opens the store page of the ad's app: what a click on any self-promotion does (an empty package
// without an ad).
void OpenStorePage(const SelfAdRef& ad);

}  // namespace ZentuSDK::SelfAds
