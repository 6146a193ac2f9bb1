import QtQuick
import QtQuick.Dialogs
import Tavrin.Localization

// An open or save dialog. It does not ask before a taken name is replaced: the save asks, of the file it writes.
FileDialog {
    property bool saving: false

    objectName: "systemFileDialog"
    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
    // Qt's drawn dialog would name its accept button "Open" in both modes, and in English.
    acceptLabel: I18n.t(saving ? "fileDialog.save" : "fileDialog.open")
    rejectLabel: I18n.t("fileDialog.cancel")
}
