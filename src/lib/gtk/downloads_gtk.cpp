/*
 * Puts the shell in charge of where the session's downloads go. Each new download gets two
 * handlers: one asks the shell for a path, the other turns a failure into a DownloadFailure for
 * it. A download the shell gives no path is cancelled.
 */
#include "downloads_gtk.h"

namespace zorvane {

namespace {

std::string requestUri(WebKitDownload* download) {
    return webkit_uri_request_get_uri(webkit_download_get_request(download));
}

}  // namespace

DownloadWatch::DownloadWatch(WebKitNetworkSession* session, Shell& shell)
    : started_(session, "download-started", &DownloadWatch::onDownloadStarted, &shell) {}

// The handlers live and die with the download; the shell they tell outlives the event loop.
void DownloadWatch::onDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer shell) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(&DownloadWatch::onDecideDestination), shell);
    g_signal_connect(download, "failed", G_CALLBACK(&DownloadWatch::onDownloadFailed), shell);
}

gboolean DownloadWatch::onDecideDestination(WebKitDownload* download, const char* suggestedName, gpointer shell) {
    const auto path = static_cast<Shell*>(shell)->downloadDestination(requestUri(download), suggestedName);
    if (!path) {
        // WebKit reports this cancel through the failed signal too, so onDownloadFailed still
        // runs, with wasCancelled set.
        webkit_download_cancel(download);
        return TRUE;
    }
    // The reserved empty file is ours, so the finished download may replace it.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path->c_str());
    // TRUE stops the signal here, so WebKit's default handler does not pick a destination.
    return TRUE;
}

void DownloadWatch::onDownloadFailed(WebKitDownload* download, GError* error, gpointer shell) {
    DownloadFailure failure;
    failure.uri = requestUri(download);
    // Null when the download failed before a destination was set, which leaves the field as
    // constructed.
    if (const char* destination = webkit_download_get_destination(download)) failure.destination = destination;
    failure.wasCancelled = g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
    if (error != nullptr) failure.reason = error->message;
    static_cast<Shell*>(shell)->downloadFailed(failure);
}

}  // namespace zorvane
