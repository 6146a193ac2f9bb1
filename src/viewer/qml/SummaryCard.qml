pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A collapsible card: the statistics rows, or the invoice table. Collapsed at every visit.
Panel {
    id: card

    property string title
    property string subtitle
    property string iconName
    property var rows: []
    property var invoice: null
    property bool collapsed: true
    property bool animated: true

    function toggle() {
        animated = true;
        collapsed = !collapsed;
    }

    // Without the animation, as the guided tour needs it.
    function collapseNow() {
        animated = false;
        collapsed = true;
        animated = true;
    }

    radius: 16
    color: Theme.white
    borderWidth: 1
    borderColor: "#E5E7EB"
    height: head.height + (collapsed ? 0 : body.height + 12)
    clip: true

    Behavior on height {
        enabled: card.animated

        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    Item {
        id: head

        objectName: "summaryCardHeader"
        width: parent.width
        height: 64

        Icon {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            name: card.iconName
            color: Theme.primary
        }

        Column {
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter

            PlainText {
                width: parent.width
                text: card.title || (card.invoice ? card.invoice.title || "" : "")
                font.family: I18n.boldFont2
                font.pixelSize: 14
                elide: Text.ElideRight
            }

            PlainText {
                width: parent.width
                text: card.subtitle || (card.invoice ? card.invoice.subtitle || "" : "")
                font.pixelSize: 11
                color: Theme.muted
                elide: Text.ElideRight
            }
        }

        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            name: card.collapsed ? "down" : "up"
            color: Theme.hint
        }

        TapHandler {
            onTapped: card.toggle()
        }
    }

    Column {
        id: body

        x: 14
        y: head.height
        width: card.width - 28
        spacing: 6

        Repeater {
            model: card.rows

            Item {
                required property var modelData

                width: body.width
                height: 28

                Icon {
                    id: rowIcon

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    name: parent.modelData.icon || ""
                    color: Theme.primary
                }

                PlainText {
                    anchors.left: rowIcon.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.label
                    font.pixelSize: 13
                    color: Theme.hint
                }

                PlainText {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.value
                    font.family: I18n.boldFont2
                    font.pixelSize: 13
                }
            }
        }

        InvoiceTable {
            width: body.width
            visible: !!(card.invoice && card.invoice.rows)
            invoice: card.invoice
        }
    }
}
