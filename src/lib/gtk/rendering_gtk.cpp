// The Linux side of the renderer's choice: GTK opens the display and names its GL driver.
#include "rendering_gtk.h"
#include "../posix/process.h"
#include "../rendering.h"
#include "../platform.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <chrono>

namespace zorvane {

namespace {

constexpr const char* kCpuPaintingSwitch = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
constexpr const char* kSwitchOn = "1";
// Ample for a display that answers on a loaded machine; one that does not would keep the window from opening anyway.
constexpr std::chrono::seconds kRendererProbeLimit{15};

// GTK prepares the display's GL for its own drawing anyway; a context of it names the driver. Empty when no
// display opens: nothing is chosen, and the start then fails for want of one.
std::string displayGlRenderer() {
    if (!gtk_init_check()) return {};
    g_autoptr(GError) error = nullptr;
    g_autoptr(GdkGLContext) context = gdk_display_create_gl_context(gdk_display_get_default(), &error);
    if (context == nullptr || !gdk_gl_context_realize(context, &error)) return {};
    gdk_gl_context_make_current(context);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    gdk_gl_context_clear_current();
    return name;
}

}  // namespace

Result<void> paintOnCpuWhenGlIsSoftware(const std::function<std::string()>& glRenderer, const RestartWith& restart) {
    if (g_getenv(kCpuPaintingSwitch) != nullptr) return {};
    const auto renderer = answerFromCopy(glRenderer, kRendererProbeLimit);
    if (!renderer) {
        return Error{"the renderer was left to WebKit: the display's GL driver went unnamed, " + renderer.error().message};
    }
    if (!isSoftwareGlRenderer(*renderer)) return {};
    if (const auto restarted = restart(kCpuPaintingSwitch, kSwitchOn); !restarted) {
        return Error{"the renderer was left to WebKit: the program could not start again to paint on the CPU, " +
                     restarted.error().message};
    }
    return {};
}

Result<void> chooseRenderer() { return paintOnCpuWhenGlIsSoftware(displayGlRenderer, restartWith); }

}  // namespace zorvane
