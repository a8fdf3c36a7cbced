/*
 * Turns an ad's file names into pictures and opens its store page. IsRemote picks the source: a
 * remote name means a downloaded file, any other a packaged resource, and a name that yields no
 * sprite falls back to the default resource. Downloaded bytes go through the GetSprite overload
 * that takes them, where a decoder's exception ends as a log line and null.
 */
#include "sdk/selfads/SelfAd.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/SdkTools.h"

namespace ZentuSDK::SelfAds {
namespace {

std::shared_ptr<engine::Sprite> LoadResource(std::string_view name) {
  return engine::Resources::Load<engine::Sprite>(std::string(SelfAd::ImagePath) + std::string(name));
}

// The downloaded picture, none while the file is not there; a file that cannot be read or decoded
// is logged and gives none.
std::shared_ptr<engine::Sprite> LoadFile(const std::string& fileName) {
  const std::string path = Tools::SdkTools::PathForFile(fileName);
  const Tools::FileMgr files;
  if (!files.Exists(path)) return nullptr;
  std::error_code error;
  // The size is checked before reading, so a file over the limit is not loaded into memory. When
  // the size cannot be found out, the read is tried anyway and its own result decides.
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > engine::DecodedImage::kMaxEncodedBytes) {
    engine::Log::Error("SelfAds: the picture " + path + " has " + std::to_string(size) + " bytes, more than " +
                       std::to_string(engine::DecodedImage::kMaxEncodedBytes >> 20) + " MiB; not read");
    return nullptr;
  }
  const std::optional<std::vector<uint8_t>> bytes = files.ReadFile(path);
  if (!bytes) {
    engine::Log::Error("SelfAds: the picture " + path + " cannot be read");
    return nullptr;
  }
  return SelfAd::GetSprite(*bytes);
}

}  // namespace

std::shared_ptr<engine::Sprite> SelfAd::GetSpriteIcon() const { return GetSprite(IsRemote, Icon, DefaultIcon); }

std::shared_ptr<engine::Sprite> SelfAd::GetSpriteImage(std::string_view defaultImage) const {
  return GetSprite(IsRemote, Image, defaultImage);
}

std::shared_ptr<engine::Sprite> SelfAd::GetSprite(bool isRemote, const std::optional<std::string>& fileName,
                                                  std::string_view defaultFileName) {
  std::shared_ptr<engine::Sprite> sprite;
  if (isRemote) {
    // A remote ad without a file name gives null, not the default picture.
    if (!fileName) {
      engine::Log::Error("SelfAds: a remote ad has no picture file name");
      return nullptr;
    }
    // A name that is not a plain file name is not looked up; the sprite stays null and the default
    // is loaded.
    if (Tools::SdkTools::IsPlainFileName(*fileName)) sprite = LoadFile(*fileName);
  } else if (fileName) {
    sprite = LoadResource(*fileName);
  }
  return sprite ? sprite : LoadResource(defaultFileName);
}

std::shared_ptr<engine::Sprite> SelfAd::GetSprite(std::span<const uint8_t> bytes) {
  try {
    return engine::Sprite::Whole(engine::DecodedImage::Decode(bytes));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SelfAds: ") + e.what());
    return nullptr;
  }
}

// A null ad, or one without a package, passes an empty string on.
void OpenStorePage(const SelfAdRef& ad) { Tools::SdkTools::Download(ad && ad->Pacakge ? *ad->Pacakge : std::string()); }

}  // namespace ZentuSDK::SelfAds
