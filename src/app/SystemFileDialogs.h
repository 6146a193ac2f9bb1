#pragma once

#include "platform/Platform.h"

class QQmlEngine;
class QQuickWindow;

// Shows the platform's open and save dialogs over the window: the system's own where it has one, Qt's drawn dialog
// elsewhere.
namespace SystemFileDialogs {

// For Platform::setFileDialogs; the engine and the window outlive the dialogs.
bool show(QQmlEngine &engine, QQuickWindow &window, const Platform::FileDialog &dialog,
          Platform::FileDialogAnswer answer);

} // namespace SystemFileDialogs
