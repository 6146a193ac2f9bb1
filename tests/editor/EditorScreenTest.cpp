#include "ProjectScreen.h"
#include "editor/PieceModel.h"
#include "localization/Convert_Numbers.h"
#include "localization/I18n.h"
#include "optimization/OptimizationLoadingState.h"
#include "state/PubValue.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tavrin_EditorPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_OptimizationPlugin)

using namespace Qt::StringLiterals;

namespace {

const QByteArray Screen = "import Tavrin.Editor\nNewProjectScreen { }\n";

// The editor on a sheet project of two pieces, in a window of the given size.
class EditorScreen : public ProjectScreen
{
public:
    explicit EditorScreen(QSize size = {480, 840}, const QString &platform = {})
        : ProjectScreen(platform)
    {
        open(Screen, u"کابینت آشپزخانه"_s, size);
    }

    QStringList pieces() { return file.rows(u"SELECT width, height, count FROM Order_details ORDER BY id"_s); }
    QString summaryValue(const QString &block)
    {
        QQuickItem *item = fixture.item(block);
        for (QQuickItem *child : item->childItems())
            if (child->objectName() == u"summaryValue")
                return child->property("text").toString();
        return {};
    }
    QObject *firstRow() { return qobject_cast<PieceModel *>(part("pieces"))->rows()->rowAt(0); }
    // The visible item of that name on the same line of the grid as another.
    QQuickItem *inRowOf(const QQuickItem *cell, const QString &name)
    {
        QList<QQuickItem *> items{fixture.root()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            if (item->objectName() == name && item->isVisible()
                && std::abs(item->mapToScene({0, 0}).y() - cell->mapToScene({0, 0}).y()) < 10)
                return item;
            items.append(item->childItems());
        }
        return nullptr;
    }
    qint64 lastId() { return file.value(u"SELECT max(id) FROM Order_details"_s).toLongLong(); }
};

TEST(EditorScreen, TypesALongListFromTheKeyboard)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    const qint64 second = screen.lastId();
    fixture.click(fixture.item(QString::number(second) + u"Width"_s));
    // Focus selects the whole text, so typing replaces it; Persian digits are stored as Latin ones.
    fixture.type(u"۱۲۵"_s);
    EXPECT_EQ(screen.summaryValue(u"summaryTotal"_s).left(4), u"4.23"_s) << "the total follows each keystroke";
    fixture.key(Qt::Key_Return);
    fixture.type(u"۴۰"_s);
    fixture.key(Qt::Key_Return);
    fixture.type(u"۳"_s);
    fixture.key(Qt::Key_Return);
    // Past the last row a new row comes, with the focus in its width.
    ASSERT_TRUE(fixture.waitFor([&] { return screen.pieces().size() == 3; }));
    const QString added = QString::number(screen.lastId()) + u"Width"_s;
    ASSERT_TRUE(fixture.waitFor([&] {
        QQuickItem *input = fixture.find(added);
        return input && input->hasActiveFocus();
    }));
    fixture.type(u"۷۰,۵"_s);
    fixture.key(Qt::Key_Tab);
    EXPECT_EQ(screen.pieces(), (QStringList{u"60.5|40|2"_s, u"125|40|3"_s, u"70.5|0|0"_s}));
    EXPECT_EQ(screen.summaryValue(u"summaryRows"_s), u"3"_s);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// A quick typist's keys come faster than the screen can draw: none of them may wait for a frame or a timer.
TEST(EditorScreen, KeepsEveryDigitOfAListTypedWithoutPause)
{
    for (const bool labels : {false, true}) {
        EditorScreen screen;
        QmlFixture &fixture = screen.fixture;
        if (labels) {
            qobject_cast<PieceModel *>(screen.part("pieces"))->setPreference(u"label"_s, true);
            fixture.wait(100);
        }
        fixture.click(fixture.item(QString::number(screen.lastId() - 1) + u"Width"_s));
        // Far more rows than the grid shows, so rows are made and dropped while the keys come.
        QStringList expected;
        QString keys;
        for (int i = 0; i < 24; ++i) {
            const QString width = QString::number(100 + i) + (i % 3 == 1 ? u",5"_s : QString());
            const QString height = QString::number(30 + i) + (i % 3 == 2 ? u"٫5"_s : QString());
            const QString count = QString::number(i % 9 + 1);
            const QString label = labels ? u"در "_s + QString::number(i) : QString();
            // A keyboard gives Latin digits, a Persian layout Persian ones.
            const QString typed = width + u'\n' + height + u'\n' + count + u'\n';
            keys += i % 2 ? typed : Convert_Numbers::Convert_English2Persian(typed);
            if (labels)
                keys += label + u'\n';
            expected.append(QString(width).replace(u',', u'.') + u'|' + QString(height).replace(u"٫"_s, u"."_s) + u'|'
                            + count + u'|' + label);
        }
        expected.append(u"0|0|0|"_s);
        for (const QChar c : std::as_const(keys)) {
            if (c == u'\n')
                QTest::sendKeyEvent(QTest::Click, fixture.window(), Qt::Key_Return, QString(), Qt::NoModifier);
            else
                QTest::sendKeyEvent(QTest::Click, fixture.window(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        fixture.key(Qt::Key_Tab);
        EXPECT_EQ(screen.file.rows(u"SELECT width, height, count, label FROM Order_details ORDER BY id"_s), expected)
            << (labels ? "with labels" : "without labels");
        EXPECT_EQ(screen.summaryValue(u"summaryRows"_s), u"25"_s);
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

// The grid makes rows again from those that scroll out of view: the field being typed into stays with its row
// while it is out of view, and no other row takes its keys.
TEST(EditorScreen, AFieldScrolledOutOfViewKeepsItsRow)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    auto *pieces = qobject_cast<PieceModel *>(screen.part("pieces"));
    const qint64 first = screen.lastId() - 1;
    for (int i = 0; i < 40; ++i)
        pieces->addRow();
    fixture.wait(50);
    QQuickItem *list = fixture.item(u"pieceList"_s);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    fixture.wait(50);
    fixture.click(fixture.item(QString::number(first) + u"Width"_s));
    fixture.type(u"77"_s);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    fixture.wait(100);
    fixture.type(u"5"_s);
    // Back at the top, the rows are shown by delegates that scrolled out before.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    fixture.wait(100);
    fixture.type(u"9"_s);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    fixture.wait(100);
    fixture.type(u"1"_s);
    pieces->commitPending();
    const QStringList stored = screen.pieces();
    ASSERT_EQ(stored.size(), 42);
    // A delegate set aside still holds the place of the row that it showed last: it takes no focus for that place.
    QObject *grid = fixture.item(u"pieceGrid"_s);
    for (const int position : {35, 3, 20, 38, 1, 30}) {
        QMetaObject::invokeMethod(grid, "focusCell", Q_ARG(QVariant, position), Q_ARG(QVariant, u"width"_s));
        fixture.wait(30);
        const QString name = pieces->rows()->rowAt(position)->value(u"id"_s).toString() + u"Width"_s;
        QQuickItem *focused = fixture.window()->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->objectName(), name) << position;
        EXPECT_TRUE(focused->isVisible()) << position;
    }
    EXPECT_EQ(stored.first().section(u'|', 0, 0), u"77591"_s);
    EXPECT_EQ(stored.mid(2), QStringList(40, u"0|0|0"_s));
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(EditorScreen, BackClosesSheetsFirstThenLeaves)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    QSignalSpy left(fixture.root(), SIGNAL(dispatched(QString)));
    for (const char *name : {"materialSheet", "settingsSheet", "edgeBandSheet"}) {
        QObject *sheet = screen.part(name);
        if (QByteArray(name) == "settingsSheet")
            QMetaObject::invokeMethod(sheet, "show");
        else
            QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, QVariant::fromValue(screen.firstRow())));
        ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); })) << name;
        QMetaObject::invokeMethod(fixture.root(), "back");
        EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); })) << name;
        EXPECT_EQ(left.size(), 0);
    }
    QMetaObject::invokeMethod(fixture.root(), "back");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().first().toString(), u"complete"_s);
}

TEST(EditorScreen, AMethodLinkOpensItsStockAndComesBack)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    QSignalSpy left(fixture.root(), SIGNAL(dispatched(QString)));
    fixture.click(fixture.item(QString::number(screen.lastId()) + u"Count"_s));
    fixture.type(u"7"_s);
    fixture.click(fixture.item(u"methodLink"_s));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().first().toString(), u"pagesPage"_s);
    // The catalogue's back key brings the editor again, with what was being typed stored.
    EXPECT_TRUE(PubValue::RETURN_TO_NEW_PROJECT_PAGE);
    EXPECT_EQ(screen.pieces().last(), u"400|300|7"_s);
    PubValue::RETURN_TO_NEW_PROJECT_PAGE = false;
}

TEST(EditorScreen, TheInventoryCardTellsOfAManualPriority)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    screen.file.exec(u"UPDATE Settings SET sheetPriority = 'Manual'"_s);
    QQuickItem *optimize = fixture.item(u"optimizeButton"_s);
    const double before = optimize->y();
    auto *pieces = qobject_cast<PieceModel *>(screen.part("pieces"));
    pieces->setMethod(1);
    EXPECT_EQ(fixture.item(u"methodCards"_s)->height(), 250);
    EXPECT_EQ(optimize->y() - before, 72);
    fixture.item(u"editorPage"_s)->setProperty("contentY", 400);
    fixture.wait(50);
    fixture.screenshot(u"editor-manual-priority"_s);
    pieces->setMethod(0);
    EXPECT_EQ(optimize->y(), before);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(EditorScreen, WithoutANetworkNothingIsSent)
{
    EditorScreen screen({480, 840}, u"android-web"_s);
    QmlFixture &fixture = screen.fixture;
    fixture.device().phone().reachable = false;
    fixture.click(fixture.item(u"optimizeButton"_s));
    QObject *toast = screen.part("toast");
    EXPECT_TRUE(fixture.waitFor([&] { return toast->property("visible").toBool(); }));
    EXPECT_EQ(toast->property("text").toString(), I18n::t(u"newProject.networkError"_s));
    EXPECT_FALSE(screen.part("run")->property("running").toBool());
}

TEST(EditorScreen, TheProgressViewRedrawsAtEveryReply)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    QObject *progress = screen.part("progressView");
    auto *state = qobject_cast<OptimizationLoadingState *>(screen.part("run")->property("progress").value<QObject *>());
    ASSERT_TRUE(state);
    progress->setProperty("running", true);
    ASSERT_TRUE(fixture.waitFor([&] { return progress->property("opened").toBool(); }));
    auto step = [&](int index) { return fixture.item(u"progressStep"_s + QString::number(index)); };
    auto badge
        = [&](int index) { return step(index)->findChild<QQuickItem *>(u"stepBadge"_s)->property("text").toString(); };
    auto fill = [&](int index) {
        QQuickItem *bar = step(index)->findChild<QQuickItem *>(u"stepFill"_s);
        return bar->isVisible() ? bar->width() / bar->parentItem()->width() : 0.0;
    };
    state->update(u"queued"_s, 3, 10);
    EXPECT_EQ(badge(0),
              I18n::format(u"newProject.loading.queueBadge"_s, {{u"position"_s, u"۳"_s}, {u"total"_s, u"۱۰"_s}}));
    EXPECT_DOUBLE_EQ(fill(0), 0.25) << "the queue step slides a quarter bar";
    state->update(u"RUNNING"_s, {}, {}, u"42.6%"_s);
    EXPECT_EQ(badge(1), u"۴۳٪"_s);
    EXPECT_DOUBLE_EQ(fill(0), 1) << "a passed step is full";
    EXPECT_DOUBLE_EQ(fill(1), 0.25) << "the percentage is no length";
    EXPECT_DOUBLE_EQ(fill(2), 0);
    state->finish();
    for (int index = 0; index < 3; ++index)
        EXPECT_DOUBLE_EQ(fill(index), 1) << index;
    fixture.screenshot(u"editor-progress-finished"_s);
    progress->setProperty("running", false);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// A run that reached the queue's third place and 40 % and then failed leaves nothing of that in the next run's view.
TEST(EditorScreen, EachRunItsOwnProgress)
{
    ScriptedServer server;
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    server.signIn(ScriptedServer::Token);
    server.script(
        "POST", u"/api/v2/calc"_s,
        {{.status = 202, .body = R"({"operationId": "a", "status": "queued", "queue": {"position": 3, "total": 10},
                               "checkAfterMs": 500})"},
         {.status = 500, .delay = std::chrono::milliseconds(3000)}});
    server.script("GET", u"/api/v2/calc/status/a"_s,
                  {{.body = R"({"status": "running", "progress": 40})"}, {.status = 404}});
    QObject *run = screen.part("run");
    auto *state = qobject_cast<OptimizationLoadingState *>(run->property("progress").value<QObject *>());
    // The second piece is made to fit the sheet.
    fixture.click(fixture.item(QString::number(screen.lastId()) + u"Width"_s));
    fixture.type(u"100"_s);
    fixture.key(Qt::Key_Return);
    fixture.type(u"100"_s);
    auto badge = [&] {
        return fixture.item(u"progressStep0"_s)->findChild<QQuickItem *>(u"stepBadge"_s)->property("text").toString();
    };

    fixture.click(fixture.item(u"optimizeButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return state->progress() == 40; }, 10000))
        << screen.part("toast")->property("text").toString().toStdString();
    ASSERT_TRUE(state->queueKnown());
    ASSERT_TRUE(fixture.waitFor([&] { return !run->property("running").toBool(); }, 10000));

    fixture.click(fixture.item(u"optimizeButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return run->property("running").toBool(); }));
    EXPECT_EQ(state->stageIndex(), 0);
    EXPECT_FALSE(state->queueKnown());
    EXPECT_EQ(state->progress(), 0);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"progressStep0"_s); }));
    EXPECT_EQ(badge(), I18n::t(u"newProject.loading.queueWaiting"_s));
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(EditorScreen, PicksAMaterialAndSetsEdgeBands)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    fixture.click(fixture.item(u"materialButton"_s));
    QObject *materials = screen.part("materialSheet");
    ASSERT_TRUE(fixture.waitFor([&] { return materials->property("opened").toBool(); }));
    fixture.screenshot(u"editor-material-sheet"_s);
    fixture.click(fixture.item(u"materialRow6"_s));
    EXPECT_TRUE(fixture.waitFor([&] { return !materials->property("visible").toBool(); }));
    EXPECT_EQ(screen.file.value(u"SELECT productId FROM Order_details ORDER BY id LIMIT 1"_s).toInt(), 6);

    // The bands are stored on apply only.
    QObject *bands = screen.part("edgeBandSheet");
    QMetaObject::invokeMethod(bands, "openFor", Q_ARG(QVariant, QVariant::fromValue(screen.firstRow())));
    ASSERT_TRUE(fixture.waitFor([&] { return bands->property("opened").toBool(); }));
    fixture.click(fixture.item(u"edgeTopSwitch"_s));
    QQuickItem *picker = fixture.item(u"edgeSizePicker"_s);
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0) << "a 2-mm row opens at 2 mm";
    fixture.click(picker);
    // The list lays its choices out a frame after it opens.
    ASSERT_TRUE(fixture.waitFor([&] {
        QQuickItem *four = fixture.find(u"edgeSize4"_s);
        return four && four->y() > 0;
    }));
    fixture.screenshot(u"editor-edge-size-picker"_s);
    fixture.click(fixture.item(u"edgeSize4"_s));
    fixture.screenshot(u"editor-edge-band-sheet"_s);
    fixture.click(fixture.item(u"edgeBandApply"_s));
    EXPECT_TRUE(fixture.waitFor([&] { return !bands->property("visible").toBool(); }));
    EXPECT_EQ(screen.file.rows(u"SELECT edgeTop, edgeBottom, edgeSize FROM Order_details ORDER BY id LIMIT 1"_s),
              QStringList{u"1|0|4"_s});
    QMetaObject::invokeMethod(bands, "openFor", Q_ARG(QVariant, QVariant::fromValue(screen.firstRow())));
    ASSERT_TRUE(fixture.waitFor([&] { return bands->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 1) << "a 4-mm row opens at 4 mm";
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

TEST(EditorScreen, LooksRightAtPhoneAndDesktopSizes)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        EditorScreen screen(size);
        QmlFixture &fixture = screen.fixture;
        const QString tag = u"%1x%2"_s.arg(size.width()).arg(size.height());
        fixture.wait(120);
        fixture.screenshot(u"editor-"_s + tag);
        QObject *settings = screen.part("settingsSheet");
        QMetaObject::invokeMethod(settings, "show");
        ASSERT_TRUE(fixture.waitFor([&] { return settings->property("opened").toBool(); }));
        fixture.screenshot(u"editor-settings-"_s + tag);
        QMetaObject::invokeMethod(settings, "dismiss", Q_ARG(QVariant, 0));
        ASSERT_TRUE(fixture.waitFor([&] { return !settings->property("visible").toBool(); }));
        QObject *progress = screen.part("progressView");
        progress->setProperty("running", true);
        ASSERT_TRUE(fixture.waitFor([&] { return progress->property("opened").toBool(); }));
        fixture.wait(200);
        fixture.screenshot(u"editor-progress-"_s + tag);
        progress->setProperty("running", false);
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

} // namespace

namespace {

TEST(EditorScreen, MarksTooBigPiecesAndSwitchesRowsOff)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    const QString second = QString::number(screen.lastId());
    // 400 x 300 fits no 366 x 183 sheet, turned or not: its width and height turn red.
    QQuickItem *width = fixture.item(second + u"Width"_s);
    EXPECT_EQ(width->property("color").value<QColor>(), QColor(u"#E53935"_s));
    EXPECT_EQ(fixture.item(second + u"Height"_s)->property("color").value<QColor>(), QColor(u"#E53935"_s));

    auto *pieces = qobject_cast<PieceModel *>(screen.part("pieces"));
    pieces->setPreference(u"rowEnabled"_s, true);
    fixture.wait(100);
    width = fixture.item(second + u"Width"_s);
    fixture.click(width);
    fixture.type(u"۹۹"_s);
    QQuickItem *tick = screen.inRowOf(width, u"gridSelectButton"_s);
    ASSERT_TRUE(tick);
    fixture.click(tick);
    // The typed width is kept, the row is stored off, and the toast says so.
    EXPECT_EQ(screen.file.rows(u"SELECT width, isEnable FROM Order_details ORDER BY id DESC LIMIT 1"_s),
              QStringList{u"99|0"_s});
    QObject *toast = screen.part("toast");
    EXPECT_TRUE(fixture.waitFor([&] { return toast->property("visible").toBool(); }));
    EXPECT_EQ(toast->property("text").toString(), I18n::t(u"newProject.pieceDisabled"_s));
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// The enable tick answers Enter as a tap, and the keys stay on it while the rows are read again, so the same key
// switches the piece back on.
TEST(EditorScreen, TheEnableTickKeepsTheKeys)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    qobject_cast<PieceModel *>(screen.part("pieces"))->setPreference(u"rowEnabled"_s, true);
    fixture.wait(100);
    QQuickItem *width = fixture.item(u"1Width"_s);
    fixture.click(width);
    ASSERT_TRUE(fixture.waitFor([&] { return width->hasActiveFocus(); }));
    for (int step = 0; step < 8 && fixture.focusedCell() != u"0:gridSelectButton"; ++step)
        fixture.key(Qt::Key_Tab);
    ASSERT_EQ(fixture.focusedCell(), u"0:gridSelectButton"_s);
    for (const char *stored : {"0", "1"}) {
        fixture.key(Qt::Key_Return);
        fixture.wait(50);
        EXPECT_EQ(screen.file.value(u"SELECT isEnable FROM Order_details ORDER BY id LIMIT 1"_s).toString(),
                  QString::fromLatin1(stored));
        EXPECT_EQ(fixture.focusedCell(), u"0:gridSelectButton"_s) << stored;
    }
}

} // namespace

TEST(EditorScreen, ALostSessionOpensTheCodeSheet)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    QMetaObject::invokeMethod(screen.part("run"), "verificationNeeded");
    QObject *sheet = screen.part("verificationSheet");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(fixture.waitFor([&] { return sheet->property("visible").toBool(); }));
    // The sheet ignores the back key: the screen does not leave while it is open.
    QSignalSpy left(fixture.root(), SIGNAL(dispatched(QString)));
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, QVariant()));
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(left.size(), 0);
}

// With a keyboard, Tab goes through every cell of the pieces in reading order, row after row, and Shift+Tab back.
TEST(EditorScreen, TabGoesThroughTheCellsInReadingOrder)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        EditorScreen screen(size);
        QmlFixture &fixture = screen.fixture;
        QQuickItem *first = fixture.item(u"1Width"_s);
        fixture.click(first);
        ASSERT_TRUE(fixture.waitFor([&] { return first->hasActiveFocus(); }));
        const QStringList expected{u"0:height"_s,         u"0:count"_s, u"0:rotationBox"_s, u"0:gridDeleteButton"_s,
                                   u"1:materialButton"_s, u"1:width"_s, u"1:height"_s,      u"1:count"_s};
        EXPECT_EQ(fixture.tabThrough(int(expected.size())), expected) << size.width();
        const QStringList back{u"1:height"_s,      u"1:width"_s, u"1:materialButton"_s, u"0:gridDeleteButton"_s,
                               u"0:rotationBox"_s, u"0:count"_s, u"0:height"_s,         u"0:width"_s};
        EXPECT_EQ(fixture.tabThrough(int(back.size()), false), back) << size.width();
    }
}

// The keys go the way the screen is read in either direction: the three icons above the grid from the start side,
// then the grid's first cell.
TEST(EditorScreen, TabFollowsReading)
{
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(QString::fromLatin1(locale));
        EditorScreen screen({480, 840});
        QmlFixture &fixture = screen.fixture;
        QQuickItem *field = fixture.item(u"1Width"_s);
        fixture.click(field);
        ASSERT_TRUE(fixture.waitFor([&] { return field->hasActiveFocus(); }));
        ASSERT_EQ(fixture.tabThrough(1, false), QStringList{u"0:materialButton"_s}) << locale;
        // Backwards from the grid's first cell, so the way read forwards is the reverse.
        QStringList way;
        QList<double> xs;
        for (int press = 0; press < 3; ++press) {
            fixture.key(Qt::Key_Backtab, Qt::ShiftModifier);
            fixture.wait(10);
            const QQuickItem *focused = fixture.window()->activeFocusItem();
            way.prepend(focused->objectName());
            xs.prepend(focused->mapToScene({focused->width() / 2, 0}).x());
        }
        EXPECT_EQ(way,
                  QStringList({u"spreadsheetExportButton"_s, u"spreadsheetImportButton"_s, u"quickSettingsButton"_s}))
            << locale;
        for (int at = 1; at < 3; ++at)
            EXPECT_EQ(xs[at] < xs[at - 1], I18n::isRTL()) << locale << " " << way[at].toStdString();
    }
    I18n::setLocale(u"fa"_s);
}

// A resize keeps the piece strip where the user scrolled it: only the first build and a change of the columns fit it
// to its start again.
TEST(EditorScreen, AResizeKeepsTheGridWhereItWasScrolled)
{
    EditorScreen screen({360, 640});
    QmlFixture &fixture = screen.fixture;
    QQuickItem *scroller = fixture.item(u"gridScroller"_s);
    // Right to left the strip opens at its far end, where the material column stands.
    ASSERT_TRUE(fixture.waitFor([&] { return scroller->property("contentX").toReal() > 20; }));
    scroller->setProperty("contentX", 10);
    fixture.root()->setWidth(350);
    fixture.wait(150);
    EXPECT_EQ(scroller->property("contentX").toReal(), 10);
}

// On a phone the summary's figures and captions stay inside their blocks, clear of the icons and dividers; also
// where the bar has its full size but hardly any gaps (390 is the width of a widened phone stage).
TEST(EditorScreen, TheSummaryFitsItsBlocksOnANarrowPhone)
{
    for (const int width : {360, 390, 420}) {
        EditorScreen screen({width, 640});
        QmlFixture &fixture = screen.fixture;
        for (const QString &block : {u"summaryRows"_s, u"summaryPieces"_s, u"summaryTotal"_s}) {
            int texts = 0;
            for (QQuickItem *child : fixture.item(block)->childItems()) {
                if (!child->inherits("QQuickText"))
                    continue;
                ++texts;
                EXPECT_LE(child->property("contentWidth").toDouble(), child->width() + 0.5)
                    << width << " " << block.toStdString() << " " << child->property("text").toString().toStdString();
                EXPECT_GE(child->x(), -0.5) << width << " " << block.toStdString();
                EXPECT_LE(child->x() + child->width(), fixture.item(block)->width() + 0.5)
                    << width << " " << block.toStdString();
            }
            EXPECT_EQ(texts, 3) << block.toStdString();
        }
        fixture.screenshot(u"editor-summary-%1"_s.arg(width));
    }
}

// Read back from the screen, a summary's value and its unit stand a space's width apart in either language, at a
// phone's widths and a wide window's, the value read first: a pixel apart, "۳۸.۷۲متر مربع" reads as one word.
TEST(EditorScreen, ValueAndUnitApart)
{
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(QString::fromLatin1(locale));
        for (const int width : {360, 390, 480, 1280}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            EditorScreen screen({width, width > 480 ? 800 : 640});
            QmlFixture &fixture = screen.fixture;
            for (const QString &block : {u"summaryPieces"_s, u"summaryTotal"_s}) {
                QQuickItem *value = fixture.item(block)->findChild<QQuickItem *>(u"summaryValue"_s);
                QQuickItem *unit = fixture.item(block)->findChild<QQuickItem *>(u"summaryUnit"_s);
                ASSERT_TRUE(value && unit);
                // Where the letters are drawn, not their boxes.
                const QRectF v = value->mapRectToScene(value->boundingRect());
                const QRectF u = unit->mapRectToScene(unit->boundingRect());
                const double space = QFontMetricsF(value->property("font").value<QFont>()).horizontalAdvance(u' ');
                ASSERT_GT(space, 1);
                const double gap = I18n::isRTL() ? v.left() - u.right() : u.left() - v.right();
                EXPECT_GE(gap, space - 0.01) << block.toStdString() << ": " << value->property("text").toString()
                                             << " and " << unit->property("text").toString();
                EXPECT_LE(gap, space + 0.5) << block.toStdString();
            }
            // Nor does any text run into its block's icon.
            for (const QString &block : {u"summaryRows"_s, u"summaryPieces"_s, u"summaryTotal"_s}) {
                const QQuickItem *icon = fixture.item(block)->findChild<QQuickItem *>(u"summaryIcon"_s);
                ASSERT_TRUE(icon);
                const QRectF drawnIcon = icon->mapRectToScene(icon->boundingRect());
                for (const QString &name : {u"summaryValue"_s, u"summaryUnit"_s, u"summaryCaption"_s}) {
                    const QQuickItem *text = fixture.item(block)->findChild<QQuickItem *>(name);
                    if (!text || !text->isVisible())
                        continue;
                    const double drawn = text->property("contentWidth").toDouble();
                    const QRectF box = text->mapRectToScene(text->boundingRect());
                    const double left = name == u"summaryCaption" ? box.center().x() - drawn / 2 : box.left();
                    const double room = I18n::isRTL() ? drawnIcon.left() - (left + drawn) : left - drawnIcon.right();
                    EXPECT_GE(room, 2) << block.toStdString() << " " << text->property("text").toString().toStdString();
                }
            }
            fixture.screenshot(u"editor-summary-%1-%2"_s.arg(QString::fromLatin1(locale)).arg(width));
        }
    }
    I18n::setLocale(u"fa"_s);
}

// In a wide window the summary keeps its type size: the caption of the rows is not squeezed into its box.
TEST(EditorScreen, TheSummaryKeepsItsTypeSizeInAWideWindow)
{
    EditorScreen screen({1280, 800});
    int captions = 0;
    for (QQuickItem *child : screen.fixture.item(u"summaryRows"_s)->childItems()) {
        if (!child->inherits("QQuickText") || child->objectName() == u"summaryValue"
            || child->objectName() == u"summaryUnit")
            continue;
        ++captions;
        EXPECT_EQ(child->property("font").value<QFont>().pixelSize(), 11);
        EXPECT_LE(child->property("contentWidth").toDouble(), child->width() + 0.5) << "whole in its box";
    }
    EXPECT_EQ(captions, 1);
    // Nor the value with its unit.
    for (QQuickItem *child : screen.fixture.item(u"summaryTotal"_s)->childItems()) {
        if (child->objectName() == u"summaryValue" || child->objectName() == u"summaryUnit") {
            EXPECT_EQ(child->property("font").value<QFont>().pixelSize(), 11);
        }
    }
}

TEST(EditorScreen, DeletingARowAsksWithTheTypedSizesAndRemovesIt)
{
    EditorScreen screen;
    QmlFixture &fixture = screen.fixture;
    const qint64 second = screen.lastId();
    QQuickItem *width = fixture.item(QString::number(second) + u"Width"_s);
    fixture.click(width);
    fixture.type(u"۷۵"_s);
    fixture.click(screen.inRowOf(width, u"gridDeleteButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"deleteQuestionText"_s) != nullptr; }));
    EXPECT_TRUE(fixture.item(u"deleteQuestionText"_s)->property("text").toString().contains(u"×75 "_s));
    fixture.click(fixture.item(u"deleteQuestionYes"_s));
    EXPECT_TRUE(fixture.waitFor([&] { return screen.pieces().size() == 1; }));
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.find(u"deleteQuestionText"_s) == nullptr; }));
    EXPECT_EQ(fixture.find(QString::number(second) + u"Width"_s), nullptr);
}
