pragma ComponentBehavior: Bound
import QtQuick
import Tavrin.Ui
import Tavrin.Localization

// A rounded panel of label and value rows: a sheet's report, or a material group's.
Panel {
    id: panel

    property var rows: []

    radius: 14
    color: Theme.white
    borderWidth: 1
    borderColor: "#E5E7EB"
    height: rows.length > 0 ? grid.height + 20 : 0

    Grid {
        id: grid

        x: 12
        y: 10
        width: panel.width - 24
        columns: 2
        columnSpacing: 8
        rowSpacing: 4

        Repeater {
            model: panel.rows

            Item {
                required property var modelData

                objectName: "reportRow"
                width: (grid.width - grid.columnSpacing) / 2
                height: 34

                PlainText {
                    width: parent.width
                    text: parent.modelData.label
                    font.pixelSize: 10
                    color: Theme.muted
                    elide: Text.ElideRight
                }

                PlainText {
                    y: 15
                    width: parent.width
                    text: parent.modelData.value
                    font.family: I18n.boldFont2
                    font.pixelSize: 13
                    color: Theme.heading
                    elide: Text.ElideRight
                }
            }
        }
    }
}
