// The Linux side of the renderer's choice: the switches were set as the program loaded (posix/renderer_at_load),
// and GTK names the display's GL driver for the next start.
#include "rendering_gtk.h"
#include "../platform.h"
#include "../posix/renderer_at_load.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include <iostream>
#include <string>

namespace zorvane {

namespace {

// GTK has prepared the display's GL for its own drawing by the time the window shows; a context of it names
// the driver. Empty when it has none.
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

Result<void> rendererChoiceAtLoad() {
    if (rendererChosenAtLoad().threadsRan) {
        return Error{"the renderer was left to WebKit and GTK: a thread ran already as the program loaded"};
    }
    return {};
}

void keepGlVerdictWhenWanted() {
    if (!rendererChosenAtLoad().choice.verdictWanted) return;
    const std::string renderer = displayGlRenderer();
    if (renderer.empty()) return;
    const auto kept = keepVerdict(isSoftwareGlRenderer(renderer) ? GlVerdict::software : GlVerdict::hardware);
    if (!kept) std::cerr << "zorvane: the display's GL verdict was not kept: " << kept.error().message << std::endl;
}

}  // namespace zorvane
