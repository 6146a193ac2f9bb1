import QtQuick
import QtQuick.Controls
import Tavrin.Ui
import Tavrin.Localization

// Why the application cannot start, in front of everything, until the user closes it.
Rectangle {
    id: failure

    property alias text: message.text
    // The settings file failed: the user may go on with fresh settings.
    property bool canStartAfresh: false

    signal closed
    signal startAfresh

    objectName: "startupFailure"
    color: Qt.rgba(0.09, 0.13, 0.2, 0.55)
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    // Nothing behind the message takes a touch.
    MouseArea {
        anchors.fill: parent
    }

    Panel {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        height: column.implicitHeight + 48
        radius: 16
        color: Theme.white

        Column {
            id: column

            x: 24
            y: 24
            width: parent.width - 48
            spacing: 20

            PlainText {
                id: message

                objectName: "startupFailureMessage"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 15
                color: Theme.dialogInk
            }

            Button {
                id: afreshButton

                // Tab reaches it and Enter presses it as Space does; a click gives no focus and no ring.
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: ButtonKeys.press(afreshButton)
                Keys.onEnterPressed: ButtonKeys.press(afreshButton)
                FocusRing {}

                objectName: "startupFreshSettings"
                visible: failure.canStartAfresh
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 260)
                height: Theme.buttonHeight
                onClicked: failure.startAfresh()

                contentItem: PlainText {
                    text: I18n.t("startup.freshSettings")
                    color: Theme.white
                    font.family: I18n.boldFont2
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    radius: 12
                    color: afreshButton.pressed ? Theme.primaryPressed : Theme.primary
                }
            }

            Button {
                id: closeButton

                // Tab reaches it and Enter presses it as Space does; a click gives no focus and no ring.
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: ButtonKeys.press(closeButton)
                Keys.onEnterPressed: ButtonKeys.press(closeButton)
                FocusRing {}

                objectName: "startupFailureClose"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 140
                height: Theme.buttonHeight
                onClicked: failure.closed()

                contentItem: PlainText {
                    text: I18n.t("startup.close")
                    color: failure.canStartAfresh ? Theme.primary : Theme.white
                    font.family: I18n.boldFont2
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: 12
                    color: failure.canStartAfresh ? "transparent" : closeButton.pressed ? Theme.primaryPressed : Theme.primary
                    border.width: failure.canStartAfresh ? 1 : 0
                    border.color: Theme.primary
                }
            }
        }
    }
}
