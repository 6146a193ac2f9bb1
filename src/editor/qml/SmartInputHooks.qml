import QtQuick
import Tavrin.Editor
import Tavrin.Localization

// The photo and voice input of the editor: its controller and its two sheets.
Item {
    id: hooks

    required property PieceModel pieces
    readonly property alias controller: smart
    readonly property alias imageSheet: imageSheet
    readonly property alias voiceSheet: voiceSheet
    readonly property bool recording: smart.recorder.isRecording
    readonly property bool uploading: smart.uploading

    signal toast(string text, double seconds)
    signal persistentToast(string text)
    signal rowsAdded
    signal verificationNeeded

    function cameraTriggered() {
        if (!smart.imageProcessing)
            imageSheet.show();
    }

    function voiceTriggered() {
        if (smart.voiceTriggered())
            voiceSheet.show();
    }

    // True when a sheet was on screen and now closes.
    function back() {
        for (const sheet of [voiceSheet, imageSheet]) {
            if (sheet.visible && !sheet.closing) {
                sheet.dismiss();
                return true;
            }
        }
        return false;
    }

    SmartInput {
        id: smart

        pieces: hooks.pieces
        onToast: (text, seconds) => hooks.toast(text, seconds)
        onPersistentToast: text => hooks.persistentToast(text)
        onPictureChosen: imageSheet.dismiss()
        onRowsAdded: hooks.rowsAdded()
        onVerificationNeeded: hooks.verificationNeeded()
    }

    SmartInputSheet {
        id: imageSheet

        objectName: "imageInputSheet"
        title: I18n.t("newProject.image.title")
        instructions: I18n.t("newProject.image.instructions")
        pattern: I18n.t("newProject.image.format")
        picture: "qrc:/pictures/editorPhotoGuide.svg"
        fixedHeight: 236

        buttons: [
            SmartSheetButton {
                objectName: "imageCameraButton"
                width: (imageSheet.width - 48 - 10) / 2
                text: I18n.t("newProject.image.cameraButton")
                iconName: "camera"
                onClicked: smart.takePhoto()
            },
            SmartSheetButton {
                objectName: "imageGalleryButton"
                width: (imageSheet.width - 48 - 10) / 2
                text: I18n.t("newProject.image.galleryButton")
                iconName: "picture"
                onClicked: smart.pickPhoto()
            }
        ]
    }

    SmartInputSheet {
        id: voiceSheet

        objectName: "voiceInputSheet"
        title: I18n.t("newProject.voice.modalTitle")
        instructions: I18n.t("newProject.voice.modalInstructions")
        pattern: I18n.t("newProject.voice.format")
        picture: "qrc:/pictures/editorVoiceGuide.svg"
        fixedHeight: 250

        buttons: [
            SmartSheetButton {
                objectName: "voiceStartButton"
                width: voiceSheet.width - 48
                text: I18n.t("newProject.voice.understood")
                iconName: "mic"
                onClicked: {
                    voiceSheet.dismiss();
                    smart.startRecording();
                }
            }
        ]
    }
}
