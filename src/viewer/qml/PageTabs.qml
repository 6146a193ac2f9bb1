pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Viewer
import Tavrin.Localization

// One tab per sheet layout, or per material of a bar result; the first tab stands at the start edge.
Item {
    id: strip

    property ResultViewer viewer

    objectName: "pageTabs"
    height: viewer.tabs.length > 0 ? 86 : 0
    visible: viewer.tabs.length > 0

    Icon {
        id: listIcon

        anchors.left: parent.left
        anchors.leftMargin: 14
        y: 19
        width: 44
        height: 44
        name: "sheets"
        color: "#145DFF"
    }

    ListView {
        id: list

        objectName: "pageTabList"
        anchors.left: listIcon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 8
        height: 68
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: strip.viewer.tabs
        currentIndex: strip.viewer.selectedIndex
        // The selected tab stands in the middle at once, or as near as the ends allow; the strip never glides.
        highlightRangeMode: ListView.NoHighlightRange
        onCurrentIndexChanged: centre()
        onCountChanged: centre()
        onWidthChanged: centre()
        Component.onCompleted: centre()

        function centre() {
            if (count > 0 && currentIndex >= 0)
                positionViewAtIndex(currentIndex, ListView.Center);
        }

        boundsBehavior: Flickable.DragAndOvershootBounds

        delegate: PageTab {
            required property var modelData
            required property int index

            tab: modelData
            selected: index === strip.viewer.selectedIndex
            onClicked: strip.viewer.selectedIndex = index
        }
    }
}
