#pragma once

#include "support/TestDevice.h"

#include <QStringList>

// While it lives, the encrypted store and the shared database refuse every write, as on a full disk, and go on
// reading what they hold. The database file can grow no more (its page count is capped) and every change of a row
// is refused as well, since a full disk has no room for the journal either.
class RefusedWrites
{
public:
    explicit RefusedWrites(TestDevice &device);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

    // Every row of the program's tables, to tell that nothing changed.
    static QStringList committed();

private:
    TestDevice &m_device;
    QStringList m_triggers;
};
