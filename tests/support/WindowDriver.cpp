#include "tests/support/WindowDriver.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/support/LuProcess.h"

namespace {

// The program's path through PATH, as a shell finds it.
std::string Program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw std::runtime_error(name + " is not installed (tools/setup.sh installs it)");
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// Where a channel's mask sits in a pixel value, and how wide it is.
struct Channel {
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t mask) {
    if (mask == 0) throw std::runtime_error("xwd: a colour channel with no bits");
    while (!(mask & 1u)) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
  }
  uint8_t Of(uint32_t pixel) const { return static_cast<uint8_t>(((pixel >> shift) & max) * 255u / max); }
};

// An XWD dump (X Window Dump, as xwd writes it) of a true- or direct-colour window: a header of
// big-endian 32-bit fields, the window's name, a colour map, then the rows top first.
engine::DecodedImage DecodeXwd(const std::string& bytes) {
  constexpr size_t kHeaderFields = 25;
  if (bytes.size() < kHeaderFields * 4) throw std::runtime_error("xwd: a dump shorter than its header");
  auto field = [&](size_t i) { return BigEndian32(bytes, i * 4); };
  const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
  const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const uint32_t colours = field(19);
  constexpr uint32_t kZPixmap = 2;
  if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
    throw std::runtime_error("xwd: a pixel format this reader does not know");
  }
  const Channel red(field(14)), green(field(15)), blue(field(16));
  const size_t pixels = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
  const size_t bytesPerPixel = bitsPerPixel / 8;
  if (bytesPerLine < width * bytesPerPixel || bytes.size() < pixels + static_cast<size_t>(bytesPerLine) * height) {
    throw std::runtime_error("xwd: a dump shorter than its pixels");
  }
  engine::DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (uint32_t row = 0; row < height; ++row) {
    const size_t line = pixels + static_cast<size_t>(row) * bytesPerLine;
    uint8_t* out = &image.rgba[static_cast<size_t>(height - 1 - row) * width * 4];  // bottom row first
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t value = 0;
      for (size_t b = 0; b < bytesPerPixel; ++b) {
        const uint32_t byte = static_cast<uint8_t>(bytes[line + x * bytesPerPixel + b]);
        value |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (bytesPerPixel - 1 - b));
      }
      out[x * 4 + 0] = red.Of(value);
      out[x * 4 + 1] = green.Of(value);
      out[x * 4 + 2] = blue.Of(value);
      out[x * 4 + 3] = 255;
    }
  }
  return image;
}

}  // namespace

WindowDriver::WindowDriver(std::string display, pid_t pid, double seconds) : display_(std::move(display)) {
  // xdotool waits for the window itself; `timeout` bounds the wait.
  const LuRun found = RunProgram(
      Program("timeout"),
      {std::to_string(seconds), Program("xdotool"), "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)},
      {.env = {"DISPLAY=" + display_}});
  std::stringstream ids(found.out);
  ids >> window_;
  if (found.exitCode != 0 || window_.empty()) {
    throw std::runtime_error("no window of process " + std::to_string(pid) + " showed on " + display_ + " within " +
                             std::to_string(seconds) + " s: " + found.err);
  }
  Program("xwd");  // checked now rather than at the first picture
  // Keys go where the focus is; given to the window, they reach it wherever the pointer is.
  Xdotool({"windowfocus", window_});
}

void WindowDriver::Xdotool(const std::vector<std::string>& args) const {
  const LuRun run = RunProgram(Program("xdotool"), args, {.env = {"DISPLAY=" + display_}});
  if (run.exitCode != 0) throw std::runtime_error("xdotool failed: " + run.err);
}

void WindowDriver::Click(int x, int y) const {
  Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
}

void WindowDriver::MovePointer(int x, int y) const {
  Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
}

void WindowDriver::PressKey(const std::string& key) const { Xdotool({"key", key}); }

engine::DecodedImage WindowDriver::Capture() const {
  const LuRun dump = RunProgram(Program("xwd"), {"-id", window_, "-silent"}, {.env = {"DISPLAY=" + display_}});
  if (dump.exitCode != 0) throw std::runtime_error("xwd failed: " + dump.err);
  return DecodeXwd(dump.out);
}
