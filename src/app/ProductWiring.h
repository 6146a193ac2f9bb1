#pragma once

#include "Startup.h"

// The start-up of the real program: the shell's hooks joined to the sign-in lifecycle, the restore recovery and the
// service's address. Tests that want the same make their options here too.
namespace ProductWiring {

StartupOptions options();

} // namespace ProductWiring
