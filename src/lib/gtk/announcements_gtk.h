#pragma once

// Sentences for the screen reader, said from a widget through the toolkit's accessibility.

#include "../commands.h"
#include "../result.h"

#include <gtk/gtk.h>

namespace zorvane {

// Has the screen reader say the announcement from `widget`, or says why the toolkit cannot.
Result<void> announceFrom(GtkWidget* widget, const Announcement& announcement);

}  // namespace zorvane
