pragma ComponentBehavior: Bound

import QtQuick
import Tavrin.Inventory
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Ui

// The catalogue of standard sheets and profiles, edited in place.
Rectangle {
    id: screen

    readonly property bool profiles: listing.mode === 2
    property alias listing: listing

    signal dispatched(string name)

    // The information sheet closes first.
    function back() {
        if (infoSheet.visible) {
            infoSheet.dismiss();
            return;
        }
        // The next screen may read the catalogue before this one goes.
        listing.commitPending();
        dispatched(listing.backEvent());
    }

    objectName: "catalogueScreen"
    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    // Leaving by the drawer ends the edit under way as the focus leaving would.
    Component.onDestruction: listing.commitPending()

    CatalogueListing {
        id: listing

        onMessage: text => {
            toast.text = text;
            toast.showToast(2);
        }
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        // The menu takes no focus, and the drawer leads away.
        onMenuClicked: {
            listing.commitPending();
            screen.dispatched("showMenu");
        }
        onBackClicked: screen.back()
    }

    Item {
        id: heading

        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: 48

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 56

            PlainText {
                objectName: "standardStockTitle"
                width: parent.width
                text: I18n.t(screen.profiles ? "pages.branchesTitle" : "pages.title")
                font.family: I18n.boldFont
                font.pixelSize: 18
                color: Theme.heading
            }

            DimensionUnitLabel {
                width: parent.width
                unit: listing.unit
                pageWidth: screen.width
            }
        }

        HeaderButton {
            objectName: "catalogueInfoButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            iconName: "info"
            onClicked: {
                if (!grid.moving)
                    infoSheet.show();
            }
        }
    }

    ModeSelector {
        id: modes

        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        mode: listing.mode
        sheetsName: "standardSheetsTab"
        profilesName: "standardProfilesTab"
        mutesProfilePicture: false
        onPicked: mode => listing.mode = mode
    }

    Row {
        id: columns

        anchors.top: modes.bottom
        anchors.topMargin: 10
        anchors.left: parent.left

        Repeater {
            model: screen.profiles
                   ? [{ key: "pages.column.branchName", share: 0.48 }, { key: "pages.column.length", share: 0.26 },
                      { key: "pages.column.branchPrice", share: 0.26 }]
                   : [{ key: "pages.column.name", share: 0.34 }, { key: "pages.column.width", share: 0.15 },
                      { key: "pages.column.height", share: 0.15 }, { key: "pages.column.price", share: 0.20 },
                      { key: "pages.column.rotate", share: 0.16 }]

            GridHeaderCell {
                required property var modelData

                width: screen.width * modelData.share
                text: I18n.t(modelData.key)
            }
        }
    }

    ListView {
        id: grid

        objectName: "catalogueGrid"
        anchors.top: columns.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Platform.safeAreaBottom
        width: parent.width
        clip: true
        model: listing.rows

        Rectangle {
            z: -1
            anchors.fill: parent
            color: Theme.white
        }

        delegate: CatalogueRow {
            profiles: screen.profiles
            pageWidth: screen.width
            onCommitted: row => listing.store(row)
            onRotationChanged: (row, rotate) => listing.storeRotation(row, rotate)
        }
    }

    CatalogueInfoSheet {
        id: infoSheet

        unit: listing.unit
        // Where the sheet had nothing to give the focus back to, the screen takes it.
        onClosed: if (screen.Window.activeFocusItem === screen.Window.contentItem) screen.forceActiveFocus()
    }

    Toast {
        id: toast

        bottomMargin: Platform.safeAreaBottom + 24
        wrapWidth: Math.max(180, screen.width - 24)
    }
}
