pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// Backs the database up, lists the backups and asks before one is restored. It only shows views and says what the
// user chose; the shell carries it out and keeps the sheet busy meanwhile.
BottomSheet {
    id: sheet

    property bool busy: false
    // "main", "list" or "confirm".
    property string view: "main"
    property var entries: []
    property string folder
    property var chosen: null
    readonly property real scale_: Math.max(0.85, Math.min(1.15, width / 480))

    signal saveRequested
    signal browseRequested
    signal restoreRequested(string file)

    function showMain() {
        view = "main";
        body.contentY = 0;
    }

    function showBackups(files, path) {
        entries = files;
        folder = path;
        view = "list";
        body.contentY = 0;
    }

    function confirm(entry) {
        chosen = entry;
        view = "confirm";
        body.contentY = 0;
    }

    objectName: "databaseBackupSheet"
    title: I18n.t(view === "list" ? "backup.selectTitle" : view === "confirm" ? "backup.restore" : "backup.title")
    bodySpacing: 0
    showDuration: 500
    hideDuration: 350
    backDuration: 300
    dragFloor: 60 * scale_
    dragStripHeight: 61 * scale_
    // Every figure grows and shrinks with the width; its handle is longer than the other sheets'.
    margin: 18 * scale_
    handleY: 18 * scale_
    handleWidth: 116 * scale_
    handleHeight: 2 * scale_
    titleY: 28 * scale_
    titleHeight: 30 * scale_
    titleSize: 16 * scale_
    headerHeight: 62 * scale_
    bodyBottom: 30 * scale_
    flingCloses: false
    locked: busy
    onClosed: destroy()

    // Main: what a backup is, the warning and the two actions.
    Column {
        objectName: "databaseBackupContent"
        visible: sheet.view === "main"
        width: parent.width

        PlainText {
            objectName: "databaseBackupDescription"
            width: parent.width
            text: I18n.t("backup.description")
            font.pixelSize: 14 * sheet.scale_
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: 22 * sheet.scale_ }
        BackupWarning { width: parent.width; scale_: sheet.scale_ }
        Item { width: 1; height: 24 * sheet.scale_ }
        Row {
            width: parent.width
            spacing: 12 * sheet.scale_
            layoutDirection: I18n.isRTL ? Qt.RightToLeft : Qt.LeftToRight

            BackupButton {
                objectName: "databaseBackupSave"
                width: (parent.width - 12 * sheet.scale_) / 2
                scale_: sheet.scale_
                text: I18n.t("backup.save")
                iconName: "backup"
                enabled: !sheet.busy
                onClicked: sheet.saveRequested()
            }
            BackupButton {
                objectName: "databaseBackupBrowse"
                width: (parent.width - 12 * sheet.scale_) / 2
                scale_: sheet.scale_
                text: I18n.t("backup.restore")
                iconName: "restore"
                iconAtEnd: true
                primary: false
                enabled: !sheet.busy
                onClicked: sheet.browseRequested()
            }
        }
    }

    // List: the folder, then each backup, newest first.
    Column {
        visible: sheet.view === "list"
        width: parent.width

        PlainText {
            objectName: "databaseBackupFolder"
            width: parent.width
            text: I18n.path(sheet.folder)
            font.family: I18n.messageFont(text)
            font.pixelSize: 11 * sheet.scale_
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignLeft
            LayoutMirroring.enabled: false
        }
        Item { width: 1; height: 14 * sheet.scale_ }
        Column {
            width: parent.width
            spacing: 8 * sheet.scale_

            Repeater {
                model: sheet.view === "list" ? sheet.entries : []

                BackupButton {
                    required property var modelData

                    objectName: "databaseBackupFile"
                    width: parent.width
                    scale_: sheet.scale_
                    text: I18n.path(modelData.path)
                    labelSize: 12
                    primary: false
                    enabled: !sheet.busy
                    onClicked: sheet.confirm(modelData)
                }
            }
            BackupButton {
                objectName: "databaseBackupBack"
                width: parent.width
                scale_: sheet.scale_
                text: I18n.t("backup.back")
                enabled: !sheet.busy
                onClicked: sheet.showMain()
            }
        }
    }

    // Confirmation of the chosen backup.
    Column {
        visible: sheet.view === "confirm"
        width: parent.width

        PlainText {
            objectName: "databaseBackupConfirmation"
            width: parent.width
            text: sheet.chosen ? I18n.format("backup.confirm", {
                                                 "file": I18n.path(sheet.chosen.path)
                                             }) : ""
            font.family: I18n.messageFont(text)
            font.pixelSize: 14 * sheet.scale_
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: 18 * sheet.scale_ }
        BackupWarning { width: parent.width; scale_: sheet.scale_ }
        Item { width: 1; height: 20 * sheet.scale_ }
        BackupButton {
            objectName: "databaseBackupConfirm"
            width: parent.width
            scale_: sheet.scale_
            text: I18n.t("backup.confirmRestore")
            iconName: "restore"
            enabled: !sheet.busy
            onClicked: sheet.restoreRequested(sheet.chosen.file)
        }
        Item { width: 1; height: 8 * sheet.scale_ }
        BackupButton {
            objectName: "databaseBackupCancel"
            width: parent.width
            scale_: sheet.scale_
            text: I18n.t("backup.cancel")
            primary: false
            enabled: !sheet.busy
            onClicked: sheet.showBackups(sheet.entries, sheet.folder)
        }
    }
}
