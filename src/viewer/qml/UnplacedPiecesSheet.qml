pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization
import Tavrin.Platform

// The pieces the plan could not place, narrowed by a search and by material chips.
BottomSheet {
    id: sheet

    property ResultViewer viewer
    property string query
    property int selectedProduct: 0
    readonly property var rows: viewer && viewer.revision >= 0 ? viewer.unplacedRows(query, selectedProduct) : []
    readonly property var tints: ["#FFF7ED", "#EFF6FF", "#F0FDF4", "#FDF2F8"]

    // Opens only when something was left out; every opening starts with all pieces and no search.
    function showUnplaced() {
        if (!viewer || viewer.unplacedChips.length < 2)
            return;
        selectedProduct = 0;
        search.text = "";
        query = "";
        show();
    }

    objectName: "unplacedPiecesSheet"
    maximumHeight: parent ? Math.min(parent.height - 8, 615 + Platform.safeAreaBottom) : 0
    // A fixed top of 314 (the title, the explanation, the search and the chips over the list, the button 70 above
    // the bottom) and a list 70 high for each row less the last gap, at least 70; only the list scrolls.
    minimumHeight: headerHeight + 70 + 70
    handleWidth: 96
    handleY: 18
    margin: 18
    headerHeight: 244
    bodySpacing: 10
    footerGap: 0
    footerBottom: 22
    safeBottom: 0
    refitDuration: 0
    dragStripHeight: 42
    dragFloor: 75
    hideDuration: 420
    linearFling: true
    // A second close during the slide-out starts it again from where the sheet stands.
    closeRestarts: true

    top: [
        // The count reads first, in both directions.
        Row {
            id: heading

            objectName: "unplacedHeading"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34
            LayoutMirroring.enabled: I18n.isRTL
            spacing: 5

            PlainText {
                text: sheet.viewer ? sheet.viewer.fmtFa(sheet.viewer.unplacedTotal) : ""
                font.family: I18n.boldFont2
                font.pixelSize: 16
                color: "#7C2D12"
            }

            PlainText {
                text: I18n.t("duzova.unplacedSheet.title")
                font.family: I18n.boldFont2
                font.pixelSize: 16
                color: "#7C2D12"
            }
        },

        PlainText {
            objectName: "unplacedDescription"
            y: heading.y + heading.height + 8
            width: parent.width
            height: searchBox.y - 8 - y
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: I18n.t("duzova.unplacedSheet.description")
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.hint
        },

        Rectangle {
            id: searchBox

            objectName: "unplacedSearchBox"
            y: chipBar.y - 10 - height
            width: parent.width
            height: 48
            radius: 12
            color: Theme.white
            border.color: "#E2E8F0"
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            Icon {
                id: searchIcon

                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                name: "search"
                color: "#94A3B8"
            }

            TextInputField {
                id: search

                objectName: "unplacedSearch"
                anchors.left: searchIcon.right
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                height: 44
                // Mirrored to the right in right-to-left layouts.
                horizontalAlignment: TextInput.AlignLeft
                placeholderText: I18n.t("duzova.unplacedSheet.search")
                placeholderTextColor: "#94A3B8"
                font.family: I18n.regularFont2
                baseColor: "transparent"
                focusColor: "transparent"
                onTextChanged: sheet.query = text
            }
        },

        // The filter icon first, then the chips, from the reading start.
        Item {
            id: chipBar

            objectName: "unplacedChipBar"
            y: sheet.headerHeight - 10 - height
            width: parent.width
            height: 38
            LayoutMirroring.enabled: I18n.isRTL
            LayoutMirroring.childrenInherit: true

            Icon {
                id: filterIcon

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                name: "sheets"
                color: "#52647E"
            }

            ListView {
                id: chips

                objectName: "unplacedChips"
                anchors.left: filterIcon.right
                anchors.leftMargin: 7
                anchors.right: parent.right
                height: 38
                orientation: ListView.Horizontal
                // The inherited mirroring already lays the chips out from the right.
                layoutDirection: Qt.LeftToRight
                spacing: 7
                clip: true
                boundsBehavior: Flickable.DragAndOvershootBounds
                model: sheet.viewer ? sheet.viewer.unplacedChips : []

                delegate: Rectangle {
                    id: chip

                    required property var modelData
                    readonly property bool selected: sheet.selectedProduct === modelData.id

                    objectName: "unplacedChip"
                    width: Math.max(82, label.implicitWidth + 30)
                    height: 38
                    radius: 19
                    color: selected ? "#52647E" : Theme.white
                    border.color: selected ? "#52647E" : "#E2E8F0"

                    PlainText {
                        id: label

                        anchors.centerIn: parent
                        text: chip.modelData.name
                        font.family: I18n.boldFont2
                        font.pixelSize: 11
                        color: chip.selected ? Theme.white : "#59677E"
                    }

                    // Tab reaches it and Enter or Space acts as a tap; a tap gives no focus, so only the keyboard shows the ring.
                    activeFocusOnTab: true
                    Keys.onReturnPressed: sheet.selectedProduct = chip.modelData.id
                    Keys.onEnterPressed: sheet.selectedProduct = chip.modelData.id
                    Keys.onSpacePressed: sheet.selectedProduct = chip.modelData.id

                    FocusRing {
                        shown: chip.activeFocus
                    }

                    TapHandler {
                        onTapped: sheet.selectedProduct = chip.modelData.id
                    }
                }
            }
        }
    ]

    PlainText {
        visible: sheet.rows.length === 0
        width: parent.width
        height: 70
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: I18n.t("duzova.unplacedSheet.noResults")
        color: Theme.muted
    }

    Repeater {
        model: sheet.rows

        // Four columns, left to right in both directions: count, size, code, material.
        Panel {
            id: unplacedRow

            required property var modelData
            required property int index
            readonly property var texts: [modelData.count, modelData.size, modelData.code, modelData.material]
            readonly property var widths: [0.18, 0.27, 0.27, 0.28]

            objectName: "unplacedRow"
            width: parent.width
            height: 60
            radius: 12
            color: sheet.tints[index % 4]

            Row {
                Repeater {
                    model: 4

                    Item {
                        id: column

                        required property int index

                        width: unplacedRow.width * unplacedRow.widths[index]
                        height: 60

                        PlainText {
                            anchors.fill: parent
                            anchors.margins: 4
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: unplacedRow.texts[column.index] ?? ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: column.index === 0 ? I18n.boldFont2 : I18n.regularFont2
                            font.pixelSize: 12
                            color: column.index === 0 ? "#5B3A00" : Theme.heading
                        }

                        Rectangle {
                            visible: column.index > 0
                            y: 12
                            width: 1
                            height: 36
                            color: "#E2E8F0"
                        }
                    }
                }
            }
        }
    }

    footer: SheetButton {
        objectName: "unplacedDone"
        width: parent.width
        text: I18n.t("duzova.unplacedSheet.done")
        onClicked: sheet.dismiss()
    }
}
