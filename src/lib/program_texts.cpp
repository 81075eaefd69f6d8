#include "host_texts.h"

namespace zorvane {

// Written by the build from the catalogues.
extern const std::string_view kHostCatalogues;

HostTexts programTexts(const std::vector<std::string>& tags) { return HostTexts::chosen(kHostCatalogues, tags); }

}  // namespace zorvane
