#include "sdk/tools/SelfAd.h"

#include <filesystem>
#include <stdexcept>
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

std::shared_ptr<engine::Sprite> Decode(std::span<const uint8_t> bytes) {
  return engine::Sprite::Whole(engine::Image::Decode(bytes));
}

// The downloaded picture, none while the file is not there; throws for a file it will not read.
std::shared_ptr<engine::Sprite> LoadFile(const std::string& fileName) {
  const std::string path = Tools::SdkTools::PathForFile(fileName);
  const Tools::FileMgr files;
  if (!files.Exists(path)) return nullptr;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > engine::Image::kMaxEncodedBytes) {
    throw std::runtime_error("the picture " + path + " has " + std::to_string(size) + " bytes, more than " +
                             std::to_string(engine::Image::kMaxEncodedBytes >> 20) + " MiB; not read");
  }
  const std::optional<std::vector<uint8_t>> bytes = files.ReadFile(path);
  if (!bytes) throw std::runtime_error("the picture " + path + " cannot be read");
  return Decode(*bytes);
}

}  // namespace

std::shared_ptr<engine::Sprite> SelfAd::GetSpriteIcon() const { return GetSprite(IsRemote, Icon, DefaultIcon); }

std::shared_ptr<engine::Sprite> SelfAd::GetSpriteImage(std::string_view defaultImage) const {
  return GetSprite(IsRemote, Image, defaultImage);
}

std::shared_ptr<engine::Sprite> SelfAd::GetSprite(bool isRemote, const std::optional<std::string>& fileName,
                                                  std::string_view defaultFileName) {
  try {
    std::shared_ptr<engine::Sprite> sprite;
    if (isRemote) {
      if (!fileName) throw std::invalid_argument("a remote ad has no picture file name");
      if (Tools::SdkTools::IsPlainFileName(*fileName)) sprite = LoadFile(*fileName);
    } else if (fileName) {
      sprite = LoadResource(*fileName);
    }
    return sprite ? sprite : LoadResource(defaultFileName);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SelfAds: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<engine::Sprite> SelfAd::GetSprite(std::span<const uint8_t> bytes) {
  try {
    return Decode(bytes);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SelfAds: ") + e.what());
    return nullptr;
  }
}

}  // namespace ZentuSDK::SelfAds
