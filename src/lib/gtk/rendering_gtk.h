#pragma once

// The GTK side of the renderer's choice: the display's GL driver named by a context of GTK's own, once the
// window shows, so that the next start knows whether it draws in software.

namespace zorvane {

// When the choice made as the program loaded wants a verdict, names the display's GL driver and keeps the
// verdict; a failure is only said on standard error, since the next start asks again.
void keepGlVerdictWhenWanted();

}  // namespace zorvane
