#pragma once

// The web view's downloads: the shell decides where each lands and tells the page of a failure.

#include "../shell.h"
#include "gobject_ptr.h"

#include <webkit/webkit.h>

namespace zorvane {

// Watches the session's downloads while it lives; `shell` outlives the session's last event.
class DownloadWatch {
public:
    DownloadWatch(WebKitNetworkSession* session, Shell& shell);

private:
    static void onDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer shell);
    static gboolean onDecideDestination(WebKitDownload* download, const char* suggestedName, gpointer shell);
    static void onDownloadFailed(WebKitDownload* download, GError* error, gpointer shell);

    SignalConnection started_;
};

}  // namespace zorvane
