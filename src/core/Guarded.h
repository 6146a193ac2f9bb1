#pragma once

#include <functional>

// Qt's event loop does not survive an exception. Every entry into C++ from QML, a timer, a signal or a network reply
// that can write (the encrypted store, the database, a marker file) runs its work through this: a Failure is logged
// under the bracketed tag, refused() tells the user, and false comes back. Nothing else is caught.
bool guarded(const char *tag, const std::function<void()> &work, const std::function<void()> &refused = {});
