import QtQuick
import QtQuick.Controls
import Tavrin.Ui
import Tavrin.Localization

// Every part of the kit on one page, for looking at.
Rectangle {
    id: page

    property alias sheet: sheet
    property alias toast: toast

    color: Theme.page
    LayoutMirroring.enabled: I18n.isRTL
    LayoutMirroring.childrenInherit: true

    ScreenHeader {
        id: header

        width: parent.width
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 120

        Column {
            id: column

            x: 12
            width: parent.width - 24
            spacing: 10
            topPadding: 10

            DimensionUnitLabel {
                width: parent.width
                unit: "MM"
                pageWidth: page.width
            }

            Row {
                GridHeaderCell { width: 110; headerHeight: 42; text: "ماده" }
                GridHeaderCell { width: 80; headerHeight: 42; text: "طول" }
                GridHeaderCell { width: 80; headerHeight: 42; text: "برچسب" }
                GridHeaderCell { width: 104; headerHeight: 42; text: "نوار لبه" }
            }

            Repeater {
                model: galleryRows

                Row {
                    required property var row
                    required property int position

                    MaterialCell { width: 110; row: parent.row; rowIndex: parent.position; productNames: ({ 1: "MDF سفید ۱۶", 2: "نئوپان" }) }
                    GridCell { width: 80; row: parent.row; rowIndex: parent.position; field: "width" }
                    GridCell { width: 80; row: parent.row; rowIndex: parent.position; field: "label"; accept: TextRules.Label; limit: 8 }
                    EdgeBandCell { width: 104; row: parent.row; rowIndex: parent.position }
                }
            }

            Row {
                spacing: 16

                NotificationBell { unread: true }
                NotificationBell { unread: false }
                LoadingSpinner { Component.onCompleted: start() }
                TickBox { checked: true }
                TickBox {}
            }

            AlignedTextInput {
                width: parent.width
                iconName: "search"
                placeholderText: "جستجوی پروژه"
            }

            MultilineTextEditor {
                width: parent.width
                height: 90
                text: "شرح مشکل را اینجا بنویسید.\nخط دوم with Latin words 123"
            }

            Flow {
                width: parent.width
                spacing: 10

                Repeater {
                    model: ["menu", "back", "forward", "bell", "close", "plus", "check", "down", "up", "delete", "edit",
                        "search", "rotate", "settings", "home", "inventory", "sheets", "report", "info", "share",
                        "file", "user", "help", "logout"]

                    Icon {
                        required property string modelData
                        width: 24
                        height: 24
                        name: modelData
                        color: Theme.menuIcon
                    }
                }
            }
        }
    }

    BottomNavigation {
        x: 12
        y: parent.height - 76 - 12
        width: parent.width - 24
        items: {
            const list = [{ label: "خانه", icon: "home", event: "" }, { label: "ورق و شاخه", icon: "sheets", event: "pagesPage" },
                null, { label: "انبار", icon: "inventory", event: "storePage" }, { label: "تنظیمات", icon: "settings", event: "settingsPage" }];
            return I18n.isRTL ? list.reverse() : list;
        }
    }

    BottomSheet {
        id: sheet

        title: "پروژه جدید"
        followKeyboard: true

        PlainText {
            width: parent.width
            text: "نام پروژه را بنویسید و نوع آن را برگزینید."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        TextInputField {
            width: parent.width
            text: "کابینت آشپزخانه"
            accept: TextRules.Any
            limit: 40
        }

        footer: Row {
            spacing: 12

            SheetButton { width: (sheet.width - 44) / 2; text: "ذخیره" }
            SheetButton { width: (sheet.width - 44) / 2; text: "انصراف"; primary: false }
        }
    }

    Toast {
        id: toast

        text: "پروژه با موفقیت ذخیره شد"
    }
}
