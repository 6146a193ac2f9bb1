import QtQuick
import Tavrin.Ui
import Tavrin.Platform

// The panel screen with its header that stands for a screen not built yet.
Rectangle {
    id: screen

    signal dispatched(string name)

    // The back key of a screen: closes its own sheets first, then sends its back event. This one has neither.
    function back() {
    }

    objectName: "emptyScreen"
    color: Theme.page

    ScreenHeader {
        anchors.left: parent.left
        anchors.right: parent.right
        topInset: Platform.safeAreaTop
        backVisible: false
        onMenuClicked: screen.dispatched("showMenu")
    }
}
