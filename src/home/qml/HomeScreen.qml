import QtQuick
import Tavrin.Ui
import Tavrin.Localization
import Tavrin.Platform
import Tavrin.Home
import Tavrin.Verification

// The projects of the user as cards under the filters and the search, with the bar of the other screens and the
// button that adds a project. Every rule is in the controller; this file lays out and forwards.
Rectangle {
    id: screen

    property var openCard: null
    property AddProjectSheet addSheet: null
    property bool exitAsked: false
    property real pendingDeleteId: 0
    // The card that a plain tap selected; none after each build of the list.
    property int selectedPosition: -1
    readonly property alias controller: home
    readonly property alias toast: toast

    // Hooks of the guided tour.
    // The card playing the swipe hint, whose spotlight waits until it has closed again.
    property var hintCard: null
    readonly property bool optimizationTourReady: !list.moving && list.count > 0 && !(hintCard && hintCard.hinting)
    readonly property var optimizationTourOrder: list.count > 0 ? list.itemAtIndex(0) : null
    readonly property var optimizationTourAddProject: navigation.addButton
    readonly property bool optimizationTourAddProjectReady: !list.moving

    signal dispatched(string name)
    // The announcements' reply, for their display.
    signal announcementsArrived(string reply)

    function back() {
        if (addSheet) {
            addSheet.dismiss();
            return;
        }
        if (!exitAsked) {
            exitAsked = true;
            pendingDeleteId = 0;
            exitQuestion.open();
        }
    }
    function stopSessionRequests() {
        home.stopSessionRequests();
    }
    function showToast(text, seconds) {
        toast.text = text;
        toast.showToast(seconds);
    }
    function showModal() {
        if (addSheet)
            return;
        addSheet = addSheetComponent.createObject(screen);
        addSheet.show();
    }
    // Jumps to the list's top when the first card is not wholly between the header and the bottom bar.
    function prepareOptimizationTour() {
        const first = list.itemAtIndex(0);
        if (!first)
            return;
        const top = first.mapToItem(screen, 0, 0).y;
        if (top >= header.height + 4 && top + first.height <= navigation.y - 8)
            return;
        list.cancelFlick();
        const most = list.originY + Math.max(0, list.contentHeight - list.height);
        list.contentY = Math.min(most, Math.max(list.originY, first.y - 12));
    }
    function openOptimizationTourOrder() {
        if (list.count === 0)
            return false;
        home.prepareProjectNavigation(0);
        dispatched("newProject");
        return true;
    }

    objectName: "homeScreen"
    color: "#F6F7FA"
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: {
        home.initialize();
        if (home.swipeHintDue)
            hintTimer.start();
    }
    Component.onDestruction: {
        home.stopSessionRequests();
        if (addSheet)
            addSheet.destroy();
    }

    Connections {
        target: home.projects

        function onModelReset() {
            screen.selectedPosition = -1;
        }
    }

    HomeController {
        id: home

        onLoginRequired: screen.dispatched("projectsLoginRequired")
        // The service refused the token refresh: a code proves the user again, then the refused request goes out anew.
        onVerificationNeeded: reverification.start()
        onWriteRefused: text => screen.showToast(text, 2)
        onAnnouncementsArrived: reply => screen.announcementsArrived(reply)
    }

    ReverificationFlow {
        id: reverification

        owner: ReverificationFlow.Home
        signingSet: home.signingSet
        onVerified: home.verificationSucceeded()
        onToast: (text, seconds) => screen.showToast(text, seconds)
    }

    VerificationSheet {
        flow: reverification
    }

    ScreenHeader {
        id: header

        width: parent.width
        topInset: Platform.safeAreaTop
        sidePadding: 16
        onMenuClicked: screen.dispatched("showMenu")
        endItem: HeaderButton {
            objectName: "homeNotifications"
            onClicked: screen.dispatched("notificationsPage")

            NotificationBell {
                anchors.centerIn: parent
                unread: home.notificationsUnread
            }
        }
    }

    // The list's own parts reach the screen by its ids.
    // qmllint disable unqualified
    ListView {
        id: list

        objectName: "homeProjectList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 6
        model: home.projects
        boundsBehavior: Flickable.DragOverBounds

        header: Column {
            width: list.width
            spacing: 8
            topPadding: 18
            bottomPadding: 10

            PlainText {
                x: 16
                width: parent.width - 32
                text: I18n.t("home.latestOrders")
                font.family: I18n.boldFont2
                font.pixelSize: 17
                color: "#182033"
            }

            FilterBar {
                x: 14
                width: parent.width - 28
                projects: home.projects
            }

            AlignedTextInput {
                id: search

                objectName: "homeSearch"
                x: 14
                width: parent.width - 28
                height: 42
                iconName: "search"
                placeholderText: I18n.t("home.search")
                leftPadding: I18n.isRTL ? 14 : 38
                rightPadding: I18n.isRTL ? 38 : 14
                topPadding: 1
                bottomPadding: 7
                // Mirrored to the right in right to left, also while the field is empty.
                horizontalAlignment: TextInput.AlignLeft
                font.family: I18n.regularFont
                color: "#3C3C3C"
                background: Panel {
                    radius: 11
                    color: Theme.white

                    Icon {
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        name: "search"
                        color: "#8FA3BF"
                    }

                    PlainText {
                        x: search.leftPadding
                        width: parent.width - search.leftPadding - search.rightPadding
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !search.text && !search.activeFocus
                        text: search.placeholderText
                        color: "#8FA3BF"
                        font.family: I18n.regularFont
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }
                }
                onTextEdited: {
                    const shown = home.projects.setSearch(text);
                    if (shown !== text) {
                        // Folding changes letters one for one, so the caret stays where the user types.
                        const caret = cursorPosition;
                        text = shown;
                        cursorPosition = caret;
                    }
                }
                onActiveFocusChanged: if (activeFocus) selectAll()

                Connections {
                    target: home.projects

                    function onSearchChanged() {
                        if (home.projects.search === "" && search.text !== "")
                            search.text = "";
                    }
                }
            }

            PlainText {
                objectName: "homeEmpty"
                x: parent.width * 0.05
                width: parent.width * 0.9
                topPadding: 28
                visible: home.projects.count === 0
                text: I18n.t("projects.empty")
                font.family: I18n.boldFont
                font.pixelSize: 16
                color: Theme.inputInk
                opacity: 0.7
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }

        footer: Item {
            width: list.width
            height: 76 + 12 + 18 + Platform.safeAreaBottom + 8
        }

        delegate: ProjectCard {
            x: 12
            width: list.width - 24
            selected: index === screen.selectedPosition
            openCard: screen.openCard
            onBecameOpen: card => {
                if (screen.openCard && screen.openCard !== card)
                    screen.openCard.closeDeleteAction();
                screen.openCard = card;
            }
            onOpened: position => {
                // The list selects what a plain tap opens.
                screen.selectedPosition = position;
                home.prepareProjectNavigation(position);
                screen.dispatched("newProject");
            }
            onViewMap: position => {
                const event = home.openMap(position);
                if (event !== "")
                    screen.dispatched(event);
            }
            onDeleteRequested: position => {
                screen.pendingDeleteId = home.projects.idAt(position);
                deleteQuestion.open();
            }
        }
    }

    // qmllint enable unqualified

    BottomNavigation {
        id: navigation

        x: 12
        y: parent.height - 76 - 12 - Platform.safeAreaBottom
        width: parent.width - 24
        items: {
            const list = [{ label: I18n.t("home.nav.home"), icon: "home", event: "" },
                { label: I18n.t("home.nav.sheets"), icon: "sheets", event: "pagesPage" }, null,
                { label: I18n.t("home.nav.inventory"), icon: "inventory", event: "storePage" },
                { label: I18n.t("home.nav.settings"), icon: "settings", event: "settingsPage" }];
            return I18n.isRTL ? list.reverse() : list;
        }
        onTriggered: event => screen.dispatched(event)
        onAddClicked: screen.showModal()
    }

    Toast {
        id: toast

        objectName: "homeToast"
        // Above the bar's raised add button, 18 over the bar, which it would otherwise cover.
        bottomMargin: 12 + 76 + 18 + 8 + Platform.safeAreaBottom
        topPadding: I18n.isRTL ? 1.5 : 6
    }

    // Plays once per installation, on the first card, a second after the screen opened.
    Timer {
        id: hintTimer

        interval: 1000
        onTriggered: {
            if (home.tourActive()) {
                restart();
                return;
            }
            const first = list.itemAtIndex(0);
            if (!first)
                return;
            home.markSwipeHintShown();
            screen.hintCard = first;
            first.playDeleteHint();
        }
    }

    AdvertisementModal {
        queue: home.announcements
        Component.onCompleted: home.announcements.screen = screen
    }

    HomeQuestion {
        id: exitQuestion

        objectName: "homeExitQuestion"
        exitQuestion: true
        title: I18n.t("projects.exit.title")
        question: I18n.t("projects.exit.question")
        yesIcon: "logout"
        onAnswered: yes => {
            if (yes)
                Qt.quit();
            else
                screen.exitAsked = false;
        }
    }

    HomeQuestion {
        id: deleteQuestion

        objectName: "homeDeleteQuestion"
        title: I18n.t("projects.delete.singleTitle")
        question: I18n.t("projects.delete.singleQuestion")
        onAnswered: yes => {
            const id = screen.pendingDeleteId;
            screen.pendingDeleteId = 0;
            if (screen.openCard)
                screen.openCard.closeDeleteAction();
            if (!yes || id <= 0)
                return;
            if (home.deleteProject(id))
                screen.showToast(I18n.t("projects.delete.singleSuccess"), 2);
            else
                screen.showToast(I18n.t("projects.delete.error"), 2);
        }
    }

    // qmllint disable unqualified
    Component {
        id: addSheetComponent

        AddProjectSheet {
            namePrompt: home.addProjectNamePrompt
            onSubmitted: (name, barProject) => {
                // A refusal is told by the controller, by its cause.
                const outcome = home.addProject(name, barProject);
                if (outcome === HomeController.AddRefused) {
                    failed();
                    return;
                }
                screen.addSheet = null;
                destroy();
                if (outcome === HomeController.ProjectAdded)
                    screen.dispatched("newProject");
            }
            onClosed: {
                if (screen.addSheet === this)
                    screen.addSheet = null;
                // Where the sheet had nothing to give the focus back to, the screen takes it.
                if (screen.Window.activeFocusItem === screen.Window.contentItem)
                    screen.forceActiveFocus();
                destroy();
            }
        }
    }
    // qmllint enable unqualified
}
