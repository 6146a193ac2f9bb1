import QtQuick
import Tavrin.App
import QtQuick.Controls
import Tavrin.Localization
import Tavrin.Backup
import Tavrin.Ui
import Tavrin.Account
import Tavrin.Tour
import Tavrin.Platform

// The shell: the screen on show with its transitions, the side drawer and the shell's toasts.
Item {
    id: root

    required property MainApp shell
    property ScreenFrame frame: null
    // Screens are duck-typed: each may offer back(), and the functions that the shell calls on some of them.
    readonly property var screen: frame ? frame.screen : null
    // Goes back to null when the sheet, once closed, destroys itself.
    property DatabaseBackupSheet backupSheet: null
    // One account sheet, one report and one feedback sheet at a time; each goes back to null as it closes.
    property ProfileSheet profileSheet: null
    property ReportSheet reportSheet: null
    property ReportSheet feedbackSheet: null

    // Escape, which a phone's back key becomes, closes what stands on top first: the soft keyboard, the drawer, the
    // question or sheet opened last; only then does the screen decide.
    function back() {
        if (Platform.keyboardRect.height > 0) {
            root.forceActiveFocus();
            return;
        }
        if (drawer.position > 0) {
            drawer.close();
            return;
        }
        if (TopLayer.back())
            return;
        for (const sheet of [profileSheet, reportSheet, feedbackSheet, backupSheet]) {
            if (sheet && sheet.visible && !sheet.closing) {
                sheet.dismiss();
                return;
            }
        }
        if (screen && typeof screen.back === "function")
            screen.back();
    }

    function show(id, url, transition) {
        const turns = {};
        turns[Navigation.CubeRight] = [cubeRightIn, cubeRightOut];
        turns[Navigation.CubeLeft] = [cubeLeftIn, cubeLeftOut];
        turns[Navigation.Slide] = [slideIn, slideOut];
        turns[Navigation.BlackFade] = [fadeIn, fadeOut];
        turns[Navigation.WhiteFade] = [whiteIn, whiteOut];
        const pair = turns[transition];
        if (pair) {
            stack.replaceEnter = pair[0];
            stack.replaceExit = pair[1];
        }
        backdrop.color = transition === Navigation.WhiteFade ? "#FFFFFF" : "#000000";
        const next = stack.replace(null, frameComponent, {
            "screenId": id,
            "source": url.toString()
        }, pair ? StackView.Transition : StackView.Immediate) as ScreenFrame;
        next.dispatched.connect(name => {
            if (root.frame === next)
                root.shell.dispatch(name);
        });
        root.frame = next;
    }

    // One backup sheet at a time.
    function openBackupSheet() {
        if (backupSheet)
            return;
        const sheet = backupSheetComponent.createObject(root, {
            "busy": Qt.binding(() => shell.backup.busy)
        }) as DatabaseBackupSheet;
        sheet.saveRequested.connect(shell.backup.saveBackup);
        sheet.browseRequested.connect(shell.backup.browseBackups);
        // Outside the sheet's handler: the restore takes every sheet away, this one too.
        sheet.restoreRequested.connect(file => Qt.callLater(root.restoreBackup, file));
        backupSheet = sheet;
        sheet.show();
    }

    function restoreBackup(file) {
        shell.backup.restoreBackup(file);
    }

    function toast(text, autoHeight) {
        toastComponent.createObject(root, {
            "text": text,
            "autoHeight": autoHeight,
            "ceiling": Qt.binding(() => backupSheet && backupSheet.visible ? backupSheet.y : root.height)
        });
    }

    objectName: "rootView"
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape) {
            event.accepted = true;
            root.back();
        }
    }
    Component.onCompleted: shell.view = root

    Rectangle {
        id: backdrop

        anchors.fill: parent
        color: "#000000"
    }

    StackView {
        id: stack

        objectName: "screenNavigator"
        anchors.fill: parent
        focus: true
        // A frame replaced while the last turn was still running stays behind in the view; once the turns are over,
        // every screen but the current one goes.
        onBusyChanged: {
            if (busy)
                return;
            for (let i = 0; i < children.length; ++i)
                if (children[i].objectName === "screenFrame" && children[i] !== currentItem)
                    (children[i] as ScreenFrame).release();
        }
    }

    SideDrawer {
        id: drawer

        shell: root.shell
        width: Math.min(310, Math.round(0.62 * root.width))
        height: root.height
        // The control that the keys had brought the focus to when the menu opened gets it back, the menu button
        // most often; anything else leaves the shell with the focus, so no text field takes the keyboard again.
        property Item opener: null

        function byKeys(item) {
            const reason = item ? item.focusReason : undefined;
            return reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason || reason === Qt.ShortcutFocusReason;
        }

        onAboutToShow: {
            const now = root.Window.activeFocusItem;
            opener = byKeys(now) ? now : null;
        }
        onClosed: {
            const item = opener;
            opener = null;
            if (item && item.visible && item.enabled)
                item.forceActiveFocus(Qt.ShortcutFocusReason);
            else
                root.forceActiveFocus();
        }
    }

    Connections {
        target: root.shell

        function onShowScreen(id, url, transition) {
            root.show(id, url, transition);
        }
        function onToggleDrawer() {
            if (drawer.position > 0)
                drawer.close();
            else
                drawer.open();
        }
        function onCloseDrawer() {
            drawer.close();
        }
        function onToastRequested(text, autoHeight) {
            root.toast(text, autoHeight);
        }
        function onSigningOut() {
            if (root.screen && typeof root.screen.stopSessionRequests === "function")
                root.screen.stopSessionRequests();
        }
        function onSheetRequested(name) {
            if (name === "profile") {
                if (root.profileSheet)
                    return;
                profile.begin();
                const sheet = profileSheetComponent.createObject(root, { "controller": profile }) as ProfileSheet;
                // Another may open while this one slides out. A sheet still open when the shell goes hides after
                // it, with no shell left to tell.
                sheet.aboutToHide.connect(() => {
                    if (root && root.profileSheet === sheet)
                        root.profileSheet = null;
                });
                root.profileSheet = sheet;
                sheet.show();
            } else if ((name === "reportBug" && !root.reportSheet) || (name === "feedback" && !root.feedbackSheet)) {
                const sheet = reportSheetComponent.createObject(root, {
                    "feedbackMode": name === "feedback"
                }) as ReportSheet;
                if (name === "reportBug" && !sheet.controller.loadProjects()) {
                    sheet.destroy();
                    root.shell.showAccountMessage(I18n.t("report.loadError"));
                    return;
                }
                if (name === "feedback")
                    root.feedbackSheet = sheet;
                else
                    root.reportSheet = sheet;
                sheet.show();
            }
        }
        function onGuideCompletionFailed() {
            if (root.screen && typeof root.screen.showCompletionError === "function")
                root.screen.showCompletionError();
        }
    }

    Connections {
        target: root.shell

        function onSheetRequested(sheet) {
            if (sheet === "databaseBackup")
                root.openBackupSheet();
        }
        function onTearDown() {
            profile.abandon();
            root.backupSheet = null;
            root.profileSheet = null;
            root.reportSheet = null;
            root.feedbackSheet = null;
            root.frame = null;
            stack.clear(StackView.Immediate);
            drawer.close();
            for (let i = 0; i < root.children.length; ++i)
                if (root.children[i].objectName === "shellToast")
                    root.children[i].destroy();
        }
    }

    Connections {
        target: root.shell.backup

        function onBackupsListed(entries, folder) {
            if (root.backupSheet)
                root.backupSheet.showBackups(entries, folder);
        }
        function onRecoveryNeeded() {
            recovery.visible = true;
        }
        function onReloadRequested() {
            recovery.visible = false;
        }
    }

    // The tour's spotlight, while the tour shows one.
    OptimizationTourOverlay {
        tour: root.shell.tour
    }

    // Shown in place of every screen when no database can be opened after a failed restore.
    Rectangle {
        id: recovery

        objectName: "databaseRecovery"
        anchors.fill: parent
        visible: false
        color: Theme.page

        MouseArea {
            anchors.fill: parent
        }

        PlainText {
            id: recoveryText

            objectName: "databaseRecoveryText"
            x: 20
            y: 80
            width: root.width - 40
            text: I18n.t("backup.recoveryError")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        SheetButton {
            objectName: "databaseRecoveryRetry"
            x: 20
            y: recoveryText.y + recoveryText.height + 24
            width: root.width - 40
            text: I18n.t("backup.retry")
            onClicked: root.shell.backup.recover()
        }
    }

    Component {
        id: backupSheetComponent

        DatabaseBackupSheet {}
    }

    Component {
        id: frameComponent

        ScreenFrame {}
    }

    // Lives with the shell: a profile save that ends after its sheet closed still counts.
    ProfileController {
        id: profile

        onMessage: text => root.shell.showAccountMessage(text)
        onSignInRequired: root.shell.gotoLogin()
    }

    Component {
        id: profileSheetComponent

        ProfileSheet {}
    }

    Component {
        id: reportSheetComponent

        ReportSheet {
            onSent: message => root.shell.showAccountMessage(message)
        }
    }

    Component {
        id: toastComponent

        ShellToast {}
    }

    // Black and white fades: the old screen fades out, then the new one fades in.
    property Transition fadeOut: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 220; easing.type: Easing.InQuad }
    }
    property Transition fadeIn: Transition {
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: 220 }
            NumberAnimation { property: "opacity"; to: 1; duration: 220; easing.type: Easing.OutQuad }
        }
    }
    property Transition whiteOut: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 }
    }
    property Transition whiteIn: Transition {
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: 175 }
            NumberAnimation { property: "opacity"; to: 1; duration: 175 }
        }
    }

    // Both screens move towards the start of the reading direction.
    readonly property real slideStep: I18n.isRTL ? -root.width : root.width
    property Transition slideOut: Transition {
        NumberAnimation { property: "x"; from: 0; to: root.slideStep; duration: 350; easing.type: Easing.OutCubic }
    }
    property Transition slideIn: Transition {
        NumberAnimation { property: "x"; from: -root.slideStep; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }

    // Two faces of a cube that share one edge: to the right, the old face leaves by the right and the new one comes
    // from the left. The direction does not depend on the reading direction.
    property Transition cubeRightOut: Transition {
        ParallelAnimation {
            PropertyAction { property: "pivot"; value: 0 }
            NumberAnimation { property: "x"; from: 0; to: root.width; duration: 500; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "turn"; from: 0; to: 90; duration: 500; easing.type: Easing.InOutCubic }
        }
    }
    property Transition cubeRightIn: Transition {
        ParallelAnimation {
            PropertyAction { property: "pivot"; value: root.width }
            NumberAnimation { property: "x"; from: -root.width; to: 0; duration: 500; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "turn"; from: -90; to: 0; duration: 500; easing.type: Easing.InOutCubic }
        }
    }
    property Transition cubeLeftOut: Transition {
        ParallelAnimation {
            PropertyAction { property: "pivot"; value: root.width }
            NumberAnimation { property: "x"; from: 0; to: -root.width; duration: 500; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "turn"; from: 0; to: -90; duration: 500; easing.type: Easing.InOutCubic }
        }
    }
    property Transition cubeLeftIn: Transition {
        ParallelAnimation {
            PropertyAction { property: "pivot"; value: 0 }
            NumberAnimation { property: "x"; from: root.width; to: 0; duration: 500; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "turn"; from: 90; to: 0; duration: 500; easing.type: Easing.InOutCubic }
        }
    }
}
