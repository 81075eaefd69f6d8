/*
 * Shows one native file chooser at a time for the page's file input and answers the request with a
 * single path or a cancel. open keeps the request, dialog and response handler together in
 * choice_, whose presence marks a chooser as open. onFileChosen takes that Choice out, has the
 * shell check the picked file, and passes the path on only if the check succeeds; otherwise it
 * cancels and reports the refusal to the shell.
 */
#include "file_chooser_gtk.h"

#include <optional>

namespace zorvane {

namespace {

constexpr const char* kOpenFileTitle = wording("Open File");
constexpr const char* kOpenLabel = wording("_Open");
constexpr const char* kCancelLabel = wording("_Cancel");

// GtkFileChooserNative is the chooser GTK 4.8 has; 4.10 deprecates it for GtkFileDialog but keeps it working.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
GtkNativeDialog* newFileChooser(GtkWindow* parent, WebKitFileChooserRequest* request, const HostTexts& texts) {
    GtkFileChooserNative* chooser =
        gtk_file_chooser_native_new(texts.text(kOpenFileTitle).c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                    texts.text(kOpenLabel).c_str(), texts.text(kCancelLabel).c_str());
    // Null when the page's input names no accepted types; no filter is added then.
    if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), FALSE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    return GTK_NATIVE_DIALOG(chooser);
}

GFile* chosenFile(GtkNativeDialog* chooser) { return gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser)); }
G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace

// The page's request for a file, kept until the person answers the chooser shown for it.
struct FileChooser::Choice {
    GObjectPtr<WebKitFileChooserRequest> request;
    GObjectPtr<GtkNativeDialog> chooser;
    // Declared last, so it is destroyed first and disconnects while the chooser still exists.
    std::optional<SignalConnection> response;
};

FileChooser::FileChooser(Shell& shell) : shell_(shell) {}

// Defined here because Choice is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
FileChooser::~FileChooser() = default;

void FileChooser::open(GtkWindow* parent, WebKitFileChooserRequest* request) {
    if (choice_ || parent == nullptr) {
        webkit_file_chooser_request_cancel(request);
        return;
    }
    auto choice = std::make_unique<Choice>();
    // The request is answered after this call returns, so it needs a reference of its own.
    choice->request.reset(WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request)));
    choice->chooser.reset(newFileChooser(parent, request, shell_.texts()));
    choice->response.emplace(choice->chooser.get(), "response", &FileChooser::onFileChosen, this);
    gtk_native_dialog_show(choice->chooser.get());
    choice_ = std::move(choice);
}

void FileChooser::onFileChosen(GtkNativeDialog* chooser, int response, gpointer self) {
    auto* files = static_cast<FileChooser*>(self);
    // Moving it out frees the slot for a new request and keeps request and dialog alive until this
    // returns.
    const std::unique_ptr<Choice> choice = std::move(files->choice_);
    WebKitFileChooserRequest* request = choice->request.get();
    g_autoptr(GFile) file = response == GTK_RESPONSE_ACCEPT ? chosenFile(chooser) : nullptr;
    if (file == nullptr) {
        webkit_file_chooser_request_cancel(request);
        return;
    }
    g_autofree char* name = g_file_get_basename(file);
    g_autofree char* path = g_file_get_path(file);
    ChosenFile chosen;
    chosen.name = name ? name : "";
    if (path != nullptr) chosen.path = path;
    const auto checked = files->shell_.checkChosen(chosen);
    if (checked) {
        // WebKit reads the paths up to a closing null.
        const char* const paths[] = {path, nullptr};
        webkit_file_chooser_request_select_files(request, paths);
        return;
    }
    webkit_file_chooser_request_cancel(request);
    files->shell_.openRefused(chosen.name, checked.error());
}

}  // namespace zorvane
