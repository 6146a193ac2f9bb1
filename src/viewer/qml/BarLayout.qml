pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// One bar: a strip that scrolls sideways, position 0 at its right end in every locale, beside its info card.
Item {
    id: bar

    property ResultViewer viewer
    property int page: 0
    property real zoom: 1
    readonly property var info: viewer.revision >= 0 ? viewer.barInfo(page) : ({})
    readonly property real innerWidth: width - 28
    // As wide as its widest row and as high as its tallest text needs.
    readonly property real cardWidth: Math.max(116, Math.ceil(lengthMetrics.width) + 24,
                                               Math.ceil(cutsMetrics.width) + 24, Math.ceil(countMetrics.width) + 24)
    readonly property bool stacked: cardWidth > 0.46 * innerWidth
    readonly property real stripView: stacked ? innerWidth : innerWidth - cardWidth - 7
    readonly property real rowHeight: Math.max(25, Math.ceil(Math.max(lengthMetrics.height, cutsMetrics.height,
                                                                       countMetrics.height)) + 4)

    objectName: "barLayout"
    height: (stacked ? 78 : 0) + 3 * rowHeight + 8 + 6 + 8

    TextMetrics {
        id: lengthMetrics

        font.family: I18n.boldFont2
        font.pixelSize: 13
        text: bar.info.length || ""
    }

    TextMetrics {
        id: cutsMetrics

        font.family: I18n.boldFont2
        font.pixelSize: 11
        text: bar.info.cuts || ""
    }

    TextMetrics {
        id: countMetrics

        font.family: I18n.boldFont2
        font.pixelSize: 11
        text: bar.info.count || ""
    }

    Flickable {
        id: strip

        objectName: "barStrip"
        x: 14 + (I18n.isRTL || bar.stacked ? 0 : bar.cardWidth + 7)
        y: 4
        width: bar.stripView
        height: 78
        contentWidth: canvas.drawingWidth
        contentHeight: 78
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        LayoutMirroring.enabled: false

        LayoutCanvas {
            id: canvas

            objectName: "barCanvas"
            // Only the part in view is painted, so a strip of any width costs one view's texture.
            x: strip.contentX
            width: strip.width
            height: 78
            originX: strip.contentX
            drawing: bar.viewer.revision >= 0 ? bar.viewer.barDrawing(bar.page, strip.width) : null
            zoom: bar.zoom
            regularFamily: I18n.boldFont2
            boldFamily: I18n.boldFont2
        }
    }

    Panel {
        objectName: "barInfoCard"
        x: bar.stacked ? 14 : (I18n.isRTL ? 14 + bar.stripView + 7 : 14)
        y: (bar.stacked ? 78 : 0) + 4
        width: bar.stacked ? bar.innerWidth : bar.cardWidth
        height: 3 * bar.rowHeight + 8
        radius: 10
        color: Theme.white

        Column {
            id: infoRows

            x: 9
            y: 4
            width: parent.width - 18

            Repeater {
                model: [bar.info.length || "", bar.info.cuts || "", bar.info.count || ""]

                Text {
                    required property string modelData
                    required property int index

                    // A row that the repeater lets go has no parent while its bindings still run.
                    width: infoRows.width
                    height: bar.rowHeight
                    // Right to left, the length row is set in parts below.
                    text: index === 0 && I18n.isRTL ? "" : modelData
                    textFormat: Text.PlainText
                    font.family: I18n.boldFont2
                    font.pixelSize: index === 0 ? 13 : 11
                    color: index === 0 ? "#172033" : "#64748B"
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
        }

        // From the right: the title, a colon, then 3 further left the value with its unit, a size smaller, at its
        // left; the value gives way when the card is too narrow for both.
        Item {
            id: lengthRow

            readonly property real titleWidth: Math.min(0.47 * width, titleMetrics.advanceWidth + 3)
            readonly property real colonWidth: Math.max(5, colonMetrics.advanceWidth)
            readonly property real unitWidth: unitMetrics.advanceWidth + 1
            readonly property real colonX: width - 9 - titleWidth - colonWidth
            readonly property real room: Math.max(24, colonX - 3 - 9)
            readonly property real valueWidth: Math.max(1, Math.min(valueMetrics.advanceWidth + 2, room - unitWidth))

            objectName: "barLengthRow"
            visible: I18n.isRTL
            y: 4
            width: parent.width
            height: bar.rowHeight
            LayoutMirroring.enabled: false

            TextMetrics {
                id: titleMetrics

                font: lengthTitle.font
                text: lengthTitle.text
            }

            TextMetrics {
                id: colonMetrics

                font: lengthTitle.font
                text: ":"
            }

            TextMetrics {
                id: valueMetrics

                font: lengthTitle.font
                text: lengthValue.text
            }

            TextMetrics {
                id: unitMetrics

                font: lengthUnit.font
                text: lengthUnit.text
            }

            Text {
                id: lengthTitle

                x: lengthRow.width - 9 - width
                width: lengthRow.titleWidth
                height: lengthRow.height
                text: bar.info.lengthTitle || ""
                textFormat: Text.PlainText
                font.family: I18n.boldFont2
                font.pixelSize: 13
                color: "#172033"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }

            Text {
                x: lengthRow.colonX
                width: lengthRow.colonWidth
                height: lengthRow.height
                text: ":"
                font: lengthTitle.font
                color: "#172033"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
            }

            Text {
                id: lengthValue

                objectName: "barLengthValue"
                x: lengthRow.colonX - 3 - width
                width: lengthRow.valueWidth
                height: lengthRow.height
                text: bar.info.lengthValue || ""
                textFormat: Text.PlainText
                font: lengthTitle.font
                color: "#172033"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }

            Text {
                id: lengthUnit

                objectName: "barLengthUnit"
                x: lengthValue.x - width
                width: lengthRow.unitWidth
                height: lengthRow.height
                text: "cm"
                font.family: I18n.boldFont2
                font.pixelSize: 12
                color: "#172033"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
