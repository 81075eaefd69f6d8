#pragma once

namespace zorvane {

// WebKit paints through GL; on a software GL driver that is the CPU imitating a GPU, slower and larger
// than WebKit's own CPU painting of the same pixels. So when the display's GL is a software driver, the
// web processes are told to paint on the CPU; a user's own setting of the switch is left as it is.
// Call after GTK has opened the display and before the first web view starts its processes.
void paintOnCpuWhenGlIsSoftware();

}  // namespace zorvane
