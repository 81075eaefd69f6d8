#pragma once

// The page's way to the host: messages it posts to window.webkit.messageHandlers.zorvane, each answered through
// the promise it returns. The shell decides whether and how a message is answered.

#include "../shell.h"
#include "gobject_ptr.h"

#include <webkit/webkit.h>

namespace zorvane {

class PageBridge {
public:
    // Takes the messages the pages of `contentManager` post, on behalf of the page `view` shows as each comes.
    PageBridge(WebKitUserContentManager* contentManager, WebKitWebView* const& view, Shell& shell);

private:
    static gboolean onScriptMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                    gpointer self);

    WebKitWebView* const& view_;  // null once the window has gone
    Shell& shell_;
    SignalConnection received_;
};

}  // namespace zorvane
