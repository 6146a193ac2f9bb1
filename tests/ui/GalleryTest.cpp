/*
 * Loads one gallery page from the path in TAVRIN_GALLERY and builds it four times, for two locales
 * by two widths. Every round has its own row model and fixture, so a sheet opened in one view does
 * not carry into the next; the locale is the state they share. A round ends by opening the page's
 * sheet and toast and waiting for the sheet.
 */
#include "ui/grid/GridRowModel.h"

#include "localization/I18n.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QFile>
#include <QQmlContext>
#include <QScopeGuard>

// Builds every part of the kit at phone and desktop widths in both directions; with TAVRIN_SCREENSHOTS it saves
// each view for looking at.
TEST(Gallery, ShowsEveryPartWithoutAWarning)
{
    // Runs however the test is left, a failed ASSERT included, so later tests get Persian back.
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    QFile file(QStringLiteral(TAVRIN_GALLERY));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(locale);
        for (const QSize size : {QSize(360, 760), QSize(1000, 760)}) {
            // Declared before the fixture and so destroyed after it: the QML context holds a plain
            // pointer to the model.
            GridRowModel rows;
            rows.setRows({GridRowItem::piece({{"id", 1},
                                              {"width", 120},
                                              {"label", "کمد"},
                                              {"isEnable", 1},
                                              {"productId", 1},
                                              {"edgeTop", 1},
                                              {"edgeLeft", 1},
                                              {"edgeSize", 4}}),
                          GridRowItem::piece({{"id", 2},
                                              {"width", 45.5},
                                              {"label", "door"},
                                              {"isEnable", 1},
                                              {"productId", 2},
                                              {"hasDimensionError", true}}),
                          GridRowItem::piece({{"id", 3}, {"width", 60}, {"isEnable", 0}, {"productId", 1}})});
            QmlFixture fixture;
            // Set before load(), so that the name exists when the page is created.
            fixture.view().rootContext()->setContextProperty("galleryRows", &rows);
            QByteArray body = page;
            // The match is exact, line breaks included; a header that differs in any way stays in
            // the body.
            body.replace("import QtQuick\nimport QtQuick.Controls\nimport Tavrin.Ui\nimport Tavrin.Localization\n", "");
            ASSERT_TRUE(fixture.load(body, size));
            const QString name = QString("gallery-%1-%2").arg(locale).arg(size.width());
            fixture.wait(100);
            fixture.screenshot(name);

            QObject *sheet = fixture.root()->property("sheet").value<QObject *>();
            QMetaObject::invokeMethod(sheet, "show");
            // An untyped QML function parameter arrives as a QVariant, hence the wrapped 2.
            QMetaObject::invokeMethod(fixture.root()->property("toast").value<QObject *>(), "showToast",
                                      Q_ARG(QVariant, 2));
            EXPECT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
            fixture.screenshot(name + "-sheet");
        }
    }
}
