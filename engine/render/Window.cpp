#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

bool Fail(std::string& error, std::string text) {
  error = "Render: " + std::move(text);
  Log::Error(error);
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to SDL_VIDEODRIVER or SDL's own choice
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Fail(error, std::string("no video device available: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  const bool gles = options.api == GraphicsApi::OpenGLES3;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // On screen the scene is drawn straight into the window, which needs a depth buffer for it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    Fail(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;  // the destructor releases the video subsystem
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Fail(error, std::string("cannot create an ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                    " context: " + SDL_GetError());
    return nullptr;
  }
  std::string missing;
  if (!gl::Load(missing)) {
    Fail(error, "the OpenGL driver lacks " + missing);
    return nullptr;
  }
  gl::BeginContext();
  w->gles_ = gles;
  w->fullscreen_ = options.fullscreen;
  w->offscreen_ = options.offscreen || std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  w->RefreshSize();
  Log::Info(std::string("Render: ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)) + ", " + std::to_string(w->width_) +
            "x" + std::to_string(w->height_) + (w->offscreen_ ? " offscreen" : ""));
  return w;
}

Window::~Window() {
  if (context_) {
    WaitForFrame();
    gl::EndContext();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  Screen::SetSize(width_, height_);
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  RefreshSize();
}

void Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != SDL_GetWindowID(window_)) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!hasFocus_) focusGained_ = true;
          hasFocus_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (hasFocus_) focusLost_ = true;
          hasFocus_ = false;
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  if (offscreen_) PaceOffscreen();
  focusLost_ = false;
  focusGained_ = false;
}

// No display paces an offscreen window, and unpaced the driver queues frames ahead and stalls for
// all of them at once. It is paced as a phone's swap chain paces a screen: the driver draws this
// frame while the game makes the next, and that one waits until this one is drawn.
void Window::PaceOffscreen() {
  GLsync drawn = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  gl::Flush();  // the driver starts on the frame now, not when the next one is done
  WaitForFrame();
  frameDrawn_ = drawn;
}

void Window::WaitForFrame() {
  if (!frameDrawn_) return;
  auto* fence = static_cast<GLsync>(frameDrawn_);
  constexpr GLuint64 kForever = ~GLuint64{0};  // nanoseconds
  gl::ClientWaitSync(fence, 0, kForever);
  gl::DeleteSync(fence);
  frameDrawn_ = nullptr;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Render: cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
  RefreshSize();
}

}  // namespace engine
