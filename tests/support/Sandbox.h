#pragma once

#include <QTemporaryDir>

// Cuts the process off from the user's folders, keyring and display. Must exist before the application object.
class Sandbox
{
public:
    Sandbox();

private:
    QTemporaryDir m_home;
};
