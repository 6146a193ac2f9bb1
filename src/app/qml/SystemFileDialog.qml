import QtQuick
import QtQuick.Dialogs
import Tavrin.Localization
import Tavrin.Ui

// An open or save dialog. It does not ask before a taken name is replaced: the save asks, of the file it writes.
FileDialog {
    id: dialog

    property bool saving: false

    // Over Qt's drawn dialog the back key cancels it, before the sheet or the screen beneath has a say.
    function backKey() {
        dialog.reject();
    }

    objectName: "systemFileDialog"
    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
    // Qt's drawn dialog would name its accept button "Open" in both modes, and in English.
    acceptLabel: I18n.t(saving ? "fileDialog.save" : "fileDialog.open")
    rejectLabel: I18n.t("fileDialog.cancel")
    onVisibleChanged: visible ? TopLayer.raise(dialog) : TopLayer.remove(dialog)
    Component.onDestruction: TopLayer.remove(dialog)
}
