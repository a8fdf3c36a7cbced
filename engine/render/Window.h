#pragma once

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class GraphicsApi {
  OpenGL33,  // desktop core profile
  OpenGLES3  // what phones have; the renderer sticks to its subset either way
};

struct WindowOptions {
  std::string title = "Lu Highway";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  // Renders with no display through SDL's offscreen video driver (headless screenshots, tests).
  bool offscreen = false;
  bool vsync = true;
  GraphicsApi api = GraphicsApi::OpenGL33;
};

// The game's window and its OpenGL context, current on the main thread while the window lives.
// Sizes are drawable pixels, which the window also publishes as the Screen size. One at a time.
class Window {
 public:
  // Opens the window, or returns null and sets `error` (also logged) when there is no video
  // device, no window or no OpenGL context to be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feed it every platform event (InputDevices listener): resizes, focus, close requests; F11
  // toggles fullscreen.
  void HandleEvent(const SDL_Event& event);
  // Shows the frame. Offscreen, the driver goes on drawing it while the next is made, and this
  // waits for the frame before it. Focus edges last until then.
  void Present();

  // Resizes the window (an offscreen one renders at the new size from the next frame).
  void SetSize(int width, int height);
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }

  int width() const { return width_; }
  int height() const { return height_; }
  bool offscreen() const { return offscreen_; }
  bool isGles() const { return gles_; }
  bool vsync() const { return vsync_; }

  // The user asked to close the window (close button, Alt+F4, the system quitting). Stays set.
  bool closeRequested() const { return closeRequested_; }
  bool hasFocus() const { return hasFocus_; }
  // Focus changed in this frame.
  bool focusLost() const { return focusLost_; }
  bool focusGained() const { return focusGained_; }

  // For back ends that drive SDL and GL themselves (the UI's ImGui).
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  void RefreshSize();
  void PaceOffscreen();
  void WaitForFrame();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* frameDrawn_ = nullptr;  // an offscreen window's fence on the frame the driver is drawing
  int width_ = 0;
  int height_ = 0;
  bool fullscreen_ = false;
  bool offscreen_ = false;
  bool gles_ = false;
  bool vsync_ = false;
  bool closeRequested_ = false;
  bool hasFocus_ = true;
  bool focusLost_ = false;
  bool focusGained_ = false;
};

}  // namespace engine
