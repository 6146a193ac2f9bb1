/*
 * Checks the path of a report from its result text to a saved PDF, and the sheet that then offers
 * to open its folder. The first tests drive PdfFileActions directly and read its signals right
 * after each call. The sheet tests load PdfSavedSheet in a QML scene and click its button, and the
 * last one joins both parts on a simulated iPhone. The project name and the locale are global, so
 * the fixture sets them before each test and resets them afterwards.
 */
#include "report/PdfFileActions.h"
#include "core/AtomicFile.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/QmlFixture.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// The plugin is linked statically, so it must be named here for "import Tavrin.Report" to resolve
// in the scenes below.
Q_IMPORT_QML_PLUGIN(Tavrin_ReportPlugin)

using namespace Qt::StringLiterals;

namespace {

// The smallest result these tests export: one sheet of 1000 by 500 with a single piece of 400 by
// 500.
const QByteArray SheetResult = R"({"Pages": [{"Width": 1000, "Height": 500, "Code": "S1",
    "Pieces": [{"TopX": 0, "TopY": 0, "BottomX": 400, "BottomY": 500, "Width": 400, "Height": 500}]}]})";

struct PdfFileActionsTest : testing::Test
{
    explicit PdfFileActionsTest(const QString &platform = {})
        : device(platform)
    {
        I18n::setLocale("en");
        // Outer spaces, a slash and a colon make this unfit as a file name. The tests expect the
        // spaces dropped and each of the two signs turned into a hyphen, which gives
        // "Kitchen-Upper-".
        PubValue::PROJECT_NAME = u" Kitchen/Upper: "_s;
    }
    ~PdfFileActionsTest() override
    {
        PubValue::PROJECT_NAME.clear();
        I18n::setLocale("fa");
    }

    TestDevice device;
};

struct PdfFileActionsOnIOS : PdfFileActionsTest
{
    PdfFileActionsOnIOS()
        : PdfFileActionsTest(u"ios"_s)
    {
    }
};

} // namespace

TEST_F(PdfFileActionsTest, SavesTheReportUnderTheProjectsName)
{
    PdfFileActions actions;
    QSignalSpy saved(&actions, &PdfFileActions::saved);
    actions.setProperty("showDims", false);
    actions.exportPdf(QString::fromUtf8(SheetResult));
    // No event loop runs in between, so the signal must be emitted before exportPdf returns.
    ASSERT_EQ(saved.size(), 1);
    const QString file = saved[0][0].toString();
    EXPECT_EQ(QFileInfo(file).fileName(), u"Kitchen-Upper-.pdf"_s);
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(device.platform().documentsFolder()).filePath(u"Tavrin"_s));
    EXPECT_TRUE(AtomicFile::read(file).startsWith("%PDF"));
    EXPECT_EQ(actions.savedFolder(), QFileInfo(file).absolutePath());
    EXPECT_FALSE(actions.isBusy());

    // The same name again must not overwrite the first file, so the second one gets a number.
    actions.exportPdf(QString::fromUtf8(SheetResult));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(QFileInfo(saved[1][0].toString()).fileName(), u"Kitchen-Upper- (2).pdf"_s);

    QSignalSpy shareFailed(&actions, &PdfFileActions::shareFailed);
    EXPECT_FALSE(actions.sharePdf(QString::fromUtf8(SheetResult)));
    // QList::value gives a default for a missing index, so an absent signal fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(shareFailed.value(0).value(0).toString(), u"Could not share the optimization map"_s);
}

TEST_F(PdfFileActionsTest, ABrokenResultGivesDetailsForSupportAndNoFile)
{
    PdfFileActions actions;
    QSignalSpy failed(&actions, &PdfFileActions::buildFailed);
    QSignalSpy saved(&actions, &PdfFileActions::saved);
    // The first page is valid and the second lacks its width, which is reported as NaN. Stages
    // count sheets from one, hence "sheet/2".
    actions.exportPdf(u"{\"Pages\": [{\"Width\": 100, \"Height\": 50}, {\"Height\": 10}]}"_s);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(),
              u"PDF stage: sheet/2\nInvalidArgument #1: Invalid sheet dimensions: "
              "width=NaN, height=10\nQt: "_s
                  + QString::fromLatin1(qVersion()));
    // Text that cannot be parsed fails one stage earlier, before any sheet is reached.
    actions.exportPdf(u"not a result"_s);
    ASSERT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed[1][0].toString().startsWith(u"PDF stage: validate\n"_s));
    EXPECT_EQ(saved.size(), 0);
    // A failed build must not even leave the folder behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(device.platform().documentsFolder()).filePath(u"Tavrin"_s)));
}

TEST_F(PdfFileActionsOnIOS, AFolderThatDoesNotOpenIsToldWhereItIs)
{
    PdfFileActions actions;
    QSignalSpy saved(&actions, &PdfFileActions::saved);
    QSignalSpy folderError(&actions, &PdfFileActions::folderError);
    actions.exportPdf(QString::fromUtf8(SheetResult));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QFileInfo(saved[0][0].toString()).absolutePath(),
              QFileInfo(device.platform().documentsFolder()).absoluteFilePath())
        << "iOS keeps it in the documents themselves";
    EXPECT_TRUE(actions.openSavedFolder());
    // Makes the simulated phone refuse to open addresses, so the same call that just succeeded now
    // has to report the place.
    device.phone().opensUrls = false;
    EXPECT_FALSE(actions.openSavedFolder());
    ASSERT_EQ(folderError.size(), 1);
    // The place keeps its own order inside the Persian sentence.
    EXPECT_TRUE(folderError[0][0].toString().endsWith(u"\n"_s + I18n::path(u"Files > On My iPhone / iPad > Tavrin"_s)));
}

TEST(PdfSavedSheet, OpensTheFolderOnceUntilToldItFailed)
{
    QmlFixture fixture;
    fixture.load(R"(import Tavrin.Report
Item {
    property alias sheet: sheet
    property int opens: 0
    property int closings: 0
    PdfSavedSheet { id: sheet; onOpenSavedPdfFolder: opens++; onPdfSavedSheetClosed: closings++ }
})");
    QObject *sheet = fixture.root()->property("sheet").value<QObject *>();
    EXPECT_DOUBLE_EQ(sheet->property("uiScale").toDouble(), 1) << "480 wide";
    QMetaObject::invokeMethod(sheet, "show");
    // The sheet opens over time, and a click before it has settled could miss the button.
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *button = fixture.item(u"pdfSavedOpenFolder"_s);
    ASSERT_TRUE(button);
    fixture.click(button);
    // The second click must do nothing: after one request the button stays off until a failure is
    // reported.
    fixture.click(button);
    EXPECT_EQ(fixture.root()->property("opens").toInt(), 1);
    // Reporting the failure replaces the message and enables the button again, so the next click
    // counts as the second request.
    QMetaObject::invokeMethod(sheet, "showFolderError", Q_ARG(QVariant, u"Open it at:\n/x/Tavrin"_s));
    EXPECT_EQ(fixture.item(u"pdfSavedMessage"_s)->property("text").toString(), u"Open it at:\n/x/Tavrin"_s);
    fixture.click(button);
    EXPECT_EQ(fixture.root()->property("opens").toInt(), 2);
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    // Dismissing a sheet that is already leaving must not announce the closing twice.
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    ASSERT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(fixture.root()->property("closings").toInt(), 1);
}

TEST(PdfSavedSheet, ASecondSaveShowsTheSheetAfreshAlsoWhileTheFirstLeaves)
{
    QmlFixture fixture;
    fixture.load(R"(import Tavrin.Report
Item {
    property alias sheet: sheet
    property int opens: 0
    PdfSavedSheet { id: sheet; onOpenSavedPdfFolder: opens++ }
})");
    QObject *sheet = fixture.root()->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "showSaved");
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *button = fixture.item(u"pdfSavedOpenFolder"_s);
    fixture.click(button);
    QMetaObject::invokeMethod(sheet, "showFolderError", Q_ARG(QVariant, u"Open it at:\n/x/Tavrin"_s));
    // Uses up the retry, so the sheet now holds a failure message and a disabled button, both of
    // which showSaved has to reset.
    fixture.click(button);
    EXPECT_FALSE(button->isEnabled());

    // Saved again while it still shows, and again while it slides out: each time its folder can be opened.
    for (const bool closing : {false, true}) {
        if (closing) {
            QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
            // Long enough for the sheet to start leaving and short enough that it is not gone; the
            // next assertion confirms it.
            fixture.wait(100);
            ASSERT_TRUE(sheet->property("closing").toBool());
        }
        QMetaObject::invokeMethod(sheet, "showSaved");
        EXPECT_FALSE(sheet->property("closing").toBool());
        // Waits past the time the interrupted closing would have needed. If showSaved had not
        // cancelled it, the sheet would be hidden by now.
        fixture.wait(600);
        EXPECT_TRUE(sheet->property("visible").toBool());
        EXPECT_TRUE(button->isEnabled()) << closing;
        QQuickItem *message = fixture.item(u"pdfSavedMessage"_s);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->property("text").toString(), I18n::t(u"duzova.pdfSaved.message"_s));
        // The count carries over from earlier clicks and rounds, so only the increase is compared.
        const int before = fixture.root()->property("opens").toInt();
        fixture.click(button);
        EXPECT_EQ(fixture.root()->property("opens").toInt(), before + 1);
    }
}

// On the iPhone a saved report whose folder does not open is told by its place in the Files application.
TEST(PdfSavedSheetOnIOS, NamesThePlaceInTheFilesApplication)
{
    QmlFixture fixture(u"ios"_s);
    fixture.load(R"(import Tavrin.Report
Item {
    property alias actions: actions
    PdfFileActions { id: actions; onSaved: sheet.showSaved(); onFolderError: text => sheet.showFolderError(text) }
    PdfSavedSheet { id: sheet; objectName: "pdfSaved"; onOpenSavedPdfFolder: actions.openSavedFolder() }
})");
    QObject *actions = fixture.root()->property("actions").value<QObject *>();
    QMetaObject::invokeMethod(actions, "exportPdf", Q_ARG(QVariant, QString::fromUtf8(SheetResult)));
    // The export reaches the sheet through onSaved, so finding the button shows that the two are
    // connected.
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"pdfSavedOpenFolder"_s); }));
    fixture.wait(600);
    EXPECT_TRUE(fixture.shownTexts().contains(I18n::t(u"duzova.pdfSaved.title"_s)));
    // Set after saving and before the click, so that only opening the folder fails.
    fixture.device().phone().opensUrls = false;
    fixture.click(fixture.item(u"pdfSavedOpenFolder"_s));
    const QString place = I18n::path(I18n::t(u"duzova.pdfSaved.iosLocation"_s));
    ASSERT_TRUE(fixture.waitFor(
        [&] { return fixture.item(u"pdfSavedMessage"_s)->property("text").toString().endsWith(u'\n' + place); }));
    // The property alone would not prove that the text is on screen, so the shown texts are
    // searched as well.
    EXPECT_TRUE(fixture.shownTexts().contains(fixture.item(u"pdfSavedMessage"_s)->property("text").toString()));
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}
