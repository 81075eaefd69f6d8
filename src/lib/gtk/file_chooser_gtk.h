#pragma once

// The file chooser the window shows for the page's file input, in place of WebKit's own, which hands the page
// whatever was picked: the page's reading of a FIFO or a device never ends, so the shell decides what it may have.

#include "../shell.h"
#include "gobject_ptr.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>

namespace zorvane {

class FileChooser {
public:
    explicit FileChooser(Shell& shell);
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;
    ~FileChooser();

    // Answers the page's request once the person has answered the chooser shown over `parent`; a second request
    // while one is open, or one with no window to show over, is cancelled.
    void open(GtkWindow* parent, WebKitFileChooserRequest* request);

private:
    struct Choice;
    static void onFileChosen(GtkNativeDialog* chooser, int response, gpointer self);

    Shell& shell_;
    std::unique_ptr<Choice> choice_;  // while the page waits on the chooser
};

}  // namespace zorvane
