// Ends the program that loads it the moment its first frame has been shown,
// so that timing the whole process times its start-up to the first
// presented frame (tools/README.md). Loaded into the windowed game with
// LD_PRELOAD; the game itself knows nothing of it. Both ways the display
// shows a frame are caught: the window's own picture and a renderer's
// present.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;
struct SDL_Renderer;

namespace {

template <class F>
F next_definition(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) _exit(3);  // not an SDL program: nothing to time
  return reinterpret_cast<F>(f);
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  next_definition<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window);
  _exit(0);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  next_definition<void (*)(SDL_Renderer*)>("SDL_RenderPresent")(renderer);
  _exit(0);
}
