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
// For Platform::setReplaceQuestions: asks over the window whether a picked file may be replaced.
bool askToReplace(QQmlEngine &engine, QQuickWindow &window, const QString &file, Platform::ReplaceAnswer answer);

} // namespace SystemFileDialogs
