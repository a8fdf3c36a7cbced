#include "engine/ui/UIAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFiles.h"
#include "engine/render/AlphaTexture.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
namespace {

// Refreshes (about a frame each) a size may go unused before a bake leaves it out.
constexpr uint64_t kKeepUnused = 600;

// Shown for a character the face lacks.
constexpr ImWchar kReplacement = 0xFFFD;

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
const std::string& FontFile(FontStyle style) {
  // A font file of DejaVu Sans is under a megabyte.
  constexpr size_t kMaxFontBytes = size_t{32} << 20;
  static std::string files[2];
  static bool tried[2] = {false, false};
  const size_t i = style == FontStyle::Bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    const std::string path = FindFontFile(style);
    std::string ignored;
    if (!path.empty()) files[i] = ReadFile(path, kMaxFontBytes, ignored).value_or("");
    if (files[i].empty()) {
      Log::Error(std::string("UI: DejaVu Sans") + (i ? " Bold" : "") +
                 " is not installed (fonts-dejavu-core); texts are drawn in ImGui's built-in face");
    }
  }
  return files[i];
}

}  // namespace

UIAtlas::UIAtlas(ImFontAtlas& atlas) : atlas_(atlas) {}

UIAtlas::~UIAtlas() = default;

const ImFont* UIAtlas::Baked(FontStyle style, int pixels) const {
  for (const Font& f : fonts_) {
    if (f.style == style && f.pixels == pixels) return f.font;
  }
  return nullptr;
}

const ImFont* UIAtlas::Nearest(FontStyle style, int pixels) const {
  const Font* best = nullptr;
  for (const Font& f : fonts_) {
    if (f.style == style && (!best || std::abs(f.pixels - pixels) < std::abs(best->pixels - pixels))) best = &f;
  }
  return best ? best->font : nullptr;
}

const ImFont* UIAtlas::Use(FontStyle style, int pixels) {
  for (Font& f : fonts_) {
    if (f.style == style && f.pixels == pixels) {
      f.lastUsed = refreshes_;
      return f.font;
    }
  }
  const bool asked = std::any_of(wantedFonts_.begin(), wantedFonts_.end(),
                                 [&](const Font& f) { return f.style == style && f.pixels == pixels; });
  if (!asked) wantedFonts_.push_back({style, pixels, nullptr, refreshes_});
  return nullptr;
}

const UIAtlas::Corner* UIAtlas::UseCorner(int radius) {
  for (CornerEntry& c : corners_) {
    if (c.radius == radius) {
      c.lastUsed = refreshes_;
      return &c.uv;
    }
  }
  if (std::find(wantedCorners_.begin(), wantedCorners_.end(), radius) == wantedCorners_.end())
    wantedCorners_.push_back(radius);
  return nullptr;
}

bool UIAtlas::UseCharacters(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
  bool baked = true;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    // ImGui's characters stop at U+FFFF; beyond, the replacement stands in.
    if (c < 0x80 || c > 0xFFFF) continue;
    const auto at = std::lower_bound(characters_.begin(), characters_.end(), static_cast<uint16_t>(c));
    if (at != characters_.end() && *at == c) continue;
    characters_.insert(at, static_cast<uint16_t>(c));
    charactersWanted_ = true;
    baked = false;
  }
  return baked;
}

void UIAtlas::AddFont(FontStyle style, int pixels, uint64_t lastUsed) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;
  // One texel to a pixel at whole-pixel pen positions: no smearing by the filter.
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  std::snprintf(config.Name, sizeof config.Name, "DejaVu Sans%s %dpx", style == FontStyle::Bold ? " Bold" : "", pixels);
  const std::string& file = FontFile(style);
  ImFont* font = nullptr;
  if (file.empty()) {
    config.SizePixels = static_cast<float>(pixels);
    font = atlas_.AddFontDefault(&config);
  } else {
    // ImGui only reads the bytes it does not own.
    font = atlas_.AddFontFromMemoryTTF(const_cast<char*>(file.data()), static_cast<int>(file.size()),
                                       static_cast<float>(pixels), &config, glyphRanges_.data());
  }
  fonts_.push_back({style, pixels, font, lastUsed});
}

// A quarter disc with its centre at the image's lower right texel corner, one texel more each
// way all covered, so a corner drawn a little larger than baked never blends in the atlas's gap.
void UIAtlas::PaintCorners(unsigned char* pixels, int width, int height) {
  for (CornerEntry& c : corners_) {
    const ImFontAtlasCustomRect& rect = *atlas_.GetCustomRectByIndex(c.rect);
    const auto r = static_cast<float>(c.radius);
    for (int y = 0; y <= c.radius; ++y) {
      for (int x = 0; x <= c.radius; ++x) {
        // From the texel's centre to the disc, or straight to the side beside it.
        const float distance = std::hypot(std::max(0.0f, r - static_cast<float>(x) - 0.5f),
                                          std::max(0.0f, r - static_cast<float>(y) - 0.5f));
        const float coverage = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
        pixels[static_cast<size_t>(rect.Y + y) * static_cast<size_t>(width) + rect.X + static_cast<size_t>(x)] =
            static_cast<unsigned char>(std::lround(coverage * 255.0f));
      }
    }
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    c.uv = {rect.X / w, rect.Y / h, (rect.X + r) / w, (rect.Y + r) / h};
  }
}

bool UIAtlas::Refresh() {
  ++refreshes_;
  if ((wantedFonts_.empty() && wantedCorners_.empty() && !charactersWanted_) || broken_) return false;
  const auto recent = [this](uint64_t lastUsed) { return lastUsed + kKeepUnused >= refreshes_; };
  std::vector<Font> fonts;
  for (const Font& f : fonts_) {
    if (recent(f.lastUsed)) fonts.push_back(f);
  }
  fonts.insert(fonts.end(), wantedFonts_.begin(), wantedFonts_.end());
  if (fonts.empty()) return false;  // ImGui bakes nothing without a font
  std::vector<CornerEntry> corners;
  for (const CornerEntry& c : corners_) {
    if (recent(c.lastUsed)) corners.push_back(c);
  }
  for (const int radius : wantedCorners_) corners.push_back({radius, -1, {}, refreshes_});
  wantedFonts_.clear();
  wantedCorners_.clear();
  charactersWanted_ = false;
  // Pairs of first and last characters, ending in a zero; the fonts read them until the next bake.
  glyphRanges_ = {0x0020, 0x007E};
  for (const uint16_t c : characters_) glyphRanges_.insert(glyphRanges_.end(), {c, c});
  glyphRanges_.insert(glyphRanges_.end(), {kReplacement, kReplacement, 0});

  atlas_.Clear();
  // As many rows as the glyphs need, not a power of two (GLES 3 takes any size); no mouse cursors.
  atlas_.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;
  fonts_.clear();
  for (const Font& f : fonts) AddFont(f.style, f.pixels, f.lastUsed);
  corners_ = std::move(corners);
  for (CornerEntry& c : corners_) c.rect = atlas_.AddCustomRectRegular(c.radius + 1, c.radius + 1);
  ++bakes_;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  if (!atlas_.Build() || (atlas_.GetTexDataAsAlpha8(&pixels, &width, &height), !pixels)) {
    Log::Error("UI: the atlas of texts and shapes cannot be built; the UI is not drawn");
    broken_ = true;
    atlas_.Clear();
    fonts_.clear();
    corners_.clear();
    texture_.reset();
    return true;
  }
  PaintCorners(pixels, width, height);
  if (!texture_) texture_ = std::make_unique<AlphaTexture>(width, height);
  texture_->SetPixels(width, height,
                      std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height)));
  atlas_.SetTexID(UIRenderer::TextureId(*texture_));
  return true;
}

}  // namespace engine
