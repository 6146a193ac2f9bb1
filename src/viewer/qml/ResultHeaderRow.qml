import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// The success line above the cards, and the display settings, PDF share and PDF save actions.
Item {
    id: row

    property ResultViewer viewer
    // Off while a save runs; the icon looks the same.
    property bool saveEnabled: true

    signal settingsClicked
    signal shareClicked
    signal saveClicked

    objectName: "resultHeaderRow"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    height: 70

    component Action: Item {
        id: action

        property alias iconName: icon.name

        signal clicked

        // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
        activeFocusOnTab: true
        Keys.onReturnPressed: action.clicked()
        Keys.onEnterPressed: action.clicked()
        Keys.onSpacePressed: action.clicked()
        width: 24
        height: 24
        y: 20

        Icon {
            id: icon

            anchors.fill: parent
            color: Theme.hint
        }

        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            onClicked: action.clicked()
        }

        FocusRing {
            shown: action.activeFocus
            anchors.margins: -4 - gap
            radius: width / 2
        }
    }

    Icon {
        id: mark

        anchors.left: parent.left
        anchors.leftMargin: 14
        y: 25
        width: 22
        height: 22
        name: "check"
        color: "#159447"
    }

    PlainText {
        id: title

        anchors.left: mark.right
        anchors.leftMargin: 8
        y: 14
        // The box of 250 or half the row, wider where the text needs it, up to the 128 that the icons keep; a text
        // too wide even then is set smaller rather than cut.
        width: Math.max(Math.min(250, row.width / 2), Math.min(titleAt14.advanceWidth + 1, row.width - 44 - 128))
        text: I18n.t("duzova.inlineSuccess")
        font.family: I18n.boldFont2
        font.pixelSize: 14
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        color: "#159447"
        elide: Text.ElideRight

        TextMetrics {
            id: titleAt14

            font: title.font
            text: title.text
        }
    }

    PlainText {
        id: subtitle

        // The box less 4, and less what the icons keep of it, against which the size steps down from 12 to 9 at
        // the least; a text too wide even at 9 takes a second line rather than being cut.
        readonly property real room: width - leftPadding - rightPadding

        objectName: "resultSubtitle"
        anchors.left: title.left
        y: 38
        // Right to left the box starts under the title, 44 in, and is W − 142 wide; left to right W − 171, which
        // ends it 128 from the far edge.
        width: row.width - (I18n.isRTL ? 142 : 171)
        // A text too wide at its size ends in an ellipsis before the 128 that the icons keep, never under them.
        leftPadding: I18n.isRTL ? Math.max(4, 128 - x) : 0
        rightPadding: I18n.isRTL ? 0 : 4
        text: I18n.t("duzova.inlineSubtitle")
        // Measured as a line is laid out, which may end a pixel past the advance.
        font.pixelSize: at12.advanceWidth < room - 1 ? 12 : at11.advanceWidth < room - 1 ? 11
                                                                                      : at10.advanceWidth < room - 1 ? 10 : 9
        wrapMode: Text.Wrap
        maximumLineCount: 2
        lineHeight: 0.9
        elide: Text.ElideRight
        color: "#7B879B"

        TextMetrics {
            id: at12

            font.family: I18n.regularFont2
            font.pixelSize: 12
            text: subtitle.text
        }

        TextMetrics {
            id: at11

            font.family: I18n.regularFont2
            font.pixelSize: 11
            text: subtitle.text
        }

        TextMetrics {
            id: at10

            font.family: I18n.regularFont2
            font.pixelSize: 10
            text: subtitle.text
        }
    }

    // Right to left the icons' left edges stand 12, 54 and 96 from the left; left to right, 35, 77 and 119 from the
    // right.
    Action {
        objectName: "displaySettingsButton"
        anchors.right: parent.right
        anchors.rightMargin: I18n.isRTL ? 12 : 11
        iconName: "settings"
        onClicked: row.settingsClicked()
    }

    Action {
        objectName: "pdfShareButton"
        anchors.right: parent.right
        anchors.rightMargin: I18n.isRTL ? 54 : 53
        iconName: "share"
        onClicked: row.shareClicked()
    }

    Action {
        objectName: "pdfSaveButton"
        anchors.right: parent.right
        anchors.rightMargin: I18n.isRTL ? 96 : 95
        iconName: "file"
        enabled: row.saveEnabled
        onClicked: row.saveClicked()
    }
}
