#pragma once

#include <string_view>

namespace zorvane {

// Whether a GL_RENDERER string names a driver that draws on the CPU (Mesa's llvmpipe, softpipe, swrast).
// Hardware drivers may mention LLVM, their shader compiler, so only the software drivers' own names count.
bool isSoftwareGlRenderer(std::string_view renderer);

}  // namespace zorvane
