#include "page_scheme_gtk.h"
#include "../page_assets.h"

#include <gio/gio.h>

namespace zorvane {

namespace {

void onPageRequest(WebKitURISchemeRequest* request, gpointer data) {
    const auto& config = *static_cast<const HostConfig*>(data);
    const auto page = answerPageRequest(config, webkit_uri_scheme_request_get_uri(request));
    if (!page) {
        g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, page.error().message.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        return;
    }
    const gsize length = page->body.size();
    g_autoptr(GBytes) bytes = g_bytes_new(page->body.data(), length);
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
    g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
    webkit_uri_scheme_response_set_content_type(response, page->contentType.c_str());
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

void servePageScheme(WebKitWebContext* context, const HostConfig& config) {
    webkit_web_context_register_uri_scheme(context, config.pageScheme.c_str(), &onPageRequest,
                                           const_cast<HostConfig*>(&config), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, config.pageScheme.c_str());
}

}  // namespace zorvane
