// Preloaded into a program by bench_startup and bench_peers (LD_PRELOAD):
// notes when it reaches a few SDL calls, so its start-up and its presents
// can be timed from outside, with no timing code in the program. Each mark
// goes to the file descriptor named by BB_PROBE_FD as "<name> <nanoseconds>\n",
// in CLOCK_MONOTONIC time.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void mark(const char* name) {
  static const int fd = [] {
    const char* text = std::getenv("BB_PROBE_FD");
    return text ? std::atoi(text) : -1;
  }();
  if (fd < 0) return;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", name, nowNs());
  if (n > 0 && write(fd, line, static_cast<size_t>(n)) < 0) return;
}

template <typename F>
F next(const char* symbol) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

extern "C" {

__attribute__((constructor)) static void probeLoaded() { mark("loaded"); }

int SDL_InitSubSystem(Uint32 flags) {
  static auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
  const bool video = (flags & SDL_INIT_VIDEO) != 0;
  if (video) mark("video_init_begin");
  const int result = real(flags);
  if (video) mark("video_init_end");
  return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto real = next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  mark("window_begin");
  SDL_Window* window = real(title, x, y, w, h, flags);
  mark("window_end");
  return window;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static auto real = next<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
  SDL_Renderer* renderer = real(window, index, flags);
  mark("renderer_end");
  return renderer;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  mark("present_begin");
  real(renderer);
  mark("present_end");
}

// The present of SDL 1.2 programs drawing with GL (bench_peers measures one).
void SDL_GL_SwapBuffers() {
  static auto real = next<void (*)()>("SDL_GL_SwapBuffers");
  mark("present_begin");
  if (real) real();
  mark("present_end");
}

}  // extern "C"
