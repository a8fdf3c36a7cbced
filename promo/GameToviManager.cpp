/*
 * Merges entries into the list by package and reloads their pictures from files. For each entry
 * loadTextures calls LoadPicture, which checks the name, reads, decodes and scales, and explains a
 * failure through PictureFault.
 */
#include "promo/GameToviManager.h"

#include <cerrno>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "promo/FileManager.h"
#include "promo/PictureScale.h"
#include "sdk/tools/SdkTools.h"

namespace {

// Why an entry has no picture.
struct PictureFault {
  std::string text;
  // The picture is not there yet (not downloaded, or never to be): no fault of the picture's.
  bool expected = false;
};

// The entry's picture scaled, or none with the fault.
std::shared_ptr<engine::Texture2D> LoadPicture(const GameTovi& entry, float xScale, float yScale, PictureFault& fault) {
  if (!ZentuSDK::Tools::SdkTools::IsPlainFileName(entry.filename)) {
    fault = {"\"" + entry.filename + "\" is not a plain file name", true};
    return nullptr;
  }
  const std::optional<std::string> bytes =
      FileManager::ReadFile(FileManager::PathForFile(entry.filename), FileManager::kMaxPictureBytes, fault.text);
  if (!bytes) {
    // errno is still the one ReadFile left, so no other call may come between. Causes other than a
    // missing file keep ReadFile's text and are logged as warnings.
    if (errno == ENOENT) fault = {"no file " + entry.filename + " yet", true};
    return nullptr;
  }
  // Exceptions end here, so one undecodable picture costs only its own entry and the remaining
  // ones still load.
  try {
    const engine::DecodedImage image =
        engine::DecodedImage::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    auto texture = promo::ResizedTexture(
        image, promo::ScaledSize(static_cast<float>(image.width), static_cast<float>(image.height), xScale, yScale));
    if (!texture) fault.text = "no memory to scale " + entry.filename;
    return texture;
  } catch (const std::exception& e) {
    fault.text = entry.filename + ": " + e.what();
    return nullptr;
  }
}

}  // namespace

void GameToviManager::addGameTovi(GameTovi gametovi) {
  // A replacement goes to the end of the list and brings its own counters; the old entry's texture
  // goes with it.
  std::erase_if(gameToviS, [&](const GameTovi& entry) { return entry.package == gametovi.package; });
  gameToviS.push_back(std::move(gametovi));
}

void GameToviManager::loadTextures(float xScale, float yScale) {
  for (GameTovi& entry : gameToviS) {
    PictureFault fault;
    // Assigned even when null, so an entry whose file can no longer be read loses its earlier
    // picture.
    entry.texture = LoadPicture(entry, xScale, yScale, fault);
    if (!fault.text.empty() && fault.text != entry.pictureError) {
      engine::Log::Write(fault.expected ? engine::LogLevel::Info : engine::LogLevel::Warning,
                         "AdsTovi: no picture for " + entry.package + ": " + fault.text);
    }
    // A success stores an empty text, so the same fault is logged again if it returns later.
    entry.pictureError = std::move(fault.text);
  }
}
