import QtQuick

// The picture of the account's business category; 0 and any unknown job show the plain one.
Image {
    id: avatar

    property int job: 0

    readonly property var pictures: ["avatar", "avatarGlass", "avatarWood", "avatarMetal", "avatarOther"]

    sourceSize.width: width * 2
    sourceSize.height: height * 2
    fillMode: Image.PreserveAspectFit
    source: "qrc:/avatars/" + pictures[job >= 0 && job < pictures.length ? job : 0] + ".svg"
}
