#pragma once

#include <QString>
#include <functional>

// Qt's event loop does not survive an exception. Every entry into C++ from QML, a timer, a signal or a network reply
// that can write (the encrypted store, the database, a marker file) runs its work through this: a Failure is logged
// under the bracketed tag, refused() tells the user, and false comes back. Nothing else is caught.
bool guarded(const char *tag, const std::function<void()> &work, const std::function<void()> &refused = {});
// The same, with refused() given the text key that tells the user what refused the write (Failure::savingKey).
bool guarded(const char *tag, const std::function<void()> &work,
             const std::function<void(const QString &key)> &refused);

// The same for a read at such an entry (a damaged database, or one that a failed restore left closed): the Failure is
// logged under the tag and false comes back, so that the screen shows what it has instead of ending the program.
bool guardedRead(const char *tag, const std::function<void()> &read);
