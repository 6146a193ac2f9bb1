import QtQuick
import QtQuick.Templates as T
import Tavrin.Ui
import Tavrin.Localization

// The sort toggle and the three filters, with the counts that the model keeps.
Row {
    id: bar

    required property var projects
    readonly property real buttonsWidth: width - 34 - 3 * 5
    readonly property real labelSize: width < 400 ? 10 : 12

    height: 36
    spacing: 5
    LayoutMirroring.enabled: I18n.isRTL

    T.AbstractButton {
        id: sortButton

        objectName: "homeSortButton"
        width: 34
        height: 34
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: ButtonKeys.press(sortButton)
        Keys.onEnterPressed: ButtonKeys.press(sortButton)
        FocusRing {}
        onClicked: bar.projects.reversed = !bar.projects.reversed

        background: Panel {
            radius: 11
            color: sortButton.pressed ? "#EEF2F8" : Theme.white
        }

        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                width: 24
                height: 24
                name: "sort"
                color: "#55709A"
                rotation: bar.projects.reversed ? 180 : 0
            }
        }
    }

    FilterButton {
        objectName: "homeFilterAll"
        width: Math.round(0.30 * bar.buttonsWidth)
        text: I18n.t("home.filter.all")
        labelSize: bar.labelSize
        selectedFilter: bar.projects.filter === "all"
        onClicked: bar.projects.filter = "all"
    }

    FilterButton {
        objectName: "homeFilterReady"
        width: Math.round(0.34 * bar.buttonsWidth)
        text: I18n.t("home.filter.ready") + " (" + I18n.digits(String(bar.projects.readyCount)) + ")"
        labelSize: bar.labelSize
        selectedFilter: bar.projects.filter === "ready"
        onClicked: bar.projects.filter = "ready"
    }

    FilterButton {
        objectName: "homeFilterOptimized"
        width: bar.buttonsWidth - Math.round(0.30 * bar.buttonsWidth) - Math.round(0.34 * bar.buttonsWidth)
        text: I18n.t("home.filter.optimized") + " (" + I18n.digits(String(bar.projects.optimizedCount)) + ")"
        labelSize: bar.labelSize
        selectedFilter: bar.projects.filter === "optimized"
        onClicked: bar.projects.filter = "optimized"
    }
}
