// The window's SDL2 is opened with dlopen the first time one of its calls is made, instead of being a
// link-time dependency: a headless run then never loads it, nor the forty-odd display, audio and
// session libraries it pulls in, which cost a headless process more than its own start-up.
//
// Each SDL call the window code makes is defined here and forwarded to the library's own entry point
// (the declarations come from SDL's header, so the compiler checks every signature). A program that
// links SDL2 itself (the window tests push events) gets the same library: dlopen returns the copy
// already loaded.
#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

// The loaded library, or null with the reason kept for SDL_GetError.
void* Library(std::string** why = nullptr) {
    static std::string error;
    static void* handle = [] {
        void* h = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_GLOBAL);
        if (!h) {
            const char* e = dlerror();
            error = std::string("SDL2 could not be loaded: ") + (e ? e : "libSDL2-2.0.so.0 not found");
        }
        return h;
    }();
    if (why) *why = &error;
    return handle;
}

template <typename F>
F Resolve(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

// Looks the entry point up once; calls it with the arguments, or returns `fallback` when SDL2 is missing.
#define GAME_SDL_CALL(name, fallback, ...)                    \
    static const auto fn = Resolve<decltype(&::name)>(#name); \
    if (!fn) return fallback;                                 \
    return fn(__VA_ARGS__)
#define GAME_SDL_VOID(name, ...)                              \
    static const auto fn = Resolve<decltype(&::name)>(#name); \
    if (fn) fn(__VA_ARGS__)

extern "C" {

const char* SDL_GetError(void) {
    static const auto fn = Resolve<decltype(&::SDL_GetError)>("SDL_GetError");
    if (fn) return fn();
    std::string* why = nullptr;
    Library(&why);
    return why->c_str();
}

int SDL_Init(Uint32 flags) {
    GAME_SDL_CALL(SDL_Init, -1, flags);
}
int SDL_InitSubSystem(Uint32 flags) {
    GAME_SDL_CALL(SDL_InitSubSystem, -1, flags);
}
void SDL_Quit(void) {
    GAME_SDL_VOID(SDL_Quit);
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    GAME_SDL_CALL(SDL_SetHint, SDL_FALSE, name, value);
}
int SDL_PollEvent(SDL_Event* event) {
    GAME_SDL_CALL(SDL_PollEvent, 0, event);
}
void SDL_StartTextInput(void) {
    GAME_SDL_VOID(SDL_StartTextInput);
}
void SDL_StopTextInput(void) {
    GAME_SDL_VOID(SDL_StopTextInput);
}
void SDL_EnableScreenSaver(void) {
    GAME_SDL_VOID(SDL_EnableScreenSaver);
}
void SDL_DisableScreenSaver(void) {
    GAME_SDL_VOID(SDL_DisableScreenSaver);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    GAME_SDL_CALL(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) {
    GAME_SDL_VOID(SDL_DestroyWindow, window);
}
SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    GAME_SDL_CALL(SDL_GetWindowFromID, nullptr, id);
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    GAME_SDL_VOID(SDL_GetWindowSize, window, w, h);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    GAME_SDL_VOID(SDL_SetWindowSize, window, w, h);
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    GAME_SDL_CALL(SDL_SetWindowFullscreen, -1, window, flags);
}
int SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    GAME_SDL_CALL(SDL_GetDesktopDisplayMode, -1, displayIndex, mode);
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    GAME_SDL_CALL(SDL_GL_SetAttribute, -1, attr, value);
}
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    GAME_SDL_CALL(SDL_GL_CreateContext, nullptr, window);
}
void SDL_GL_DeleteContext(SDL_GLContext context) {
    GAME_SDL_VOID(SDL_GL_DeleteContext, context);
}
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    GAME_SDL_CALL(SDL_GL_MakeCurrent, -1, window, context);
}
SDL_Window* SDL_GL_GetCurrentWindow(void) {
    GAME_SDL_CALL(SDL_GL_GetCurrentWindow, nullptr);
}
void* SDL_GL_GetProcAddress(const char* proc) {
    GAME_SDL_CALL(SDL_GL_GetProcAddress, nullptr, proc);
}
int SDL_GL_SetSwapInterval(int interval) {
    GAME_SDL_CALL(SDL_GL_SetSwapInterval, -1, interval);
}
void SDL_GL_SwapWindow(SDL_Window* window) {
    GAME_SDL_VOID(SDL_GL_SwapWindow, window);
}
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    GAME_SDL_VOID(SDL_GL_GetDrawableSize, window, w, h);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    GAME_SDL_CALL(SDL_OpenAudioDevice, 0, device, iscapture, desired, obtained, allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    GAME_SDL_VOID(SDL_PauseAudioDevice, dev, pause_on);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    GAME_SDL_VOID(SDL_CloseAudioDevice, dev);
}

int SDL_NumJoysticks(void) {
    GAME_SDL_CALL(SDL_NumJoysticks, 0);
}
SDL_bool SDL_IsGameController(int joystick_index) {
    GAME_SDL_CALL(SDL_IsGameController, SDL_FALSE, joystick_index);
}
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    GAME_SDL_CALL(SDL_GameControllerOpen, nullptr, joystick_index);
}
void SDL_GameControllerClose(SDL_GameController* pad) {
    GAME_SDL_VOID(SDL_GameControllerClose, pad);
}
const char* SDL_GameControllerName(SDL_GameController* pad) {
    GAME_SDL_CALL(SDL_GameControllerName, nullptr, pad);
}
SDL_bool SDL_GameControllerGetAttached(SDL_GameController* pad) {
    GAME_SDL_CALL(SDL_GameControllerGetAttached, SDL_FALSE, pad);
}
Uint8 SDL_GameControllerGetButton(SDL_GameController* pad, SDL_GameControllerButton button) {
    GAME_SDL_CALL(SDL_GameControllerGetButton, 0, pad, button);
}
Sint16 SDL_GameControllerGetAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    GAME_SDL_CALL(SDL_GameControllerGetAxis, 0, pad, axis);
}
int SDL_GameControllerRumble(SDL_GameController* pad, Uint16 low, Uint16 high, Uint32 duration_ms) {
    GAME_SDL_CALL(SDL_GameControllerRumble, -1, pad, low, high, duration_ms);
}
int SDL_NumSensors(void) {
    GAME_SDL_CALL(SDL_NumSensors, 0);
}
SDL_SensorType SDL_SensorGetDeviceType(int device_index) {
    GAME_SDL_CALL(SDL_SensorGetDeviceType, SDL_SENSOR_INVALID, device_index);
}

}  // extern "C"
