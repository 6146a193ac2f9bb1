pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tavrin.Localization
import Tavrin.Ui

// The two toggles between sheets and profiles; exactly one is selected.
Rectangle {
    id: selector

    // 1 sheets, 2 profiles.
    property int mode: 1
    property string sheetsName: "sheetsTab"
    property string profilesName: "profilesTab"
    // The catalogue shows the profile picture in its own colours also while its toggle is not selected.
    property bool mutesProfilePicture: true

    signal picked(int mode)

    objectName: "modeSelector"
    implicitHeight: 46
    radius: 14
    color: "#E9EDF3"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: [{ mode: 1, key: "pages.mode.sheets" }, { mode: 2, key: "pages.mode.branches" }]

            T.AbstractButton {
                id: toggle

                required property var modelData
                readonly property bool selected: selector.mode === modelData.mode

                objectName: modelData.mode === 1 ? selector.sheetsName : selector.profilesName
                width: (selector.width - 8) / 2
                height: selector.height - 8
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: ButtonKeys.press(toggle)
                Keys.onEnterPressed: ButtonKeys.press(toggle)
                FocusRing {}
                onClicked: {
                    if (!selected)
                        selector.picked(modelData.mode);
                }

                background: Rectangle {
                    radius: 11
                    color: toggle.selected ? Theme.white : "transparent"
                }

                contentItem: Row {
                    spacing: 6
                    leftPadding: Math.max(0, (toggle.width - implicitWidth) / 2)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        sourceSize.width: 40
                        sourceSize.height: 40
                        readonly property bool ownColours: toggle.modelData.mode === 2 && !selector.mutesProfilePicture

                        opacity: toggle.selected || ownColours ? 1 : 0.55
                        source: toggle.modelData.mode === 1 ? "qrc:/pictures/inventory-sheet.svg"
                                                            : "qrc:/pictures/inventory-profile.svg"
                    }

                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.t(toggle.modelData.key)
                        font.family: I18n.boldFont2
                        font.pixelSize: 13
                        color: toggle.selected ? "#2865F5" : Theme.muted
                    }
                }
            }
        }
    }
}
