pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization
import Tavrin.Platform

// Books the stock that the result consumed, once; optionally returns the reusable remnants.
BottomSheet {
    id: sheet

    property InventoryBooking booking
    property var rows: []
    property string history

    signal booked
    signal failed(string key)

    function showBooking() {
        if (booking.inventoryRegistered || !booking.inventoryHeld || visible)
            return;
        rows = booking.consumedRows();
        history = booking.historyText();
        confirm.enabled = true;
        // The remnants go back unless the user says otherwise, at every opening.
        returnRemnants.checked = true;
        show();
    }

    objectName: "inventoryMovementSheet"
    // Held by its handle and title only; more than 60 px down closes it, however fast.
    dragStripHeight: 64
    dragFloor: 60
    flingCloses: false
    showDuration: 500
    hideDuration: 350
    backDuration: 300
    // A second close during the slide-out starts it again from where the sheet stands.
    closeRestarts: true
    title: I18n.t("duzova.inventory.title")
    // min(window - top inset - 18, 360 + 58 a row (+ the card and 10)): the list, 246 less than the sheet, holds the
    // description, the card and the rows; the return-remnants row stays under it, above the button.
    maximumHeight: parent ? Math.min(parent.height - Platform.safeAreaTop - 18,
                                      360 + 58 * rows.length + (history.length > 0 ? historyCard.height + 10 : 0))
                          : 0
    minimumHeight: maximumHeight
    handleY: 18
    margin: 18
    headerHeight: 64
    bodySpacing: 10
    footerGap: 0
    footerBottom: 32
    safeBottom: 0
    body.objectName: "inventoryMovementList"

    PlainText {
        width: parent.width
        text: I18n.t("duzova.inventory.description")
        wrapMode: Text.Wrap
        color: Theme.hint
    }

    Panel {
        id: historyCard

        objectName: "inventoryHistoryWarning"
        LayoutMirroring.enabled: I18n.isRTL
        LayoutMirroring.childrenInherit: true
        visible: sheet.history.length > 0
        width: parent.width
        height: visible ? Math.max(48, historyText.implicitHeight + 24) : 0
        radius: 12
        color: "#FFF4C3"

        PlainText {
            id: historyText

            objectName: "inventoryHistoryText"
            anchors.left: parent.left
            anchors.leftMargin: 40
            y: 12
            width: parent.width - 52
            text: sheet.history
            color: "#332E21"
            wrapMode: Text.Wrap
        }

        // The exclamation badge at the leading edge.
        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: 10
            y: 12
            width: 22
            height: 22
            radius: 11
            color: "#F59E0B"

            PlainText {
                anchors.centerIn: parent
                text: "!"
                font.family: I18n.boldFont2
                font.pixelSize: 14
                color: Theme.white
            }
        }
    }

    Repeater {
        model: sheet.rows

        Panel {
            required property var modelData

            objectName: "inventoryConsumedRow"
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true
            width: parent.width
            height: 48
            radius: 12
            color: Theme.white

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: 12
                width: parent.width * 0.4
                anchors.verticalCenter: parent.verticalCenter
                text: parent.modelData.name
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: parent.width * 0.4 + 18
                y: 10
                width: 1
                height: 28
                color: "#E5E7EB"
            }

            PlainText {
                anchors.left: parent.left
                anchors.leftMargin: parent.width * 0.4 + 26
                anchors.verticalCenter: parent.verticalCenter
                text: parent.modelData.size
                color: Theme.muted
            }

            PlainText {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: parent.modelData.quantity
                font.family: I18n.boldFont2
            }
        }
    }

    footer: Column {
        width: parent.width
        topPadding: 22
        spacing: 22

        SettingSwitch {
            id: returnRemnants

            objectName: "returnRemnantsSwitch"
            label: I18n.t("duzova.inventory.returnRemnants")
        }

        SheetButton {
            id: confirm

            objectName: "inventoryConfirmButton"
            width: parent.width
            text: I18n.t("duzova.inventory.confirm")
            onClicked: {
                enabled = false;
                const failure = sheet.booking.book(returnRemnants.checked);
                if (failure.length === 0) {
                    sheet.dismiss();
                    sheet.booked();
                } else {
                    enabled = true;
                    sheet.failed(failure);
                }
            }
        }
    }
}
