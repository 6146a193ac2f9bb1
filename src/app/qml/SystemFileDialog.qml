import QtQuick
import QtQuick.Dialogs

// An open or save dialog. A taken name is never replaced, so the dialog need not ask about it.
FileDialog {
    property bool saving: false

    objectName: "systemFileDialog"
    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
}
