#include "page_bridge_gtk.h"

#include <memory>
#include <string>

namespace zorvane {

namespace {

constexpr const char* kMessageHandlerName = "zorvane";

// A page's call answered once its command has its answer, which may be after the call's handler has returned:
// WebKit keeps the page's promise waiting until the reply is given or its last reference goes.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() { webkit_script_message_reply_unref(reply_); }

    void send(const Result<nlohmann::json>& result) const {
        if (!result) {
            webkit_script_message_reply_return_error_message(reply_, result.error().message.c_str());
            return;
        }
        const std::string answer = result->dump();
        g_autoptr(JSCValue) value = jsc_value_new_from_json(context_.get(), answer.c_str());
        webkit_script_message_reply_return_value(reply_, value);
    }

private:
    WebKitScriptMessageReply* reply_;
    GObjectPtr<JSCContext> context_;
};

// Read through JavaScript, which keeps it; converting a string to UTF-8 first would copy the whole of it.
double stringLength(JSCValue* text) {
    g_autoptr(JSCValue) length = jsc_value_object_get_property(text, "length");
    return jsc_value_to_double(length);
}

std::string messageSignal() { return std::string("script-message-with-reply-received::") + kMessageHandlerName; }

}  // namespace

PageBridge::PageBridge(WebKitUserContentManager* contentManager, WebKitWebView* const& view, Shell& shell)
    : view_(view), shell_(shell), received_(contentManager, messageSignal().c_str(), &PageBridge::onScriptMessage, this) {
    webkit_user_content_manager_register_script_message_handler_with_reply(contentManager, kMessageHandlerName, nullptr);
}

gboolean PageBridge::onScriptMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                     gpointer self) {
    auto* bridge = static_cast<PageBridge*>(self);
    PageCall call;
    call.callerUri = bridge->view_ ? webkit_web_view_get_uri(bridge->view_) : nullptr;
    if (jsc_value_is_string(message)) {
        call.textLength = stringLength(message);
        call.text = [message] {
            g_autofree char* text = jsc_value_to_string(message);
            return std::string(text ? text : "");
        };
    }
    bridge->shell_.pageCalled(call, [pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message))](
                                        Result<nlohmann::json> result) { pending->send(result); });
    return TRUE;
}

}  // namespace zorvane
