// The Linux side of the user's folders: GLib reads XDG_DATA_HOME as the rest of the desktop does.
#include "../platform.h"

#include <glib.h>

namespace zorvane {

std::filesystem::path userDataFolder() { return g_get_user_data_dir(); }

}  // namespace zorvane
