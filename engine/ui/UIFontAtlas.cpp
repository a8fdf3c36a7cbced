#include "engine/ui/UIFontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/AlphaTexture.h"

namespace engine {
namespace {

// Refreshes (about a frame each) a size may go unused before a bake leaves it out.
constexpr uint64_t kKeepUnused = 600;

// Latin with its supplement, typographic punctuation, the euro, arrows, the minus sign, stars,
// check marks and the replacement character shown for anything else.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122,
                                    0x2190, 0x2195, 0x2212, 0x2212, 0x2605, 0x2606, 0x2713, 0x2717, 0xFFFD, 0xFFFD,
                                    0};

// fc-match's answer for a pattern, or empty.
std::string AskFontconfig(const char* pattern) {
  const std::string command = std::string("fc-match --format=%{file} '") + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string path;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) path.append(buffer, n);
  pclose(pipe);
  return path;
}

std::string FindFontFile(FontStyle style) {
  const bool bold = style == FontStyle::Bold;
  const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::string debian = "/usr/share/fonts/truetype/dejavu/" + name;
  std::error_code error;
  if (std::filesystem::is_regular_file(debian, error)) return debian;
  // Elsewhere fontconfig knows; a face other than DejaVu Sans itself would set every text differently.
  const std::string found = AskFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
  if (found.ends_with("/" + name) && std::filesystem::is_regular_file(found, error)) return found;
  return {};
}

// The font file's bytes, read once a process; empty (and logged once) when it cannot be had.
const std::vector<char>& FontFile(FontStyle style) {
  static std::vector<char> files[2];
  static bool tried[2] = {false, false};
  const size_t i = style == FontStyle::Bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    const std::string path = FindFontFile(style);
    std::ifstream in(path, std::ios::binary);
    if (!path.empty() && in) files[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (files[i].empty()) {
      Log::Error(std::string("UI: DejaVu Sans") + (i ? " Bold" : "") +
                 " is not installed (fonts-dejavu-core); texts are drawn in ImGui's built-in face");
    }
  }
  return files[i];
}

}  // namespace

UIFontAtlas::UIFontAtlas(ImFontAtlas& atlas) : atlas_(atlas) {}

UIFontAtlas::~UIFontAtlas() = default;

const ImFont* UIFontAtlas::Baked(FontStyle style, int pixels) const {
  for (const Font& f : baked_) {
    if (f.style == style && f.pixels == pixels) return f.font;
  }
  return nullptr;
}

const ImFont* UIFontAtlas::Nearest(FontStyle style, int pixels) const {
  const Font* best = nullptr;
  for (const Font& f : baked_) {
    if (f.style == style && (!best || std::abs(f.pixels - pixels) < std::abs(best->pixels - pixels))) best = &f;
  }
  return best ? best->font : nullptr;
}

const ImFont* UIFontAtlas::Use(FontStyle style, int pixels) {
  for (Font& f : baked_) {
    if (f.style == style && f.pixels == pixels) {
      f.lastUsed = refreshes_;
      return f.font;
    }
  }
  const bool asked = std::any_of(wanted_.begin(), wanted_.end(),
                                 [&](const Font& f) { return f.style == style && f.pixels == pixels; });
  if (!asked) wanted_.push_back({style, pixels, nullptr, refreshes_});
  return nullptr;
}

void UIFontAtlas::Add(FontStyle style, int pixels) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;
  // One texel to a pixel at whole-pixel pen positions: no smearing by the filter.
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  std::snprintf(config.Name, sizeof config.Name, "DejaVu Sans%s %dpx", style == FontStyle::Bold ? " Bold" : "", pixels);
  const std::vector<char>& file = FontFile(style);
  ImFont* font = nullptr;
  if (file.empty()) {
    config.SizePixels = static_cast<float>(pixels);
    font = atlas_.AddFontDefault(&config);
  } else {
    // ImGui only reads the bytes it does not own.
    font = atlas_.AddFontFromMemoryTTF(const_cast<char*>(file.data()), static_cast<int>(file.size()),
                                       static_cast<float>(pixels), &config, kGlyphRanges);
  }
  baked_.push_back({style, pixels, font, refreshes_});
}

bool UIFontAtlas::Refresh() {
  ++refreshes_;
  if (wanted_.empty() || broken_) return false;
  std::vector<Font> keep;
  for (const Font& f : baked_) {
    if (f.lastUsed + kKeepUnused >= refreshes_) keep.push_back(f);
  }
  keep.insert(keep.end(), wanted_.begin(), wanted_.end());
  wanted_.clear();

  atlas_.Clear();
  atlas_.Flags |= ImFontAtlasFlags_NoMouseCursors;
  baked_.clear();
  for (const Font& f : keep) {
    Add(f.style, f.pixels);
    baked_.back().lastUsed = f.lastUsed;
  }
  ++bakes_;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  if (!atlas_.Build() || (atlas_.GetTexDataAsAlpha8(&pixels, &width, &height), !pixels)) {
    Log::Error("UI: the font atlas cannot be built; the UI is not drawn");
    broken_ = true;
    atlas_.Clear();
    baked_.clear();
    texture_.reset();
    return true;
  }
  if (!texture_) texture_ = std::make_unique<AlphaTexture>(width, height);
  texture_->SetPixels(width, height, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height)));
  atlas_.SetTexID(static_cast<Texture*>(texture_.get()));
  return true;
}

}  // namespace engine
