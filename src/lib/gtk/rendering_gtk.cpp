#include "rendering_gtk.h"
#include "../rendering.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <string>

namespace zorvane {

namespace {

// GTK prepares the display's GL for its own drawing anyway; a context of it names the driver.
std::string displayGlRenderer() {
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

void paintOnCpuWhenGlIsSoftware() {
    if (g_getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING") != nullptr) return;
    if (isSoftwareGlRenderer(displayGlRenderer())) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

}  // namespace zorvane
