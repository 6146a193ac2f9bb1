import QtQuick
import Tavrin.Ui
import Tavrin.Editor
import Tavrin.Localization

// Where the stock of a run comes from: the standard catalogue or the inventory.
Item {
    id: methods

    required property PieceModel pieces
    readonly property bool noteShown: pieces.method === 1 && pieces.manualPriority

    signal navigate(string event)

    objectName: "methodCards"
    height: noteShown ? 250 : 178

    PlainText {
        x: 16
        width: parent.width - 32
        height: 32
        text: I18n.t("newProject.optimizeMethods")
        font.family: I18n.boldFont2
        font.pixelSize: 15
        color: Theme.heading
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    MethodCard {
        objectName: "0"
        x: 16
        y: 40
        width: parent.width - 32
        selected: methods.pieces.method === 0
        iconName: methods.pieces.bars ? "bars" : "sheets"
        link: I18n.t(methods.pieces.bars ? "newProject.standardBranches" : "pages.title")
        onChosen: methods.pieces.setMethod(0)
        onLinkClicked: {
            methods.pieces.leaveForStock();
            methods.navigate("pagesPage");
        }
    }

    MethodCard {
        objectName: "1"
        x: 16
        y: 106
        width: parent.width - 32
        height: methods.noteShown ? 132 : 56
        selected: methods.pieces.method === 1
        iconName: "inventory"
        link: I18n.t("store.title")
        note: methods.noteShown ? I18n.t("newProject.manualInventoryPriorityAlert") : ""
        onChosen: methods.pieces.setMethod(1)
        onLinkClicked: {
            methods.pieces.leaveForStock();
            methods.navigate("storePage");
        }
    }
}
