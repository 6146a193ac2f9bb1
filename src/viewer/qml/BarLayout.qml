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
            x: 9
            y: 4
            width: parent.width - 18

            Repeater {
                model: [bar.info.length || "", bar.info.cuts || "", bar.info.count || ""]

                Text {
                    required property string modelData
                    required property int index

                    width: parent.width
                    height: bar.rowHeight
                    text: modelData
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
    }
}
