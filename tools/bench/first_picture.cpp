// Tells when a program first shows a picture, without changing the program: loaded with LD_PRELOAD, it stands in
// front of SDL_RenderPresent, and when the first call has returned it writes the time (nanoseconds of the system
// clock) to the file that AIRPORT_FIRST_PICTURE names. The benchmark's script loads it into the game and into
// airport-floor alike, and subtracts the moment it started them.

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static std::atomic<bool> shown{false};
    real(renderer);
    if (shown.exchange(true)) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("AIRPORT_FIRST_PICTURE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
}
