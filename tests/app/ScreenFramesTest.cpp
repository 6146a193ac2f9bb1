/*
 * Loads QML screens into a QmlFixture, brings them to a settled state and compares their geometry,
 * texts and pixels with computed values. A Frame row names the QML, the data to prepare, the step
 * that shows it and its Figures; measure() runs such a row at several window sizes, and the row's
 * lambdas read the screen through a Screen handle. Tests of a motion hold one screen in a Loaded,
 * and the back key test drives the whole shell through a Journey. The locale, PubValue and the
 * DbTransaction instance are shared by all of them, so they are set before a screen is loaded and
 * put back once it is gone.
 */
#include "../data/Database.h"
#include "../editor/TwoPieceProject.h"
#include "editor/PieceModel.h"
#include "localization/I18n.h"
#include "optimization/OptimizationJobClient.h"
#include "optimization/OptimizationResult.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/QmlFixture.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"
#include "viewer/LayoutCanvas.h"
#include "viewer/PlanFixtures.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// The figures of the screens, each measured on a phone and in a wide window: where the parts of a screen stand and
// how big they are, in the screen as it is built, after the step that shows them.
namespace {

// The window's size in logical points, from which the expected values are computed: a box of W -
// 142 is 218 wide in a window of 360.
struct Stage
{
    double w, h;
};

// What a row looks at: the screen, the fixture that holds it, and its items by name, popups included.
struct Screen
{
    // The handle only borrows the fixture and the root, so both must outlive it and every lambda
    // that is called with it.
    QmlFixture &fixture;
    QQuickItem *root;
    Stage stage;

    QQuickItem *item(const char *name) const { return fixture.find(QString::fromLatin1(name)); }
    // Searches the object tree below the root and returns a plain QObject, so it also serves
    // things that are read through properties alone, such as a sheet's opened and y. Cast the
    // result before using it as an item.
    QObject *object(const char *name) const { return root->findChild<QObject *>(QString::fromLatin1(name)); }
    // An expression in the screen's own scope, its ids included.
    QVariant eval(const char *expression) const { return evalIn(root, expression); }
    // In the scope of the file that made this object, with that file's ids.
    QVariant evalIn(QObject *object, const char *expression) const
    {
        // The context supplies the ids of the file that made the object, and the object itself is
        // the scope, so its own properties can be written without a prefix. Passing another object
        // therefore changes which ids an expression can see.
        QQmlExpression e(qmlContext(object), object, QString::fromUtf8(expression));
        const QVariant value = e.evaluate();
        // A failing expression is reported but does not stop the test: the value returned is then
        // invalid, and number() turns it into 0.
        if (e.hasError())
            ADD_FAILURE() << expression << ": " << e.error().toString().toStdString();
        return value;
    }
    // The conversion is not checked, so an expression that gives something other than a number
    // also reads as 0.
    double number(const char *expression) const { return eval(expression).toDouble(); }
    QRectF scene(const char *name) const
    {
        // The box is mapped through all ancestors, so their offsets and scales are included. A
        // missing item records a failure and gives an empty rectangle, which lets the figure's
        // arithmetic go on without a null pointer.
        QQuickItem *found = item(name);
        EXPECT_TRUE(found) << "no " << name;
        return found ? found->mapRectToScene({0, 0, found->width(), found->height()}) : QRectF();
    }
    static QRectF sceneOf(QQuickItem *found)
    {
        EXPECT_TRUE(found);
        return found ? found->mapRectToScene({0, 0, found->width(), found->height()}) : QRectF();
    }
    // Within another item, as the other item's children are placed.
    QRectF within(const char *name, const char *in) const
    {
        // Only the outer item's corner is subtracted; both rectangles stay in scene units. With
        // the outer top at 100 and the item's top at 188, the result starts at 88.
        const QRectF outer = scene(in);
        return scene(name).translated(-outer.topLeft());
    }
    // Calls the sheet's function, waits for opened and then lets it rest, so that positions read
    // afterwards no longer move. An ASSERT here leaves only this method: the caller still goes on,
    // with the failure already recorded.
    void open(const char *sheet, const char *function = "show") const
    {
        QObject *found = object(sheet);
        ASSERT_TRUE(found) << "no " << sheet;
        QMetaObject::invokeMethod(found, function);
        ASSERT_TRUE(fixture.waitFor([&] { return found->property("opened").toBool(); })) << sheet;
        fixture.wait(400);
    }
};

// A property of an item that may be missing, which then fails the figure instead of the program.
double valueOf(QObject *object, const char *property)
{
    EXPECT_TRUE(object) << "no item for " << property;
    return object ? object->property(property).toDouble() : -1;
}

// One measured value and the value it must have. Both functions are arguments of a single
// EXPECT_NEAR, whose order of evaluation is not fixed, so neither may rely on the other having
// run; what they need on the screen they must bring about themselves or find there from the show
// step.
struct Figure
{
    const char *what;
    std::function<double(const Screen &)> actual;
    std::function<double(const Screen &)> expected;
    // Wide enough for a position that was rounded to a whole point: 12.5 against 13 differs by 0.5
    // and passes, 12.4 differs by 0.6 and fails. Figures that check the rounding itself pass a
    // smaller value.
    double within = 0.51;
};

// One row of the table. measure() calls prepare before the QML is loaded and show after it, then
// goes through the figures in their order on the same screen, so a figure that clicks or sets a
// property changes what the later ones see.
struct Frame
{
    const char *name;
    const char *qml;
    std::function<void(Database &)> prepare;
    // Brings the screen to the state in which its figures hold.
    std::function<void(const Screen &)> show;
    std::vector<Figure> figures;
    const char *locale = "fa";
};

// Opens the given file as the shared DbTransaction. Steps that store or read through getInstance()
// must come after this, and the instance has to be dropped before the Database object goes away.
void database(Database &file)
{
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
}

// Builds a prepare step for the viewer. It keeps the function rather than the plan, so each window
// size gets a freshly built result. With stockHeld the project id and the order id of the
// inventory context are both 5; otherwise the project id is 0 and there is no context.
std::function<void(Database &)> result(QJsonObject (*plan)(), bool stockHeld = false)
{
    return [plan, stockHeld](Database &file) {
        database(file);
        // Cleared in either case, so that a context set earlier cannot turn a plain result into
        // one with stock held.
        PubValue::INVENTORY_CONTEXT.reset();
        PubValue::PROJECT_ID = stockHeld ? 5 : 0;
        if (stockHeld)
            PubValue::INVENTORY_CONTEXT = QJsonObject{{"orderId", 5}, {"operationId", "5-1700000000000-1"}};
        PubValue::JSON = plan();
    };
}

// result() takes a function without parameters, so the arguments of many() have to be bound in a
// function of their own.
QJsonObject eightLayouts()
{
    return PlanFixtures::many(8, 3);
}

void editorProject(Database &file)
{
    openTwoPieceProject(file.path(), u"کابینت آشپزخانه"_s);
}

// The show step shared by the viewer's rows. It returns once the root reports drawn and the
// content is fully opaque, since sizes and pixels read before that belong to an unfinished screen.
void drawn(const Screen &screen)
{
    ASSERT_TRUE(screen.fixture.waitFor([&] { return screen.root->property("drawn").toBool(); }));
    // Invoked before anything is measured, so that the content is not read while an entry scroll
    // is moving it.
    QMetaObject::invokeMethod(screen.root, "cancelEntryScroll");
    QQuickItem *content = screen.item("resultContent");
    // The content is tested first, so the wait never dereferences a missing item. Comparing with
    // exactly 1 means that the fade has ended, not merely begun.
    ASSERT_TRUE(content && screen.fixture.waitFor([&] { return content->opacity() == 1; }));
}

// Taken relative to the content rather than to the window, so the value stays the same wherever
// the content is scrolled.
double bottomIn(const Screen &s, const char *name)
{
    return s.within(name, "resultContent").bottom();
}

double contentHeight(const Screen &s)
{
    return valueOf(s.item("resultContent"), "height");
}

// Where the selected tab's left edge stands in the strip: centred, or as near as the strip's ends allow; the first
// tab at the right end in right to left.
double centredTab(const Screen &s)
{
    QQuickItem *list = s.item("pageTabList");
    if (!list)
        return -1;
    const double strip = list->width();
    const int count = int(s.number("viewer.tabs.length"));
    const int index = int(s.number("viewer.selectedIndex"));
    // Tabs are 94 wide with gaps of 8, so eight of them take 8 * 94 + 7 * 8 = 808, and each next
    // tab starts 102 further on. These numbers repeat the strip's own layout and have to change
    // with it.
    const double tab = 94, step = tab + 8, all = count * tab + (count - 1) * 8;
    // Counts the tab's place from the left edge. In right to left the order is mirrored: index 4
    // of eight tabs has 3 tabs to its left, and its left edge lies at 3 * 102 = 306.
    const int fromLeft = I18n::isRTL() ? count - 1 - index : index;
    // When all tabs fit there is nothing to scroll: in a strip of 1000, eight tabs leave 192 free,
    // which in right to left lies at the left. The tab at 306 then stands at 498.
    if (all <= strip)
        return (I18n::isRTL() ? strip - all : 0) + fromLeft * step;
    // The scroll position that would centre the tab, kept within the strip's ends. In a strip of
    // 360 the tab at 306 asks for 306 - 133 = 173 and stands at 133. Index 0 in right to left
    // begins at 714 and asks for 581, is held at 808 - 360 = 448, and stands at 266, flush with
    // the right end.
    const double position = std::clamp(fromLeft * step - (strip - tab) / 2, 0.0, all - strip);
    return fromLeft * step - position;
}

// Lists keep their rows out of the object tree; the item tree has them.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    // Walks the children depth first and goes on below a match, so nested items of the same name
    // are found too. The root itself is not tested, and hidden items are included; a caller that
    // wants only what is seen has to filter.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found += itemsNamed(child, name);
    }
    return found;
}

// Finds the tab through its selected property, because all tabs share one name. Without a selected
// tab it records a failure and returns the list in its place, so that the figure reads a wrong
// number instead of ending the program.
QQuickItem *selectedTab(const Screen &s)
{
    QQuickItem *list = s.item("pageTabList");
    for (QQuickItem *tab : list ? itemsNamed(list, u"pageTab"_s) : QList<QQuickItem *>())
        if (tab->property("selected").toBool())
            return tab;
    ADD_FAILURE() << "no selected tab";
    return list;
}

// Looks only at direct children and returns the first text. inherits() goes by class name along
// the whole chain of base classes, so a QML type built on Text matches as well, and no private Qt
// header is needed. A null item gives null.
QQuickItem *childText(QQuickItem *item)
{
    for (QQuickItem *child : item ? item->childItems() : QList<QQuickItem *>())
        if (child->inherits("QQuickText"))
            return child;
    return nullptr;
}

// The statistics' elapsed badge, within its card.
QRectF statisticsBadge(const Screen &s)
{
    QQuickItem *card = s.item("statisticsSummaryCard");
    // Searched below the card and not below the root, because other summary cards may carry a
    // badge of the same name.
    QQuickItem *badge = card ? card->findChild<QQuickItem *>(u"summaryBadge"_s) : nullptr;
    return Screen::sceneOf(badge).translated(-Screen::sceneOf(card).topLeft());
}

// The scale of a sheet's parts by window width, held between 0.75 and 1.15: a width of 360 gives
// 0.75, 480 gives 1, and 1280 would give 2.67 and is held at 1.15.
double sheetScale(Stage s)
{
    return std::clamp(s.w / 480, 0.75, 1.15);
}

// Where a text is drawn, its alignment within its box taken: the laid-out lines, not the box.
QRectF drawnText(QQuickItem *text)
{
    EXPECT_TRUE(text);
    return text ? text->mapRectToScene(text->boundingRect()) : QRectF();
}

// How far the drawn lines lie below the middle of their box, negative when above. With a box from
// 20 to 40 and lines drawn from 24 to 40, the middles are 30 and 32 and the result is 2.
double drawnMiddleInBox(QQuickItem *text)
{
    return drawnText(text).center().y() - Screen::sceneOf(text).center().y();
}

// The pixel that holds a point of the scene.
QColor pixelAt(const QImage &window, QPointF point)
{
    // Items are placed in logical points while a grabbed window is made of device pixels. At a
    // ratio of 2 the point (10.4, 5) becomes (20.8, 10), and rounding down picks the pixel (20,
    // 10) that contains it.
    const QPointF at = point * window.devicePixelRatio();
    return window.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// From the top of a toast's panel to the top of its drawn text.
double toastTextTop(QQuickItem *toast)
{
    // Both parts are looked up below the toast that was passed in. If either is missing,
    // drawnText() or sceneOf() records the failure and supplies an empty rectangle.
    QQuickItem *label = toast ? toast->findChild<QQuickItem *>(u"toastLabel"_s) : nullptr;
    QQuickItem *panel = toast ? toast->findChild<QQuickItem *>(u"toastPanel"_s) : nullptr;
    return drawnText(label).top() - Screen::sceneOf(panel).top();
}

// The selected tab's second line: the count and its word, each within the tab.
QRectF tabLabel(const Screen &s, const char *name)
{
    QQuickItem *tab = selectedTab(s);
    QQuickItem *label = tab ? tab->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    return Screen::sceneOf(label).translated(-Screen::sceneOf(tab).topLeft());
}

// Computes the expected width from the font itself, since the advance depends on the locale's
// face. The size of 9 must equal the one the tab uses; the 2 is added on top of the advance, so a
// text 20.4 wide needs a box of 22.4.
double boldWidth(const Screen &s, const QString &text)
{
    QFont font(s.eval("I18n.boldFont2").toString());
    font.setPixelSize(9);
    return QFontMetricsF(font).horizontalAdvance(text) + 2;
}

// The figures of a tab's count and word, the same for a sheet's tab and a material's.
std::vector<Figure> tabPair()
{
    // Reads the text that the tab really shows, so the expected width follows the data and the
    // language. The figures capture this lambda by copy because they outlive the call that builds
    // them.
    const auto text = [](const Screen &s, const char *name) {
        QQuickItem *tab = selectedTab(s);
        QQuickItem *label = tab ? tab->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        return label ? label->property("text").toString() : QString();
    };
    return {
        {"the tab's count is as wide as its text in bold and 2",
         [](const Screen &s) { return tabLabel(s, "pageTabCount").width(); },
         [text](const Screen &s) { return boldWidth(s, text(s, "pageTabCount")); }},
        {"and its word too", [](const Screen &s) { return tabLabel(s, "pageTabWord").width(); },
         [text](const Screen &s) { return boldWidth(s, text(s, "pageTabWord")); }},
        {"the count and the word stand 3 apart, the count read first",
         [](const Screen &s) {
             // The part that is read first stands at the right in right to left, so the gap is
             // taken from the other side there. With the word from 20 to 40 and the count from 43
             // to 55, the gap is 43 - 40 = 3.
             const QRectF count = tabLabel(s, "pageTabCount"), word = tabLabel(s, "pageTabWord");
             return I18n::isRTL() ? count.left() - word.right() : word.left() - count.right();
         },
         [](const Screen &) { return 3; }},
        {"the pair is centred in the tab",
         [](const Screen &s) {
             // The two boxes are joined into one rectangle and its middle compared with the tab's:
             // in a tab 94 wide the pair has to be centred on 47, however the width is shared
             // between them.
             const QRectF pair = tabLabel(s, "pageTabCount").united(tabLabel(s, "pageTabWord"));
             return pair.center().x();
         },
         [](const Screen &s) { return valueOf(selectedTab(s), "width") / 2; }},
    };
}

// The sheets the viewer paints, each with its placed labels.
QList<LayoutCanvas *> canvases(const Screen &s)
{
    // Goes through the item tree, since canvases made by a list are not in the object tree.
    // isVisible() is also false when an ancestor is hidden, so canvases of a hidden part are left
    // out.
    QList<LayoutCanvas *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        for (QQuickItem *child : item->childItems()) {
            if (auto *canvas = qobject_cast<LayoutCanvas *>(child); canvas && canvas->isVisible())
                found.append(canvas);
            walk(child);
        }
    };
    walk(s.root);
    return found;
}

// The labels that the screen paints over a piece they do not name; a piece's size and code may lie in their own.
double labelsOnAnotherPiece(const Screen &s)
{
    int over = 0;
    for (LayoutCanvas *canvas : canvases(s)) {
        // The drawing holds the boxes of the pieces, and placedLabels() holds what was put on
        // them. placedExtent(i) belongs to the label with the same index i, so the two must be
        // read from the same canvas.
        const LayoutDrawing d = qvariant_cast<LayoutDrawing>(canvas->drawing());
        const QList<DrawnLabel> &placed = canvas->placedLabels();
        for (qsizetype i = 0; i < placed.size(); ++i) {
            // Shrunk a little on each side, so that a label which ends where a piece begins does
            // not count through a rounding error: an edge at 50.005 against a piece at 50 becomes
            // 49.995 and no longer meets it.
            const QRectF e = canvas->placedExtent(i).adjusted(0.01, 0.01, -0.01, -0.01);
            for (qsizetype p = 0; p < d.pieceBoxes.size(); ++p) {
                // Labels with the role AreaSize may stand on no piece at all. Other labels carry
                // the index of their owner and are only compared with the remaining pieces, so a
                // piece's own label inside its box is accepted.
                if ((placed[i].role == DrawnLabel::AreaSize || p != placed[i].owner) && e.intersects(d.pieceBoxes[p])) {
                    ADD_FAILURE() << placed[i].text.toStdString() << " stands on piece " << p;
                    ++over;
                }
            }
        }
    }
    return over;
}

// The viewer's toast, shown with a message.
QQuickItem *viewerToast(const Screen &s)
{
    // The inner viewer object belongs to another QML file, whose ids screen and toast are visible
    // only in that object's context; the same expressions evaluated on the root would not find
    // them.
    QObject *inside = s.root->property("viewer").value<QObject *>();
    s.evalIn(inside, "screen.showToast('نقشه برش ذخیره شد', 5)");
    // Each call shows the message again and waits, so a figure may ask for the toast in both of
    // its functions without depending on which runs first.
    s.fixture.wait(400);
    return qobject_cast<QQuickItem *>(s.evalIn(inside, "toast").value<QObject *>());
}

// Appends the second list behind the first and keeps the order of both, which matters where a
// later figure changes the screen. Both lists are taken by value, so their elements can be moved.
std::vector<Figure> joined(std::vector<Figure> figures, std::vector<Figure> more)
{
    for (Figure &figure : more)
        figures.push_back(std::move(figure));
    return figures;
}

// The figures of the viewer's sheet result that hold in both reading directions.
std::vector<Figure> viewerSheetFigures()
{
    std::vector<Figure> figures = {
        // In left to right the badge stands where the row count does, mirrored: at 50 from the left it would lie
        // over the card's icon.
        {"the elapsed badge stands 50 from the card's left edge, mirrored in left to right",
         [](const Screen &s) {
             // The distance is taken from the left edge in right to left and from the right edge
             // in left to right. In a card 328 wide, a badge whose right edge is at 278 gives 50
             // in English.
             const QRectF badge = statisticsBadge(s);
             return I18n::isRTL() ? badge.left() : s.scene("statisticsSummaryCard").width() - badge.right();
         },
         [](const Screen &) { return 50; }},
        {"the elapsed badge is one line high", [](const Screen &s) { return statisticsBadge(s).height(); },
         [](const Screen &) { return 28; }},
        {"the toast stands at max(12, (W - w) / 2)",
         [](const Screen &s) { return Screen::sceneOf(viewerToast(s)).left(); },
         [](const Screen &s) {
             // A toast 300 wide in a window of 360 stands at 30. One of 350 would stand at 5 and
             // is kept at the margin of 12.
             QQuickItem *toast = viewerToast(s);
             return std::max(12.0, (s.stage.w - valueOf(toast, "width")) / 2);
         },
         0.01},
        {"the size line is drawn centred in its box",
         [](const Screen &s) { return drawnMiddleInBox(s.item("pageHeadingSize")); }, [](const Screen &) { return 0; }},
        {"the count line is drawn centred in its box",
         [](const Screen &s) { return drawnMiddleInBox(s.item("pageTabCount")); }, [](const Screen &) { return 0; }},
    };
    for (Figure &figure : tabPair())
        figures.push_back(std::move(figure));
    return figures;
}

// The report's submit label sits 3 lower in right to left, where its face stands 6 high in its line; the feedback's
// and the English label are centred.
std::vector<Figure> submitLabel(const char *button)
{
    // The lambdas keep the pointer and not a copy of the characters. The rows stay in a static
    // table, so the name has to be a literal or something else that lives as long.
    return {
        {"the report's label is drawn 3 lower in right to left, the feedback's and the English one centred",
         [button](const Screen &s) {
             // The label's name is the button's name with Label behind it, as in
             // reportSubmitLabel. Renaming one in the QML without the other makes drawnText() fail
             // for want of an item.
             QQuickItem *found = s.item(button);
             QQuickItem *label
                 = found ? found->findChild<QQuickItem *>(QString::fromLatin1(button) + u"Label"_s) : nullptr;
             return drawnText(label).center().y() - Screen::sceneOf(found).center().y();
         },
         [button](const Screen &s) {
             // Compared through QByteArray so that the characters decide; comparing two char
             // pointers would compare addresses.
             const bool report = QByteArray(button) == "reportSubmit";
             // The offset grows with the sheet: 3 * 0.75 = 2.25 in a window of 360 and 3 * 1.15 =
             // 3.45 in one of 1280.
             return report && I18n::isRTL() ? 3 * sheetScale(s.stage) : 0;
         }},
    };
}

void editorToast(const Screen &s)
{
    // A message on show, for the picture.
    s.eval("showToast('ردیف ذخیره شد', 3)");
    // Leaves the toast time to come to its place, because the editor's figures measure its top and
    // its text right after this step.
    s.fixture.wait(600);
}

// The editor's figures that differ by direction.
std::vector<Figure> editorFigures()
{
    return {
        {"the optimize label stands raised 5 in right to left, 3 in left to right",
         [](const Screen &s) {
             QQuickItem *label = s.item("optimizeButton")->findChild<QQuickItem *>(u"filledButtonLabel"_s);
             // Scene y grows downwards, so the button's middle minus the label's is positive when
             // the label is raised.
             return s.scene("optimizeButton").center().y() - Screen::sceneOf(label).center().y();
         },
         [](const Screen &) { return I18n::isRTL() ? 5 : 3; }},
        {"the toast's text is drawn 1.5 below its top in right to left, 6 in left to right",
         [](const Screen &s) { return toastTextTop(s.root->findChild<QQuickItem *>(u"toast"_s)); },
         [](const Screen &) { return I18n::isRTL() ? 1.5 : 6; }},
        {"the toast stands 120 above the bottom, on whole points",
         [](const Screen &s) { return Screen::sceneOf(s.root->findChild<QQuickItem *>(u"toast"_s)).top(); },
         [](const Screen &s) {
             // A toast 48 high in a window of 640 has its top at 640 - 48 - 120 = 472. The maximum
             // keeps it from leaving the window at the top, and with a tolerance of 0.01 a top
             // left between two points fails.
             const double h = valueOf(s.root->findChild<QQuickItem *>(u"toast"_s), "height");
             return std::round(std::max(0.0, s.stage.h - h - 120));
         },
         0.01},
    };
}

void homeDatabase(Database &file)
{
    database(file);
    // Stored while the database is open and before the home screen is loaded, so that the screen
    // finds the value when it is made.
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
}

std::vector<Figure> homeFigures()
{
    return {
        {"the toast's text is drawn 1.5 below its top in right to left, 6 in left to right",
         [](const Screen &s) {
             auto *toast = qobject_cast<QQuickItem *>(s.object("homeToast"));
             // A QML function with untyped parameters is registered as taking QVariants, so the
             // arguments are passed as QVariant; with Q_ARG(QString, ...) the call would not be
             // matched.
             QMetaObject::invokeMethod(s.root, "showToast", Q_ARG(QVariant, u"پروژه حذف شد"_s), Q_ARG(QVariant, 3));
             s.fixture.wait(300);
             return toastTextTop(toast);
         },
         [](const Screen &) { return I18n::isRTL() ? 1.5 : 6; }},
    };
}

// The table is built once, at the first call. Its functions ask for the locale, the stage and the
// texts only when a figure is measured, so a single list of figures can serve a Persian row and
// its English twin.
const std::vector<Frame> &frames()
{
    const char *const viewer = "import Tavrin.Viewer\nDuzovaPage { }\n";
    const char *const editor = "import Tavrin.Editor\nNewProjectScreen { showSmartInput: true }\n";
    const char *const home = "import Tavrin.Home\nHomeScreen { }\n";
    static const std::vector<Frame> all = {
        {"ViewerSheet", viewer, result(PlanFixtures::sheets), drawn,
         joined(viewerSheetFigures(),
                {
                    {"the drawing ends 12 below the simulation card",
                     [](const Screen &s) { return contentHeight(s) - bottomIn(s, "simulationCard"); },
                     [](const Screen &) { return 12; }},
                    {"the elapsed badge is as wide as its text and 22, at least 118",
                     [](const Screen &s) { return statisticsBadge(s).width(); },
                     [](const Screen &s) {
                         QQuickItem *card = s.item("statisticsSummaryCard");
                         QQuickItem *badge = card ? card->findChild<QQuickItem *>(u"summaryBadge"_s) : nullptr;
                         // The text needs 22 more than its own width, but the badge never gets
                         // narrower than 118: a text of 80 gives 118, one of 110 gives 132.
                         return std::max(118.0, valueOf(childText(badge), "implicitWidth") + 22);
                     }},
                    {"the elapsed text takes one line",
                     [](const Screen &s) {
                         QQuickItem *card = s.item("statisticsSummaryCard");
                         QQuickItem *badge = card ? card->findChild<QQuickItem *>(u"summaryBadge"_s) : nullptr;
                         return valueOf(childText(badge), "lineCount");
                     },
                     [](const Screen &) { return 1; }},
                    {"the invoice card is named", [](const Screen &s) { return s.item("invoiceSummaryCard") ? 1 : 0; },
                     [](const Screen &) { return 1; }},
                    {"the subtitle's box is W - 142", [](const Screen &s) { return s.scene("resultSubtitle").width(); },
                     [](const Screen &s) { return s.stage.w - 142; }},
                    {"the subtitle's text ends clear of the icons",
                     [](const Screen &s) {
                         QQuickItem *subtitle = s.item("resultSubtitle");
                         // The text may use the box without its left padding, so right minus room
                         // is the leftmost point it can reach. The larger of that and the real
                         // start of the text is where it ends on the side of the icons.
                         const double room = subtitle->width() - subtitle->property("leftPadding").toDouble();
                         const double start = s.scene("resultSubtitle").right() - room;
                         return std::max(
                             start, s.scene("resultSubtitle").right() - subtitle->property("contentWidth").toDouble());
                     },
                     [](const Screen &s) {
                         // 128 that the icons keep, or further right when the text is shorter.
                         QQuickItem *subtitle = s.item("resultSubtitle");
                         // Take a box whose right edge is at 344. A text of 260 would start at 84
                         // and is held at 128; one of 100 starts at 244, and then both sides of
                         // the figure give 244.
                         return std::max(
                             128.0, s.scene("resultSubtitle").right() - subtitle->property("contentWidth").toDouble());
                     }},
                })},
        {"ViewerSheetEnglish", viewer, result(PlanFixtures::sheets), drawn, viewerSheetFigures(), "en"},
        {"ViewerBars",
         viewer,
         result(PlanFixtures::bars),
         drawn,
         {
             {"the drawing ends 18 below the group's report",
              [](const Screen &s) { return contentHeight(s) - bottomIn(s, "groupReport"); },
              [](const Screen &) { return 18; }},
         }},
        {"ViewerThinStrips",
         viewer,
         result(PlanFixtures::kitchen),
         drawn,
         {
             {"the kitchen's sheets leave strips under 2 wide",
              [](const Screen &) {
                  // Checks the data before the screen: without strips under 2 wide the last figure
                  // of this row would pass while testing nothing. The comparison adds 1 for each
                  // thin rectangle, and the figure only asks whether there was one.
                  int thin = 0;
                  const OptimizationResult kitchen(PlanFixtures::kitchen());
                  for (const ResultPage &page : kitchen.pages())
                      for (const ResultRect &r : page.weastRects)
                          thin += std::min(r.width, r.height) < 2;
                  return double(thin > 0);
              },
              [](const Screen &) { return 1; }},
             {"the screen paints the sheets' labels",
              [](const Screen &s) {
                  // Guards the next figure in the same way: with no labels painted, none could
                  // stand on a wrong piece.
                  int labels = 0;
                  for (LayoutCanvas *canvas : canvases(s))
                      labels += int(canvas->placedLabels().size());
                  return double(labels > 0);
              },
              [](const Screen &) { return 1; }},
             {"no label the screen paints stands on another piece", labelsOnAnotherPiece,
              [](const Screen &) { return 0; }},
         }},
        {"ViewerBarTabs", viewer, result(PlanFixtures::bars), drawn, tabPair()},
        {"ViewerBarTabsEnglish", viewer, result(PlanFixtures::bars), drawn, tabPair(), "en"},
        {"ViewerBooking",
         viewer,
         result(PlanFixtures::bars, true),
         drawn,
         {
             {"the drawing ends 16 below the booking button",
              [](const Screen &s) { return contentHeight(s) - bottomIn(s, "inventoryButton"); },
              [](const Screen &) { return 16; }},
             {"the booking button stands 16 below the report's 18",
              [](const Screen &s) {
                  // Measured from the bottom of the report to the top of the button, so the two
                  // margins add up to 34.
                  return s.within("inventoryButton", "resultContent").top() - bottomIn(s, "groupReport");
              },
              [](const Screen &) { return 18 + 16; }},
         }},
        {"ViewerTabs",
         viewer,
         result(eightLayouts),
         [](const Screen &s) {
             drawn(s);
             // Taken at once, with no frame in between, and again once a glide would have run.
             s.root->property("viewer").value<QObject *>()->setProperty("selectedIndex", 4);
         },
         {
             {"the selected tab stands centred at once",
              [](const Screen &s) {
                  // Mapped into the list's own coordinates, the position already contains how far
                  // the strip is scrolled, which is what centredTab() returns as well.
                  return selectedTab(s)->mapToItem(s.item("pageTabList"), {0, 0}).x();
              },
              centredTab},
             {"and stays there",
              [](const Screen &s) {
                  // By now a glide started by the new index would have moved the tab, so the same
                  // value as before shows that nothing came after the jump.
                  s.fixture.wait(500);
                  return selectedTab(s)->mapToItem(s.item("pageTabList"), {0, 0}).x();
              },
              centredTab},
         }},
        {"ProfileSheet",
         "import Tavrin.Account\nItem { ProfileController { id: profile } ProfileSheet { controller: profile } }",
         database,
         [](const Screen &s) { s.open("profileSheet"); },
         {
             {"the title stands 16 from the edge", [](const Screen &s) { return s.scene("sheetTitle").left(); },
              [](const Screen &) { return 16; }},
             {"the title is W - 32 wide", [](const Screen &s) { return s.scene("sheetTitle").width(); },
              [](const Screen &s) { return s.stage.w - 32; }},
             {"the body starts at 88",
              [](const Screen &s) { return s.within("profileInformationBody", "sheetSurface").top(); },
              [](const Screen &) { return 88; }},
             {"the body ends 18 above the bottom",
              [](const Screen &s) { return s.within("profileInformationBody", "sheetSurface").bottom(); },
              [](const Screen &s) { return s.scene("sheetSurface").height() - 18; }},
             {"the name at 96", [](const Screen &s) { return s.within("profileWorkshopName", "sheetSurface").top(); },
              [](const Screen &) { return 96; }},
             {"the category at 166",
              [](const Screen &s) { return s.within("profileJobCategory", "sheetSurface").top(); },
              [](const Screen &) { return 166; }},
             {"the province at 236", [](const Screen &s) { return s.within("profileProvince", "sheetSurface").top(); },
              [](const Screen &) { return 236; }},
             {"the button at 400",
              [](const Screen &s) { return s.within("profileInformationSubmit", "sheetSurface").top(); },
              [](const Screen &) { return 400; }},
             {"the button scrolls with the fields",
              [](const Screen &s) {
                  // Being inside the scrolling body is what makes the button move along with the
                  // fields. The bool becomes 1 or 0 so that it fits the table's numbers.
                  return s.item("profileInformationBody")->isAncestorOf(s.item("profileInformationSubmit"));
              },
              [](const Screen &) { return 1; }},
         }},
        {"ReportSheet", "import Tavrin.Account\nItem { ReportSheet { } }", database,
         [](const Screen &s) { s.open("reportBugSheet"); }, submitLabel("reportSubmit")},
        {"ReportSheetEnglish", "import Tavrin.Account\nItem { ReportSheet { } }", database,
         [](const Screen &s) { s.open("reportBugSheet"); }, submitLabel("reportSubmit"), "en"},
        {"FeedbackSheet", "import Tavrin.Account\nItem { ReportSheet { feedbackMode: true } }", database,
         [](const Screen &s) { s.open("feedbackSheet"); }, submitLabel("feedbackSubmit")},
        {"FeedbackSheetEnglish", "import Tavrin.Account\nItem { ReportSheet { feedbackMode: true } }", database,
         [](const Screen &s) { s.open("feedbackSheet"); }, submitLabel("feedbackSubmit"), "en"},
        {"StockHintSheet",
         "import Tavrin.Inventory\nItem { StockHintSheet { } }",
         database,
         [](const Screen &s) { s.open("storeHintSheet"); },
         {
             {"the sheet is 58 + the text + 30 high, at least 225",
              [](const Screen &s) { return s.scene("sheetSurface").height(); },
              [](const Screen &s) {
                  // A text of 100.2 counts as 101 and needs 58 + 101 + 30 = 189, so the minimum of
                  // 225 holds; one of 200 needs 288. In a window of 640 the sheet is never
                  // expected to exceed 624.
                  const double text = std::ceil(valueOf(s.item("storeHintText"), "implicitHeight"));
                  return std::min(s.stage.h - 16, std::max(225.0, 58 + text + 30));
              }},
             {"the text starts at 58", [](const Screen &s) { return s.within("storeHintText", "sheetSurface").top(); },
              [](const Screen &) { return 58; }},
         }},
        {"SettingsHintSheet",
         "import Tavrin.Settings\nItem { HintSheet { } }",
         database,
         [](const Screen &s) {
             QMetaObject::invokeMethod(s.object("settingsHintSheet"), "showSet",
                                       Q_ARG(QVariant, u"settings.cutting.info"_s));
             s.fixture.wait(800);
         },
         {
             {"the backdrop is named", [](const Screen &s) { return s.item("settingsHintOverlay") ? 1 : 0; },
              [](const Screen &) { return 1; }},
         }},
        {"SettingsPriority",
         "import Tavrin.Settings\nSettings { }",
         database,
         [](const Screen &s) {
             // The card at the end of the page, in view.
             QObject *page = s.object("settingsPage");
             ASSERT_TRUE(page);
             // The farthest a page can scroll is its content's height less its own: content of
             // 1400 in a page of 640 ends at 760.
             page->setProperty("contentY",
                               page->property("contentHeight").toDouble() - page->property("height").toDouble());
             s.fixture.wait(50);
         },
         {
             {"the priority card is 405 high", [](const Screen &s) { return s.scene("settingsPriorityCard").height(); },
              [](const Screen &) { return 405; }},
             {"467 with the manual note open",
              [](const Screen &s) {
                  // The click changes the screen for good. The height of 405 therefore has to be
                  // measured before it, and the figure after it relies on the note being open.
                  s.fixture.click(s.item("settingsPriority3"));
                  s.fixture.wait(100);
                  return s.scene("settingsPriorityCard").height();
              },
              [](const Screen &) { return 467; }},
             {"the manual option holds the note",
              [](const Screen &s) {
                  return s.scene("settingsPriority3").bottom() <= s.scene("settingsPriorityCard").bottom();
              },
              [](const Screen &) { return 1; }},
         }},
        {"Guide",
         "import Tavrin.Settings\nGuide { }",
         database,
         [](const Screen &s) { s.fixture.wait(100); },
         {
             {"the page's fades take the strong curve",
              [](const Screen &s) {
                  // The animations are reached through the ids of the flow's own file, so the
                  // expression runs in that object's context. Both fades, at positions 0 and 2,
                  // must have the curve for the result to be true.
                  QObject *flow = s.root->property("flow").value<QObject *>();
                  return s
                      .evalIn(flow,
                              "[change.animations[0].easing.type, change.animations[2].easing.type]"
                              ".every(type => type === Easing.OutQuint)")
                      .toBool();
              },
              [](const Screen &) { return 1; }},
         }},
        {"Editor", editor, editorProject, editorToast,
         joined(editorFigures(),
                {
                    {"the smart cards' icon is 40", [](const Screen &s) { return s.scene("voiceIcon").width(); },
                     [](const Screen &) { return 40; }},
                    {"the toast is the nine-sliced panel picture",
                     [](const Screen &s) {
                         // Tells the picture from a drawn rectangle by its class: BorderImage is
                         // the QML type that scales a picture in nine parts. A missing panel gives
                         // 0 and fails the figure.
                         QQuickItem *panel = s.root->findChild<QQuickItem *>(u"toastPanel"_s);
                         return panel && panel->inherits("QQuickBorderImage");
                     },
                     [](const Screen &) { return 1; }},
                    {"the toast may stand at the very top",
                     [](const Screen &s) {
                         // Held far from the bottom, it stops only at its limit.
                         QQuickItem *toast = s.root->findChild<QQuickItem *>(u"toast"_s);
                         EXPECT_TRUE(toast);
                         // A margin of 5000 asks for a place far above the window, so only the
                         // lower limit of 0 can decide. The figure that expects a margin of 120
                         // stands earlier in the list because this one does not restore it.
                         toast->setProperty("bottomMargin", 5000);
                         return Screen::sceneOf(toast).top();
                     },
                     [](const Screen &) { return 0; }},
                    {"the material button is drawn square to its corner",
                     [](const Screen &s) {
                         const QRectF skin = s.scene("materialButtonSkin");
                         // Grabs what was really rendered, since a rounded corner leaves no trace
                         // in the item's geometry: at such a corner the pixel would show what lies
                         // behind the skin.
                         const QImage window = s.fixture.window()->grabWindow();
                         // The corner's pixel is the skin's own colour, as the middle of its edge is.
                         return double(pixelAt(window, skin.topLeft())
                                       == pixelAt(window, {skin.left(), skin.center().y()}));
                     },
                     [](const Screen &) { return 1; }},
                    {"the smart card is drawn without a border",
                     [](const Screen &s) {
                         // A border would colour the outermost column, so the pixel at the card's
                         // left edge is compared with one 4 points further in, at the same height.
                         const QRectF card = s.scene("voice");
                         const QImage window = s.fixture.window()->grabWindow();
                         // Its first column is as white as a point inside.
                         return double(pixelAt(window, {card.left(), card.center().y()})
                                       == pixelAt(window, {card.left() + 4, card.center().y()}));
                     },
                     [](const Screen &) { return 1; }},
                })},
        {"EditorEnglish", editor, editorProject, editorToast, editorFigures(), "en"},
        {"Home", home, homeDatabase, [](const Screen &s) { s.fixture.wait(100); }, homeFigures()},
        {"HomeEnglish", home, homeDatabase, [](const Screen &s) { s.fixture.wait(100); }, homeFigures(), "en"},
        {"ImportMaterials",
         "import Tavrin.Workbook\nItem { ExcelImportSheet { } }",
         database,
         [](const Screen &s) {
             // The sheet has to be open before its picker can be clicked, and the rows that the
             // figure measures appear only after that click.
             s.open("excelImportSheet");
             s.fixture.click(s.item("excelImportPicker"));
             s.fixture.wait(300);
         },
         {
             {"a material row is at least 46 high",
              [](const Screen &s) { return s.scene("excelImportChoice0").height(); },
              [](const Screen &s) { return std::max(46.0, 46 * sheetScale(s.stage)); }},
         }},
    };
    return all;
}

// Each row of the table at both sizes, or at those given.
void measure(const Frame &frame, const QList<QSize> &sizes = {QSize(360, 640), QSize(1280, 800)})
{
    // Each size starts from a new database and a new fixture, so nothing that one run clicked or
    // stored reaches the next.
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << frame.name << " at " << size.width() << " x " << size.height());
        Database file;
        // The locale comes before the load, because direction and texts are taken up while the
        // items are made.
        I18n::setLocale(QString::fromLatin1(frame.locale));
        {
            // This block ends the fixture's life before the shared state below is put back;
            // otherwise live items would still react to the change of locale and to the database
            // being dropped.
            QmlFixture fixture;
            frame.prepare(file);
            QQuickItem *root = fixture.load(frame.qml, size);
            ASSERT_TRUE(root);
            const Screen screen{fixture, root, {double(size.width()), double(size.height())}};
            frame.show(screen);
            for (const Figure &figure : frame.figures)
                EXPECT_NEAR(figure.actual(screen), figure.expected(screen), figure.within) << figure.what;
            fixture.screenshot(
                u"screen-%1-%2x%3"_s.arg(QString::fromLatin1(frame.name)).arg(size.width()).arg(size.height()));
            // Warnings of the QML engine are failures too, so a broken binding is noticed even
            // when all the numbers are right.
            EXPECT_EQ(fixture.takeWarnings(), QStringList());
            // The root returned by load() is released here while its fixture still exists.
            delete root;
        }
        I18n::setLocale(u"fa"_s);
        PubValue::resetProjectState();
        PubValue::INVENTORY_CONTEXT.reset();
        // Dropped while the Database object is still alive, as that object leaves its scope right
        // after.
        DbTransaction::setInstance(nullptr);
    }
}

// Compares by content and returns a reference into the static table. An unknown name records a
// failure and gives the first row, so there is always a row to return and a misspelt name cannot
// pass unnoticed.
const Frame &frameNamed(const char *name)
{
    for (const Frame &frame : frames())
        if (QByteArray(frame.name) == name)
            return frame;
    ADD_FAILURE() << "no row " << name;
    return frames().front();
}

} // namespace

TEST(ScreenFrames, TheViewerMatchesItsFigures)
{
    for (const char *name : {"ViewerSheet", "ViewerSheetEnglish", "ViewerBars", "ViewerThinStrips", "ViewerBarTabs",
                             "ViewerBarTabsEnglish", "ViewerBooking", "ViewerTabs"})
        measure(frameNamed(name));
}

TEST(ScreenFrames, TheAccountSheetsMatchTheirFigures)
{
    for (const char *name :
         {"ProfileSheet", "ReportSheet", "ReportSheetEnglish", "FeedbackSheet", "FeedbackSheetEnglish"})
        measure(frameNamed(name));
}

TEST(ScreenFrames, SettingsAndTheInventoryMatchTheirFigures)
{
    for (const char *name : {"StockHintSheet", "SettingsHintSheet", "SettingsPriority", "Guide"})
        measure(frameNamed(name));
}

// The phone's widths and the wide window's at which nothing may be cut short or run together.
const QList<QSize> EveryWidth{QSize(360, 640), QSize(390, 640), QSize(480, 800), QSize(1280, 800)};

// After a delete the home's toast stands clear of the bar's raised add button, on a whole pixel, in either language.
TEST(ScreenFrames, ValueAndUnitApartFromTheToast)
{
    const Figure clear{"the toast's panel ends above the add button's circle",
                       [](const Screen &s) {
                           auto *toast = qobject_cast<QQuickItem *>(s.object("homeToast"));
                           QMetaObject::invokeMethod(s.root, "showToast", Q_ARG(QVariant, u"پروژه حذف شد"_s),
                                                     Q_ARG(QVariant, 3));
                           s.fixture.wait(300);
                           QQuickItem *add = s.item("navigationAddProject");
                           // The circle can reach beyond the button's own box, so its top is
                           // computed from the middle: with the middle at 600 and a diameter of 60
                           // it lies at 570.
                           const double diameter = valueOf(s.item("bottomNavigation"), "addDiameter");
                           const double circleTop = Screen::sceneOf(add).center().y() - diameter / 2;
                           // Only an overlap counts. A toast that ends at 560 above a circle
                           // starting at 570 gives 0, while one ending at 575 gives 5 and fails.
                           return std::max(0.0, Screen::sceneOf(toast).bottom() - circleTop);
                       },
                       [](const Screen &) { return 0; }, 0.01};
    // Takes the toast as the figure before it left it, so the two have to run in this order.
    const Figure whole{"the toast stands on a whole pixel",
                       [](const Screen &s) {
                           const double y = Screen::sceneOf(qobject_cast<QQuickItem *>(s.object("homeToast"))).top();
                           // The distance to the nearest whole number: 471.9 gives 0.1 and 471.5
                           // gives 0.5, both far above the tolerance.
                           return std::abs(y - std::round(y));
                       },
                       [](const Screen &) { return 0; }, 0.001};
    for (const char *locale : {"fa", "en"}) {
        // A copy of the row, so that other figures and another locale can be set without touching
        // the shared table. With EveryWidth each locale runs at four sizes.
        Frame home = frameNamed("Home");
        home.figures = {clear, whole};
        home.locale = locale;
        measure(home, EveryWidth);
    }
}

TEST(ScreenFrames, TheEditorTheHomeAndTheImportMatchTheirFigures)
{
    for (const char *name : {"Editor", "EditorEnglish", "Home", "HomeEnglish", "ImportMaterials"})
        measure(frameNamed(name));
}

namespace {

// A screen loaded for one motion, its database and project state dropped after it.
struct Loaded
{
    // An empty platform leaves the fixture its default. The data is prepared before the QML is
    // loaded, as in measure(), but the locale is not handled here: a test that changes it sets it
    // before this object is made and restores it afterwards.
    Loaded(const char *qml, const std::function<void(Database &)> &prepare, QSize size = {360, 640},
           const QString &platform = {})
        : fixture(platform)
    {
        prepare(file);
        root = fixture.load(qml, size);
        EXPECT_TRUE(root);
    }
    ~Loaded()
    {
        // The items go first, while the fixture, the database and the project state they may use
        // are all still there; the members themselves are destroyed only after this body.
        delete root;
        PubValue::resetProjectState();
        PubValue::INVENTORY_CONTEXT.reset();
        DbTransaction::setInstance(nullptr);
    }
    // Takes the window's size at the moment of the call. A handle made before a resize keeps the
    // old stage.
    Screen screen() { return {fixture, root, {double(fixture.window()->width()), double(fixture.window()->height())}}; }

    // Declared ahead of the fixture, so it is created before it and destroyed after it.
    Database file;
    QmlFixture fixture;
    // A QPointer turns null when something else deletes the root, which makes the delete in the
    // destructor harmless in that case.
    QPointer<QQuickItem> root;
};

} // namespace

// A finger on the drag area during the slide-in stops the sheet where it stands; the slide-in then never ends as
// shown, and letting go takes the sheet back to its rest.
TEST(ScreenFrames, ATouchStopsTheSlideInOfEachSheetOfTheViewer)
{
    struct Case
    {
        // The name of the sheet, the function that opens it and a plan that lets it open; the
        // inventory sheet also needs the stock held.
        const char *sheet;
        const char *function;
        QJsonObject (*plan)();
        bool stockHeld;
    };
    for (const Case &c : {Case{"displaySettingsSheet", "show", PlanFixtures::sheets, false},
                          Case{"unplacedPiecesSheet", "showUnplaced", PlanFixtures::tooFewSheets, false},
                          Case{"inventoryMovementSheet", "showBooking", PlanFixtures::bars, true}}) {
        SCOPED_TRACE(c.sheet);
        Loaded loaded("import Tavrin.Viewer\nDuzovaPage { }\n", result(c.plan, c.stockHeld));
        const Screen s = loaded.screen();
        drawn(s);
        QObject *sheet = s.object(c.sheet);
        ASSERT_TRUE(sheet);
        // The signal is declared in QML and the sheet is known here only as a QObject, so the spy
        // has to connect by name. It is attached before the sheet opens, so no early signal is
        // missed.
        QSignalSpy shown(sheet, SIGNAL(shown()));
        QMetaObject::invokeMethod(sheet, c.function);
        s.fixture.wait(150);
        const double at = sheet->property("y").toDouble();
        // The sheet comes up from below, so a y more than 20 above its resting value means that it
        // is still on its way. Without this check a slide-in that was already over would let the
        // rest of the test pass.
        ASSERT_GT(at, sheet->property("restingY").toDouble() + 20) << "still sliding in";
        // In the middle of the width and 12 below the sheet's top edge, which puts the finger on
        // the drag area.
        const QPointF finger(s.stage.w / 2, at + 12);
        s.fixture.press(finger);
        // Read again after the press, because the sheet may have moved on since its position was
        // used to place the finger.
        const double held = sheet->property("y").toDouble();
        s.fixture.wait(400);
        EXPECT_NEAR(sheet->property("y").toDouble(), held, 0.5) << "the finger holds it where it stood";
        s.fixture.release(finger);
        EXPECT_TRUE(s.fixture.waitFor([&] {
            return std::abs(sheet->property("y").toDouble() - sheet->property("restingY").toDouble()) < 0.5;
        })) << "back to its rest";
        EXPECT_TRUE(sheet->property("visible").toBool());
        // Leaves time for a late signal. Counting right after the return could miss one that was
        // still to come.
        s.fixture.wait(600);
        EXPECT_EQ(shown.count(), 0) << "a stopped slide-in never ends as shown";
    }
}

// The verification sheet sends no "opened" after a drag during its slide-in, and its body stays scrolled to its end
// at every reposition, also when the keyboard closes.
TEST(ScreenFrames, TheVerificationSheetAfterADragAndAtEveryReposition)
{
    const char *const qml
        = "import Tavrin.Verification\n"
          "Item { ReverificationFlow { id: flow; tickInterval: 0 } VerificationSheet { flow: flow } }";
    {
        // This block drops the first screen before the second is loaded: both install the shared
        // database, and the first one's destructor would otherwise take it away from the second.
        Loaded loaded(qml, database);
        const Screen s = loaded.screen();
        QObject *sheet = s.object("verificationSheet");
        ASSERT_TRUE(sheet);
        QSignalSpy shown(sheet, SIGNAL(shown()));
        QMetaObject::invokeMethod(sheet, "show");
        s.fixture.wait(120);
        const QPointF strip(s.stage.w / 2, sheet->property("y").toDouble() + 10);
        // A drag of 10 points downwards, begun 120 ms after show() and so during the slide-in. It
        // is too short to close the sheet, which has to return to its rest.
        s.fixture.drag(strip, strip + QPointF(0, 10), 2, 10);
        s.fixture.wait(900);
        EXPECT_EQ(shown.count(), 0);
        EXPECT_NEAR(sheet->property("y").toDouble(), sheet->property("restingY").toDouble(), 0.5);
    }
    // A window so short that the body scrolls.
    Loaded loaded(qml, database, {360, 240}, u"android-web"_s);
    const Screen s = loaded.screen();
    s.open("verificationSheet");
    QObject *body = s.object("verificationSheet")->property("body").value<QObject *>();
    ASSERT_TRUE(body);
    const auto atEnd = [&] {
        const double end = body->property("contentHeight").toDouble() - body->property("height").toDouble();
        // Demanding an end beyond 1 excludes a body that does not scroll at all: there both the
        // position and the end would be 0 and the check would be true without meaning.
        return end > 1 && std::abs(body->property("contentY").toDouble() - end) < 0.5;
    };
    // The keyboard covers the window from 150 down to its bottom at 240 and so takes 90 of its
    // height.
    s.fixture.device().phone().setKeyboardRect(QRectF(0, 150, 360, 90));
    EXPECT_TRUE(s.fixture.waitFor(atEnd)) << "keyboard up";
    s.fixture.device().phone().setKeyboardRect(QRectF());
    // A fixed wait and not waitFor(): the body is at its end already, so waiting for that would
    // succeed before the sheet had reacted to the change.
    s.fixture.wait(400);
    EXPECT_TRUE(atEnd()) << "keyboard down";
    s.fixture.view().resize(360, 230);
    s.fixture.wait(400);
    EXPECT_TRUE(atEnd()) << "resized";
}

namespace {

// Something that stands over the editor and that the back key closes: how it opens over what is open already, and
// whether it is still there.
struct Layer
{
    // Used in the trace and in the failure messages to say which layer was being handled.
    const char *name;
    // Brings the layer up by way of the app and returns whether it came. Some layers can only be
    // opened from the one beneath, so the order in a stack matters.
    std::function<bool(Journey &)> open;
    // Polled after a press of the back key, and also used to see that the layers beneath are still
    // there.
    std::function<bool(Journey &)> shown;
};

// The parts are exposed as properties of the editor's screen and are read from there. A missing
// screen and a property that holds no object both give null, which callers have to handle.
QObject *editorPart(Journey &journey, const char *name)
{
    QQuickItem *screen = journey.find(u"newProjectScreen"_s);
    return screen ? screen->property(name).value<QObject *>() : nullptr;
}

// A part that does not exist counts as hidden, so the same test serves before it is made and after
// it is gone.
bool partVisible(Journey &journey, const char *name)
{
    const QObject *part = editorPart(journey, name);
    return part && part->property("visible").toBool();
}

bool listOpen(Journey &journey, const QString &picker)
{
    // The list is not the picker itself but the object in its popup property, so the picker being
    // visible says nothing about the list.
    const QQuickItem *item = journey.find(picker);
    const QObject *list = item ? item->property("popup").value<QObject *>() : nullptr;
    return list && list->property("visible").toBool();
}

// A click, and time for what it opens to come to rest.
bool clickAndWait(Journey &journey, const QString &name, const std::function<bool()> &opened)
{
    // The result tells whether the layer appeared in time. The wait after it lets an opening
    // motion end, since a key or click during that motion would test something else.
    QQuickItem *item = journey.item(name);
    if (!item)
        return false;
    journey.click(item);
    const bool came = journey.waitFor(opened);
    journey.wait(800);
    return came;
}

// Works only on a phone whose keyboard follows the focus, which the test switches on for rows with
// a platform. An empty keyboard rectangle means that it is closed.
const Layer keyboard{"the soft keyboard",
                     [](Journey &journey) {
                         // A new row takes the focus in its width.
                         journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
                         return journey.waitFor([&] { return !journey.device().phone().keyboardRect().isEmpty(); });
                     },
                     [](Journey &journey) { return !journey.device().phone().keyboardRect().isEmpty(); }};

// The code field is taken from the verification sheet, so that sheet has to be open already. The
// check is copied from keyboard, which must therefore be defined above: objects in one source file
// are initialised in their order.
const Layer codeKeyboard{"the code's keyboard",
                         [](Journey &journey) {
                             const QObject *sheet = editorPart(journey, "verificationSheet");
                             auto *code = sheet ? sheet->property("codeInput").value<QQuickItem *>() : nullptr;
                             journey.click(code);
                             return journey.waitFor([&] { return !journey.device().phone().keyboardRect().isEmpty(); });
                         },
                         keyboard.shown};

// The question is recognised by its No button: if that item is found, the question is open.
const Layer deleteQuestion{"the delete question",
                           [](Journey &journey) {
                               // The row's actions stand at the grid's far end.
                               journey.item(u"gridScroller"_s)->setProperty("contentX", 0.0);
                               journey.wait(100);
                               return clickAndWait(journey, u"gridDeleteButton"_s,
                                                   [&] { return journey.find(u"deleteQuestionNo"_s) != nullptr; });
                           },
                           [](Journey &journey) { return journey.find(u"deleteQuestionNo"_s) != nullptr; }};

const Layer quickSettings{"the quick settings",
                          [](Journey &journey) {
                              return clickAndWait(journey, u"quickSettingsButton"_s,
                                                  [&] { return partVisible(journey, "settingsSheet"); });
                          },
                          [](Journey &journey) { return partVisible(journey, "settingsSheet"); }};

const Layer materialSheet{"the material sheet",
                          [](Journey &journey) {
                              return clickAndWait(journey, u"materialButton"_s,
                                                  [&] { return partVisible(journey, "materialSheet"); });
                          },
                          [](Journey &journey) { return partVisible(journey, "materialSheet"); }};

// Opened through its function with the first row as the argument, so the project needs at least
// one row. Without the model or the sheet it reports that it did not open.
const Layer edgeBandSheet{"the edge band sheet",
                          [](Journey &journey) {
                              auto *pieces = qobject_cast<PieceModel *>(editorPart(journey, "pieces"));
                              QObject *sheet = editorPart(journey, "edgeBandSheet");
                              if (!pieces || !sheet)
                                  return false;
                              QMetaObject::invokeMethod(sheet, "openFor",
                                                        Q_ARG(QVariant, QVariant::fromValue(pieces->rows()->rowAt(0))));
                              const bool came = journey.waitFor([&] { return sheet->property("opened").toBool(); });
                              journey.wait(300);
                              return came;
                          },
                          [](Journey &journey) { return partVisible(journey, "edgeBandSheet"); }};

// The picker is a part of the edge band sheet, so this layer follows that one in its stack.
const Layer edgeSizeList{"the edge size list",
                         [](Journey &journey) {
                             return clickAndWait(journey, u"edgeSizePicker"_s,
                                                 [&] { return listOpen(journey, u"edgeSizePicker"_s); });
                         },
                         [](Journey &journey) { return listOpen(journey, u"edgeSizePicker"_s); }};

const Layer exportSheet{"the export sheet",
                        [](Journey &journey) {
                            return clickAndWait(journey, u"spreadsheetExportButton"_s,
                                                [&] { return journey.find(u"excelExportSave"_s) != nullptr; });
                        },
                        [](Journey &journey) { return journey.find(u"excelExportSave"_s) != nullptr; }};

bool saveDialogOpen(Journey &journey)
{
    const QObject *dialog = journey.window()->findChild<QObject *>(u"systemFileDialog"_s);
    return dialog && dialog->property("visible").toBool();
}

// Reached through the export sheet's save button, so the export sheet has to be open. The dialog
// is searched below the window and must be visible, because it may exist while closed.
const Layer saveDialog{"the drawn save dialog",
                       [](Journey &journey) {
                           return clickAndWait(journey, u"excelExportSave"_s, [&] { return saveDialogOpen(journey); });
                       },
                       saveDialogOpen};

const Layer importSheet{"the import sheet",
                        [](Journey &journey) {
                            return clickAndWait(journey, u"spreadsheetImportButton"_s,
                                                [&] { return journey.find(u"excelImportButton"_s) != nullptr; });
                        },
                        [](Journey &journey) { return journey.find(u"excelImportButton"_s) != nullptr; }};

const Layer importList{"the import's material list",
                       [](Journey &journey) {
                           return clickAndWait(journey, u"excelImportPicker"_s,
                                               [&] { return journey.find(u"excelImportMaterialList"_s) != nullptr; });
                       },
                       [](Journey &journey) { return journey.find(u"excelImportMaterialList"_s) != nullptr; }};

// A run whose job the service holds: the progress view stands until the run ends.
const Layer progressView{"the progress view",
                         [](Journey &journey) {
                             // Pressing optimize sends a request that the scripted service answers
                             // only after 3000 ms, which leaves the view standing long enough to
                             // be closed by the key.
                             journey.pressOptimize();
                             return journey.waitFor([&] { return partVisible(journey, "progressView"); });
                         },
                         [](Journey &journey) { return partVisible(journey, "progressView"); }};

// The sheet of a lost session, and on a phone its code field's keyboard over it.
const Layer verificationSheet{"the verification sheet",
                              [](Journey &journey) {
                                  // Emits the run's signal directly, so no session has to be lost
                                  // for the sheet to appear. Invoking a signal by name emits it
                                  // just as a call of a method would.
                                  QMetaObject::invokeMethod(editorPart(journey, "run"), "verificationNeeded");
                                  const bool came = journey.waitFor([&] {
                                      const QObject *sheet = editorPart(journey, "verificationSheet");
                                      return sheet && sheet->property("opened").toBool();
                                  });
                                  journey.wait(300);
                                  return came;
                              },
                              [](Journey &journey) { return partVisible(journey, "verificationSheet"); }};

} // namespace

// The back key closes what stands on top of the editor first, one layer a press, and leaves the editor only when
// nothing stands over it: for each stack of layers that can stand together, from the bottom.
TEST(ScreenFrames, TheEditorsBackKeyClosesTheTopLayerFirstAndLeavesOnlyWhenNothingIsOpen)
{
    struct Case
    {
        const char *platform;
        // From the bottom up: the layers are opened in this order and closed in the reverse one.
        std::vector<Layer> stack;
    };
    const std::vector<Case> cases{
        {"", {deleteQuestion}},
        {"", {quickSettings}},
        {"", {materialSheet}},
        {"", {edgeBandSheet, edgeSizeList}},
        {"", {exportSheet, saveDialog}},
        {"", {importSheet, importList}},
        {"", {progressView}},
        {"android-web", {keyboard}},
        {"android-web", {verificationSheet, codeKeyboard}},
    };
    for (const Case &c : cases) {
        // Builds the trace from the bottom layer upwards, for example \"the export sheet under the
        // drawn save dialog\".
        std::string names;
        for (const Layer &layer : c.stack)
            names += std::string(names.empty() ? "" : " under ") + layer.name;
        SCOPED_TRACE(names);
        // The service holds a job, and outlasts the window that waits for it.
        ScriptedServer service;
        service.script("POST", u"/api/"_s + OptimizationJobClient::OptimizeVersion + u"/calc"_s,
                       {{.delay = std::chrono::milliseconds(3000)}});
        Journey journey(QString::fromLatin1(c.platform));
        // True when the platform's text is not empty, that is for the phone rows; the others have
        // no soft keyboard to follow the focus.
        if (*c.platform)
            journey.device().phone().setKeyboardFollowsFocus(true);
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"کابینت آشپزخانه"_s, QString(), u"None"_s, int(ProjectKind::Sheets)});
        // The id of the order just added. It has to be set before the editor is opened and before
        // the rows below are stored with it, so that all of them mean the same project.
        PubValue::PROJECT_ID = db.getLastOrderId();
        PubValue::PROJECT_NAME = u"کابینت آشپزخانه"_s;
        // Two pieces that differ only in width give the editor rows to delete, to band, to export
        // and to optimize.
        for (const double width : {60.5, 40.0}) {
            OrderDetailRow row;
            row.orderId = PubValue::PROJECT_ID;
            row.width = width;
            row.height = 30;
            row.count = 1;
            row.productId = 1;
            db.addOrderDetails(row);
        }
        service.signIn(u"a1"_s);
        journey.shell().dispatch(u"newProject"_s);
        // dispatch() only asks for the change of screen, so the test waits until the shell reports
        // the new one before it looks for items.
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
        ASSERT_TRUE(journey.item(u"newProjectScreen"_s));
        // The black fade ends before the first touch.
        journey.wait(700);
        // An ASSERT, because a layer that did not open would leave the key presses below one step
        // out of line with the stack.
        for (const Layer &layer : c.stack)
            ASSERT_TRUE(layer.open(journey)) << layer.name << " opens";
        // Counts down without going below zero: the comparison comes before the decrement, so a
        // stack of two runs with 1 and 0 and then stops.
        for (size_t top = c.stack.size(); top-- > 0;) {
            journey.key(Qt::Key_Escape);
            EXPECT_TRUE(journey.waitFor([&] { return !c.stack[top].shown(journey); })) << c.stack[top].name;
            // Gives a second layer time to close by mistake before the ones beneath are checked.
            journey.wait(500);
            for (size_t beneath = 0; beneath < top; ++beneath)
                EXPECT_TRUE(c.stack[beneath].shown(journey))
                    << c.stack[beneath].name << " stays when " << c.stack[top].name << " closes";
            EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the editor stays over " << c.stack[top].name;
        }
        // One press more than there were layers: only now may the screen change.
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }))
            << "with nothing over it, the editor is left";
    }
}

// A resize keeps the grid's columns and height as they were built; the next build takes the new width.
TEST(ScreenFrames, TheEditorsGridKeepsItsWidthsAndHeightOnAResize)
{
    Loaded loaded("import Tavrin.Editor\nNewProjectScreen { }\n", editorProject);
    const Screen s = loaded.screen();
    s.fixture.wait(300);
    // All the widths as one JSON text, so a single comparison covers every column and a failure
    // prints them all.
    const QString widths = QJsonDocument::fromVariant(s.eval("grid.columns.map(c => c.width)")).toJson();
    const double height = s.number("grid.height");
    s.fixture.view().resize(1280, 800);
    s.fixture.wait(300);
    EXPECT_EQ(QJsonDocument::fromVariant(s.eval("grid.columns.map(c => c.width)")).toJson(), widths);
    EXPECT_EQ(s.number("grid.height"), height);
    s.eval("grid.buildColumns()");
    // The columns were built for a window of 360. A content wider than 1000 can only come from a
    // build that used the new width of 1280.
    EXPECT_GT(s.number("grid.contentWidth"), 1000);
}

// Once shown, the viewer's toast stays on the layer, hidden, and the review still waits for it.
TEST(ScreenFrames, AHiddenToastOfTheViewerStillCountsAsInFront)
{
    Loaded loaded("import Tavrin.Viewer\nDuzovaPage { }\n", result(PlanFixtures::sheets));
    const Screen s = loaded.screen();
    drawn(s);
    // The screen's own ids, in the scope of its file.
    QObject *inside = s.root->property("viewer").value<QObject *>();
    ASSERT_TRUE(inside);
    // The starting point has to be false, or the true at the end would not show that the toast is
    // the cause.
    EXPECT_FALSE(s.evalIn(inside, "stage.anythingInFront()").toBool());
    s.evalIn(inside, "screen.showToast('x', 0)");
    // With a time of 0 the toast goes again by itself; from here on it exists but is not visible.
    ASSERT_TRUE(s.fixture.waitFor([&] { return !s.evalIn(inside, "toast.visible").toBool(); }));
    EXPECT_TRUE(s.evalIn(inside, "stage.anythingInFront()").toBool());
}

// The bell is one halo and one glyph in both states; only the pulse tells that something is unread.
TEST(ScreenFrames, TheBellLooksTheSameReadAndUnreadButForThePulse)
{
    Loaded loaded("Item { NotificationBell { objectName: \"bell\"; x: 40; y: 40 } }", database, {120, 120});
    const Screen s = loaded.screen();
    QQuickItem *bell = s.root->findChild<QQuickItem *>(u"bell"_s);
    ASSERT_TRUE(bell);
    // Name and colour of each visible child in order, so a part that is added, hidden or
    // recoloured changes the list.
    const auto look = [&] {
        QStringList parts;
        for (QQuickItem *child : bell->childItems())
            if (child->isVisible())
                parts << child->objectName() + child->property("color").toString();
        return parts;
    };
    const QStringList read = look();
    QMetaObject::invokeMethod(bell, "setUnread", Q_ARG(QVariant, true));
    s.fixture.wait(50);
    EXPECT_EQ(look(), read);
    // Shows that the unread state did arrive; without it the equal looks above would also pass if
    // setUnread did nothing.
    EXPECT_TRUE(bell->property("pulsing").toBool());
}

namespace {

// Whether "AB" stands at the right of "سلام" in a field: the paragraph's level, whatever the alignment.
bool latinAtTheRight(QQuickItem *field)
{
    EXPECT_TRUE(field);
    // Position 0 lies before the A and position 3 before the first Persian letter, after \"AB\"
    // and the space. In a right to left line the Latin word is at the right, so position 0 has the
    // larger x; in a left to right line it has the smaller.
    QRectF latin, persian;
    if (!field || !QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, latin), Q_ARG(int, 0))
        || !QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, persian), Q_ARG(int, 3)))
        return false;
    return latin.x() > persian.x();
}

} // namespace

// A name field's paragraph follows the locale, fixed as the field is made and whenever it is made: "AB سلام" reads
// right to left in Persian, its Latin word at the right, and left to right in English. The field of the first screen,
// one made later, and the rows of a list made as it scrolls and those it reuses.
TEST(ScreenFrames, ANameFieldLaysOutInTheLocalesDirection)
{
    const char *const qml = R"(Item {
        TextInputField { objectName: "first"; width: 240; height: 40; text: "AB سلام" }
        ListView {
            objectName: "names"
            y: 120
            width: 240
            height: 120
            reuseItems: true
            model: 60
            delegate: TextInputField { width: 240; height: 40; text: "AB سلام " + index }
        }
    })";
    for (const auto &[locale, rightToLeft] : {std::pair{"fa", true}, std::pair{"en", false}}) {
        for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
            SCOPED_TRACE(testing::Message() << locale << " at " << size.width() << " x " << size.height());
            // Set before the fields are made, as their direction is fixed at that moment, and
            // restored only after the screen is gone.
            I18n::setLocale(QString::fromLatin1(locale));
            {
                Loaded loaded(qml, database, size);
                const Screen s = loaded.screen();
                EXPECT_EQ(latinAtTheRight(s.item("first")), rightToLeft) << "the first screen's field";
                s.fixture.wait(50);
                // Made in the running scene with the root as its parent, so it goes through the
                // same creation as the others but after the first frame.
                auto *later = qvariant_cast<QQuickItem *>(s.eval(
                    "Qt.createQmlObject('import Tavrin.Ui; TextInputField { y: 260; width: 240; text: \"AB سلام\" }', "
                    "this)"));
                EXPECT_EQ(latinAtTheRight(later), rightToLeft) << "a field made later";
                QQuickItem *names = s.item("names");
                ASSERT_TRUE(names);
                // To the end and back: rows made as it scrolls, then rows taken back from the pool.
                for (const char *to : {"positionViewAtEnd", "positionViewAtBeginning"}) {
                    QMetaObject::invokeMethod(names, to);
                    s.fixture.wait(50);
                    const QList<QQuickItem *> rows = itemsNamed(names, u"textInputField"_s);
                    // The list is 120 high and its rows are 40, so at least three must be found;
                    // with none, the loop below would check nothing and pass.
                    EXPECT_GE(rows.size(), 3) << to;
                    for (QQuickItem *row : rows) {
                        // Rows waiting in the pool for reuse are still in the item tree but
                        // hidden, and they are not part of what is shown.
                        if (!row->isVisible())
                            continue;
                        EXPECT_EQ(latinAtTheRight(row), rightToLeft)
                            << to << " " << row->property("text").toString().toStdString();
                    }
                }
                loaded.fixture.screenshot(
                    u"screen-name-field-%1-%2x%3"_s.arg(QLatin1String(locale)).arg(size.width()).arg(size.height()));
            }
            I18n::setLocale(u"fa"_s);
        }
    }
}

namespace {

// How each paragraph of a field of several lines stands, each beginning with a Latin word of two letters: whether
// that word stands at the right of the rest, and on which half of the field the paragraph lies (1 the right, -1 the
// left, 0 across the middle).
struct ParagraphLook
{
    bool latinAtTheRight;
    int side;

    // Lets whole vectors of looks be compared at once, so a wrong number of paragraphs fails as
    // well as a wrong direction.
    bool operator==(const ParagraphLook &) const = default;
};

// Used by the test library to print a readable value when two looks differ; without it the failure
// would show raw bytes.
std::ostream &operator<<(std::ostream &out, const ParagraphLook &look)
{
    return out << "{latin at the right " << look.latinAtTheRight << ", side " << look.side << "}";
}

std::vector<ParagraphLook> paragraphLooks(QQuickItem *area)
{
    // The caret's x at a position of the text, which is how the layout's direction can be read
    // without looking at pixels.
    const auto x = [&](int position) {
        QRectF r;
        QMetaObject::invokeMethod(area, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, position));
        return r.x();
    };
    std::vector<ParagraphLook> looks;
    // Position in the whole text where the current paragraph begins. Each step adds the
    // paragraph's length and 1 for the line break: \"AB سلام\" has 7 characters, so the next
    // paragraph starts at 8.
    int start = 0;
    for (const QString &paragraph : area->property("text").toString().split(u'\n')) {
        // Started at the opposite edges, so that the first caret replaces both values.
        double left = area->width(), right = 0;
        // Includes the position behind the last character, as one end of the line is only touched
        // by that caret.
        for (int p = start; p <= start + paragraph.size(); ++p) {
            left = std::min(left, x(p));
            right = std::max(right, x(p));
        }
        const double middle = area->width() / 2;
        // The first test needs two Latin letters and a space at the start of each paragraph. In a
        // field 320 wide the middle is 160: carets from 250 to 310 give 1, from 10 to 70 give -1,
        // and from 100 to 200 give 0.
        looks.push_back({x(start) > x(start + 3), left > middle ? 1 : right < middle ? -1 : 0});
        start += int(paragraph.size()) + 1;
    }
    return looks;
}

} // namespace

// The editor of several lines holds every paragraph at the locale's level, not its first strong letter's, and its
// lines at the start edge: a text given as it is made or set later, typed with Enter between, and pasted. Nothing
// goes into the text, which is stored and sent as typed.
TEST(ScreenFrames, EveryParagraphOfTheEditorOfSeveralLinesTakesTheLocalesDirection)
{
    for (const auto &[locale, rightToLeft] : {std::pair{"fa", true}, std::pair{"en", false}}) {
        SCOPED_TRACE(locale);
        I18n::setLocale(QString::fromLatin1(locale));
        {
            Loaded loaded(R"(MultilineTextEditor { width: 320; height: 240; text: "AB سلام\nCD دنیا" })", database);
            const Screen s = loaded.screen();
            auto *area = s.root->property("area").value<QQuickItem *>();
            ASSERT_TRUE(area);
            // One look for all paragraphs: in right to left the Latin word at the right and the
            // line in the right half, in left to right the reverse.
            const ParagraphLook expected{rightToLeft, rightToLeft ? 1 : -1};
            // Compares the text first, which would show a direction mark that slipped into it, and
            // then expects one look for each line break and one more.
            const auto expectEvery = [&](const char *step, const QString &text) {
                EXPECT_EQ(area->property("text").toString(), text) << step;
                const std::vector<ParagraphLook> looks = paragraphLooks(area);
                EXPECT_EQ(looks, std::vector<ParagraphLook>(text.count(u'\n') + 1, expected)) << step;
            };
            expectEvery("made", u"AB سلام\nCD دنیا"_s);
            // Setting the direction must not leave a step in the undo history: an undo right after
            // the start would otherwise take the direction back.
            EXPECT_FALSE(area->property("canUndo").toBool()) << "a history as the editor is made";

            area->setProperty("text", u"EF سلام\nGH دنیا\nIJ خوب"_s);
            expectEvery("set later", u"EF سلام\nGH دنیا\nIJ خوب"_s);

            area->setProperty("text", QString());
            area->forceActiveFocus();
            s.fixture.type(u"KL سلام"_s);
            s.fixture.key(Qt::Key_Return);
            // Read while the new line is still empty, when no letter can decide its side and only
            // the locale does.
            const double caret = area->property("cursorRectangle").toRectF().x();
            EXPECT_EQ(caret > area->width() / 2, rightToLeft) << "the caret of a new line, at " << caret;
            s.fixture.type(u"MN دنیا"_s);
            expectEvery("typed", u"KL سلام\nMN دنیا"_s);

            // The text begins with a line break, so the paste ends the typed paragraph and adds
            // two of its own: two paragraphs become four.
            QGuiApplication::clipboard()->setText(u"\nOP سلام\nQR خوب"_s);
            s.fixture.key(Qt::Key_V, Qt::ControlModifier);
            expectEvery("pasted", u"KL سلام\nMN دنیا\nOP سلام\nQR خوب"_s);
            // An undo takes the paste back whole, and a redo brings it again.
            QMetaObject::invokeMethod(area, "undo");
            expectEvery("undone", u"KL سلام\nMN دنیا"_s);
            QMetaObject::invokeMethod(area, "redo");
            expectEvery("redone", u"KL سلام\nMN دنیا\nOP سلام\nQR خوب"_s);
            s.fixture.wait(50);
            loaded.fixture.screenshot(u"screen-lines-%1"_s.arg(QLatin1String(locale)));
        }
        I18n::setLocale(u"fa"_s);
    }
}

// The tour's bubble floats on while its spotlight moves, as while a card opens; only a new reach restarts it.
TEST(ScreenFrames, TheTourBubbleFloatsOnWhileItsSpotlightMoves)
{
    Loaded loaded("import Tavrin.Tour\nItem { OptimizationTourOverlay { objectName: \"overlay\" } }", database);
    const Screen s = loaded.screen();
    QObject *overlay = s.object("overlay");
    ASSERT_TRUE(overlay);
    // The spotlight is set before opening, since the bubble takes its place and the room for its
    // float from it.
    overlay->setProperty("spot", QRectF(40, 120, 280, 80));
    QMetaObject::invokeMethod(overlay, "open");
    ASSERT_TRUE(s.fixture.waitFor([&] { return overlay->property("opened").toBool(); }));
    s.fixture.wait(400);
    // After 400 ms the float has moved away from its rest. This has to be shown first, because a
    // bubble that never floats would also never restart.
    const double drifted = overlay->property("floatOffset").toDouble();
    ASSERT_GT(std::abs(drifted), 0.5) << "it floats";
    // A step of the target that leaves the room on the far side as it was.
    for (int step = 1; step <= 5; ++step) {
        overlay->setProperty("spot", QRectF(40, 120 + step, 280, 80));
        s.fixture.wait(16);
    }
    EXPECT_GT(std::abs(overlay->property("floatOffset").toDouble()), 0.5) << "the float went on";
    // Near the bottom the bubble goes above and floats upwards: a new reach starts the float again from its rest.
    overlay->setProperty("spot", QRectF(40, 500, 280, 120));
    // Read at once, without a wait in between: a restarted float is still at its rest, while one
    // that went on would keep its offset.
    EXPECT_LT(std::abs(overlay->property("floatOffset").toDouble()), 0.2);
    s.fixture.wait(400);
    // The sign tells the direction: above its target the bubble floats upwards, which is a
    // negative offset.
    EXPECT_LT(overlay->property("floatOffset").toDouble(), -0.5);
    s.fixture.screenshot(u"screen-tour-bubble"_s);
}

// The catalogue's name preview lays its paragraph out in the locale's direction too: "AB سلام" is drawn as the same
// name laid out right to left in Persian, its Latin word at the right, and as the one laid out left to right in
// English. The two references differ, so a preview laid out by its first letter shows as left to right in both.
TEST(ScreenFrames, ANamePreviewLaysOutInTheLocalesDirection)
{
    for (const auto &[locale, expected] : {std::pair{"fa", "rightToLeft"}, std::pair{"en", "leftToRight"}}) {
        SCOPED_TRACE(locale);
        I18n::setLocale(QString::fromLatin1(locale));
        {
            // The references take the preview's box, face and line height, and a direction mark of their own.
            Loaded loaded(R"(Column {
                id: column

                component Reference: Item {
                    property alias text: line.text
                    property alias lineName: line.objectName

                    width: 200
                    height: 50

                    PlainText {
                        id: line

                        x: 6
                        width: 188
                        font.family: Theme.bold
                        font.pixelSize: 12
                        color: Theme.cellInk
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.max(1, metrics.lineSpacing - 8)
                        horizontalAlignment: Text.AlignHCenter
                    }

                    FontMetrics {
                        id: metrics

                        font: line.font
                    }
                }

                property var row: ({ id: 3, label: "AB سلام" })
                CatalogueCell { objectName: "name"; width: 200; row: column.row; field: "label"; kind: TextRules.CatalogueName }
                Reference { lineName: "rightToLeft"; text: "\u200F" + "AB سلام" }
                Reference { lineName: "leftToRight"; text: "\u200E" + "AB سلام" }
            })",
                          database, {200, 160});
            const Screen s = loaded.screen();
            QQuickItem *box = s.item("productNamePreview");
            ASSERT_TRUE(box && s.item("productNamePreviewText") && s.item("rightToLeft") && s.item("leftToRight"));
            s.fixture.wait(50);
            const QImage window = s.fixture.window()->grabWindow();
            // The size of the preview's box is used for all three pictures, because images of
            // different sizes never compare equal.
            const QSize size(int(box->width()), int(std::ceil(box->height())));
            ASSERT_GT(size.height(), 0);
            // Cuts an item's area out of the grabbed window. Position and size are both multiplied
            // by the pixel ratio, since the picture is made of device pixels.
            const auto drawn = [&](QQuickItem *item) {
                const QPointF at = item->mapToScene({0, 0}) * window.devicePixelRatio();
                return window.copy(QRect(QPoint(int(at.x()), int(at.y())), size * window.devicePixelRatio()));
            };
            const QImage rightToLeft = drawn(s.item("rightToLeft")), leftToRight = drawn(s.item("leftToRight"));
            // Must hold before the comparison below means anything: if both directions looked
            // alike, the preview would match either.
            EXPECT_FALSE(rightToLeft == leftToRight) << "the name tells the directions apart";
            const QImage preview = drawn(box);
            // Kept as a word instead of a bool, so a failure says whether the preview took the
            // other direction or matched neither reference.
            const std::string laidOut = preview == rightToLeft ? "rightToLeft"
                : preview == leftToRight                       ? "leftToRight"
                                                               : "neither";
            EXPECT_EQ(laidOut, expected);
            s.fixture.screenshot(u"screen-name-preview-%1"_s.arg(QLatin1String(locale)));
        }
        I18n::setLocale(u"fa"_s);
    }
}

namespace {

// Every visible text of the item tree that is cut short: elided, cut to fewer lines, wider than its box, or cut by an
// ancestor that clips it; each described for the failure.
QStringList cutTexts(QQuickItem *root, QQuickWindow *window, const QString &skip = {})
{
    QStringList out;
    // An explicit stack in place of recursion; the order of the findings does not matter.
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        // Leaving here also skips everything below the item, because its children have not been
        // added yet.
        if (!item->isVisible() || item->opacity() == 0 || (!skip.isEmpty() && item->objectName() == skip))
            continue;
        items.append(item->childItems());
        const bool field = item->inherits("QQuickTextInput");
        if (!item->inherits("QQuickText") && !field)
            continue;
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty())
            continue;
        // Texts wholly outside the window are passed over, so what is scrolled away is not judged;
        // a text that is partly in view is.
        const QRectF drawn = item->mapRectToScene(item->boundingRect());
        const QRectF view(0, 0, window->width(), window->height());
        if (!drawn.intersects(view))
            continue;
        // Named by the nearest named item that holds it.
        QString name;
        // Goes upwards until it finds a name. The name plainText is shared by many texts and would
        // say nothing, so it counts as none.
        for (QQuickItem *up = item; up && name.isEmpty(); up = up->parentItem())
            name = up->objectName() == u"plainText"_s ? QString() : up->objectName();
        const auto describe = [&](const char *how) {
            return QStringLiteral("\"%1\" (%2) %3").arg(text, name, QString::fromLatin1(how));
        };
        // A field shows its text whole while it is not being edited, unless a fitted copy draws it instead.
        if (field) {
            // The room for the text is the width without both paddings: a field of 120 with 8 on
            // each side has 104. A content of 104.4 is within the tolerance, one of 105 is
            // reported.
            const double room
                = item->width() - item->property("leftPadding").toDouble() - item->property("rightPadding").toDouble();
            if (!item->hasActiveFocus() && item->property("color").value<QColor>().alpha() > 0
                && item->property("contentWidth").toDouble() > room + 0.5)
                out << describe("runs out of its field");
            continue;
        }
        // Text sets truncated both when it elides a line and when its line count is limited, so
        // one property covers both.
        if (item->property("truncated").toBool())
            out << describe("is elided or cut to fewer lines");
        const bool wraps = item->property("wrapMode").toInt() != 0;
        if (!wraps && item->property("contentWidth").toDouble() > item->width() + 0.5 && item->width() > 0
            && item->property("elide").toInt() == 0)
            out << describe("is wider than its box");
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            // What a scroller cuts at its edges is scrolled into view.
            if (up->inherits("QQuickFlickable"))
                break;
            // Reports only a text that fits its clipping ancestor in height but sticks out at a
            // side by more than half a point: with a clip from 0 to 100, a text from 20 to 110 is
            // reported. Only the nearest ancestor that clips is looked at.
            const QRectF clip = up->mapRectToScene(up->boundingRect());
            if (clip.intersects(drawn) && !clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)
                && drawn.top() >= clip.top() - 0.5 && drawn.bottom() <= clip.bottom() + 0.5)
                out << describe("is cut at a side by what holds it");
            break;
        }
    }
    return out;
}

// Every two visible texts of a card's header, and any of them and its badge, that are drawn over each other.
QStringList overlappingTexts(QQuickItem *root)
{
    QStringList out;
    // Two walks: the first collects the visible headers, the second the texts inside each one.
    // Texts of different headers are never compared.
    QList<QQuickItem *> heads, items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (!item->isVisible())
            continue;
        if (item->objectName() == u"summaryCardHeader"_s)
            heads << item;
        items.append(item->childItems());
    }
    for (QQuickItem *head : heads) {
        QList<std::pair<QString, QRectF>> drawn;
        QList<QQuickItem *> inside{head};
        while (!inside.isEmpty()) {
            QQuickItem *item = inside.takeLast();
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            inside.append(item->childItems());
            // The badge enters as one box, and the text directly inside it is left out below;
            // otherwise each badge would be reported as running over its own text.
            if (item->objectName() == u"summaryBadge"_s)
                drawn.append({u"the badge"_s, item->mapRectToScene(item->boundingRect())});
            else if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()
                     && !(item->parentItem() && item->parentItem()->objectName() == u"summaryBadge"_s))
                drawn.append({item->property("text").toString(), item->mapRectToScene(item->boundingRect())});
        }
        // Starting the second index behind the first takes each pair once. One box is shrunk by
        // half a point, so boxes ending at 50 and starting at 49.7 do not count as overlapping.
        for (qsizetype i = 0; i < drawn.size(); ++i)
            for (qsizetype j = i + 1; j < drawn.size(); ++j)
                if (drawn[i].second.adjusted(0.5, 0.5, -0.5, -0.5).intersects(drawn[j].second))
                    out << QStringLiteral("\"%1\" runs over \"%2\"").arg(drawn[i].first, drawn[j].first);
    }
    return out;
}

// A project that shows its labels and edge bands: long labels, a piece banded on all four sides.
void labelledProject(Database &file)
{
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    DbTransaction &db = DbTransaction::getInstance();
    // Stored before the editor is loaded, so that the column is there when the grid is built.
    PubValue::setSecureValue(u"newProjectShowEdgeBandColumn"_s, u"true"_s);
    db.addOrder({0, u"کابینت آشپزخانه"_s, QString(), u"Components"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کابینت آشپزخانه"_s;
    const struct
    {
        double width, height;
        // A Persian and an English label, so that both scripts are measured whatever the screen's
        // language is. The first row is banded on all sides, the second only at the bottom and the
        // right.
        const char *label;
        int top, bottom, left, right;
    } rows[] = {{60.5, 40, "درب کابینت بالا", 1, 1, 1, 1}, {400, 300, "Side panel left", 0, 1, 0, 1}};
    for (const auto &r : rows) {
        OrderDetailRow row;
        row.orderId = PubValue::PROJECT_ID;
        row.width = r.width;
        row.height = r.height;
        row.count = 2;
        row.productId = 1;
        row.label = QString::fromUtf8(r.label);
        row.edgeTop = r.top;
        row.edgeBottom = r.bottom;
        row.edgeLeft = r.left;
        row.edgeRight = r.right;
        db.addOrderDetails(row);
    }
}

// The home with two optimized projects, whose cards show their counts and efficiency.
void homeWithCards(Database &file)
{
    homeDatabase(file);
    DbTransaction &db = DbTransaction::getInstance();
    for (const char *name : {"کابینت آشپزخانه", "Wardrobe"}) {
        db.addOrder({0, QString::fromUtf8(name), u"1405/10/08"_s, u"None"_s, int(ProjectKind::Sheets)});
        // Saved for the last order's id, so it has to follow its own addOrder() within the loop;
        // after the loop only the second project would have a result.
        db.saveOrderResult(db.getLastOrderId(), u"{\"Pages\":[{}]}"_s, u"{}"_s, 87.5, 3);
    }
}

// Pieces left out of a result with both edge bands: the warning shares the fourth row with the two band cells.
QJsonObject bandedTooFewSheets()
{
    QJsonObject plan = PlanFixtures::tooFewSheets();
    // QJson objects are values: toObject() gives a copy, so the changed summary has to be put back
    // into the plan to take effect.
    QJsonObject summary = plan[u"Summery"_s].toObject();
    summary[u"BoundLengths"_s] = QJsonArray{QJsonObject{{u"Value"_s, 2}, {u"TotalLengthMeters"_s, 12.5}},
                                            QJsonObject{{u"Value"_s, 4}, {u"TotalLengthMeters"_s, 3.25}}};
    plan[u"Summery"_s] = summary;
    return plan;
}

// A result that took long: its elapsed badge is as wide as its seconds make it.
QJsonObject slowKitchen()
{
    QJsonObject plan = PlanFixtures::kitchen();
    QJsonObject summary = plan[u"Summery"_s].toObject();
    // 123456 ms are a little over two minutes, which makes the number in the badge longer than a
    // quick run would.
    summary[u"ElapsedMS"_s] = 123456;
    plan[u"Summery"_s] = summary;
    return plan;
}

} // namespace

// Read back from the screen at a phone's widths and a wide window's, in either language, no text of the viewer, the
// editor or the home is cut short.
TEST(ScreenFrames, NothingCutShort)
{
    const char *const viewer = "import Tavrin.Viewer\nDuzovaPage { }\n";
    const char *const editor = "import Tavrin.Editor\nNewProjectScreen { }\n";
    const char *const home = "import Tavrin.Home\nHomeScreen { }\n";
    const struct
    {
        const char *name, *qml;
        std::function<void(Database &)> prepare;
        std::function<void(const Screen &)> show;
    } screens[] = {
        {"viewer", viewer, result(PlanFixtures::kitchen), drawn},
        {"slow", viewer, result(slowKitchen), drawn},
        {"bars", viewer, result(PlanFixtures::bars), drawn},
        {"unplaced", viewer, result(PlanFixtures::tooFewSheets),
         [](const Screen &s) {
             drawn(s);
             // The card is opened by setting its state and the end value of its expansion
             // directly, so the measurement does not depend on an animation; the short wait is for
             // the new layout.
             s.item("statisticsSummaryCard")->setProperty("collapsed", false);
             s.item("statisticsSummaryCard")->setProperty("expansion", 1);
             s.fixture.wait(100);
         }},
        {"banded", viewer, result(bandedTooFewSheets),
         [](const Screen &s) {
             drawn(s);
             s.item("statisticsSummaryCard")->setProperty("collapsed", false);
             s.item("statisticsSummaryCard")->setProperty("expansion", 1);
             s.fixture.wait(100);
         }},
        {"editor", editor, editorProject, [](const Screen &s) { s.fixture.wait(200); }},
        {"labelled", editor, labelledProject, [](const Screen &s) { s.fixture.wait(200); }},
        {"home", home, homeDatabase, [](const Screen &s) { s.fixture.wait(200); }},
        {"cards", home, homeWithCards, [](const Screen &s) { s.fixture.wait(300); }},
    };
    // Nine screens in two languages at four sizes make 72 runs. Each has its own database and
    // fixture, so a failure in one does not carry over to the next.
    for (const auto &screen : screens) {
        for (const char *locale : {"fa", "en"}) {
            for (const QSize size : EveryWidth) {
                SCOPED_TRACE(testing::Message() << screen.name << " " << locale << " at " << size.width());
                Database file;
                I18n::setLocale(QString::fromLatin1(locale));
                {
                    QmlFixture fixture;
                    screen.prepare(file);
                    QQuickItem *root = fixture.load(screen.qml, size);
                    ASSERT_TRUE(root);
                    const Screen s{fixture, root, {double(size.width()), double(size.height())}};
                    screen.show(s);
                    // Each finding is a failure of its own that does not stop the run, so one pass
                    // lists all the texts that are cut.
                    for (const QString &cut : cutTexts(root, fixture.window()))
                        ADD_FAILURE() << cut.toStdString();
                    for (const QString &over : overlappingTexts(root))
                        ADD_FAILURE() << over.toStdString();
                    // The warning's action keeps its words on one line.
                    if (QQuickItem *action = fixture.find(u"unplacedAction"_s); action && action->isVisible()) {
                        EXPECT_EQ(action->property("lineCount").toInt(), 1);
                        // Set no smaller than 8, it takes the room it needs there, clear of its chevron.
                        EXPECT_LE(action->property("contentWidth").toDouble(), action->width() + 0.5);
                    }
                    // Set as small as it must be, the Persian subtitle fits one line: at 9 px on the narrowest
                    // phone, 11 at 390, 12 from 480.
                    if (QQuickItem *subtitle = fixture.find(u"resultSubtitle"_s); subtitle && I18n::isRTL()) {
                        EXPECT_EQ(subtitle->property("lineCount").toInt(), 1);
                        const int px = subtitle->property("font").value<QFont>().pixelSize();
                        EXPECT_EQ(px, size.width() == 360 ? 9 : size.width() == 390 ? 11 : 12);
                    }
                    fixture.screenshot(
                        u"whole-%1-%2-%3"_s.arg(QString::fromLatin1(screen.name), QString::fromLatin1(locale))
                            .arg(size.width()));
                    EXPECT_EQ(fixture.takeWarnings(), QStringList());
                    delete root;
                }
                // As in measure(), the locale and the project state are put back only after the
                // block above has ended the fixture.
                I18n::setLocale(u"fa"_s);
                PubValue::resetProjectState();
                PubValue::INVENTORY_CONTEXT.reset();
                DbTransaction::setInstance(nullptr);
            }
        }
    }
}
