/*
 * Opens each bottom sheet of the app in a real QML window and checks its geometry, then drives
 * some of the sheets by tap, drag, Tab and on-screen keyboard. A table holds one entry per sheet:
 * how to prepare the global state, which QML to load, how to open the sheet and which figures to
 * expect. The parameterised test runs each entry at two window sizes, and most of the tests after
 * it borrow entries from the same table through OpenSheet. The order matters throughout: globals
 * and database first, then the screen, then the sheet, and measuring only once it reports itself
 * opened. PubValue and DbTransaction are process-wide, so both runners clear them after the screen
 * is gone.
 */
#include "../data/Database.h"
#include "../editor/TwoPieceProject.h"
#include "editor/PieceModel.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"
#include "viewer/PlanFixtures.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <functional>

using namespace Qt::StringLiterals;

// Every sheet opened in its screen on a phone and in a wide window, its frame measured against the figures that
// the sheet is drawn to.
namespace {

// Window size in doubles, so that the figures' arithmetic keeps its fractions: (360 - 48) * 267 /
// 600 gives 138.84 here, not 138.
struct Stage
{
    double w, h;
};

// One figure of a sheet: the sheet's own height (no item), an item's top, left, width, height or bottom within it,
// the gap from the bottom of another item down to the item's top, or the value of an expression on the sheet.
struct Figure
{
    // An objectName looked up among the visible items, except for Value, where the same field
    // holds a QML expression. Null stands for the sheet itself and goes with Height.
    const char *item;
    // The order must match the list of names used in the failure message, which is indexed by this
    // value.
    enum What { Top, Left, Width, Height, Bottom, Gap, Value } what;
    // Gets the window size and the live sheet, so a figure may depend on what the sheet holds at
    // run time, such as its row count or content height. It is called after the sheet has opened.
    std::function<double(Stage, QObject *)> expected;
    // The upper item of a Gap, by objectName. Gap needs it; the other kinds ignore it.
    const char *from = nullptr;
};

// One row of the table: a sheet, the QML that hosts it and its expected figures. The name also
// becomes part of the test's name and of the screenshot's file name, so it must be unique and made
// of letters and digits only.
struct Frame
{
    const char *name;
    const char *screen;
    // Makes what the screen reads, before it loads.
    std::function<void(Database &)> prepare;
    // Opens the sheet and returns it.
    std::function<QObject *(QQuickItem *)> open;
    // An entry lists only what it wants measured. Without an item-less Height figure, as in
    // SpreadsheetExport, the sheet's own height goes unchecked.
    std::vector<Figure> figures;
};

// Searches the QObject tree rather than the visual one, because a popup is a QObject and not an
// item, so a walk over childItems would not meet it. Returns null when nothing has that
// objectName.
QObject *named(QQuickItem *root, const char *name)
{
    return root->findChild<QObject *>(QString::fromLatin1(name));
}

// Returns the sheet even though it is only starting to open; the caller waits for its "opened"
// property. A null result means that the screen holds no such sheet.
QObject *showSheet(QQuickItem *root, const char *name)
{
    QObject *sheet = named(root, name);
    if (sheet)
        QMetaObject::invokeMethod(sheet, "show");
    return sheet;
}

// The popup's own item is not exposed as a property, so it is reached as the parent of its content
// item. That item covers the whole sheet, header and footer included, which makes it the origin
// for all positions measured within a sheet.
QQuickItem *popupItem(QObject *sheet)
{
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

// Depth-first search of the visual tree below the item; the item itself is not tested. Hidden
// branches are skipped whole, so with several items of one name, as in repeated rows, the first
// visible one is returned, and a hidden item counts as absent.
QQuickItem *inSheet(QQuickItem *item, const QString &name)
{
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = inSheet(child, name))
            return found;
    }
    return nullptr;
}

// Gives the editor screens a project with two pieces, which is where the first row used by
// openForFirstRow comes from.
void editorProject(Database &file)
{
    openTwoPieceProject(file.path(), u"کابینت آشپزخانه"_s);
}

void profileProject(Database &file)
{
    editorProject(file);
    // Runs after editorProject because it changes the project that is then current under
    // PROJECT_ID. It must also come before the screen loads, which the call from prepare ensures.
    file.exec(u"UPDATE Orders SET typeOptimal = 1 WHERE id = %1"_s.arg(PubValue::PROJECT_ID));
}

// Opens a sheet that works on a piece, handing it the first row of the screen's piece model.
// Without a model or a row the sheet is returned unopened, and the test then fails while waiting
// for "opened" instead of crashing here.
QObject *openForFirstRow(QQuickItem *root, const char *name)
{
    QObject *sheet = named(root, name);
    auto *pieces = qobject_cast<PieceModel *>(root->property("pieces").value<QObject *>());
    QObject *row = pieces ? pieces->rows()->rowAt(0) : nullptr;
    // An untyped parameter of a QML function is seen by the meta-object system as a QVariant, so
    // the row is wrapped; passing a plain QObject pointer would find no matching method.
    if (sheet && row)
        QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, QVariant::fromValue(row)));
    return sheet;
}

const char *const Editor = "import Tavrin.Editor\nNewProjectScreen { }\n";
const char *const Viewer = "import Tavrin.Viewer\nDuzovaPage { }\n";

// Builds a prepare step for the viewer out of a function that makes a cutting plan. Only the
// function pointer is captured, so the plan is made anew for each case rather than when the table
// is filled.
std::function<void(Database &)> result(QJsonObject (*plan)())
{
    return [plan](Database &file) {
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        // The viewer gets its plan from global state. The inventory context and the project id are
        // cleared so that the plan stands alone, with nothing carried over from a case that ran
        // before.
        PubValue::INVENTORY_CONTEXT.reset();
        PubValue::PROJECT_ID = 0;
        PubValue::JSON = plan();
    };
}

// For sheets that need a database behind them but no project. The instance is owned by
// DbTransaction and opens the runner's file, so it has to be dropped before that file goes.
void database(Database &file)
{
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
}

// Like showSheet, for sheets whose opening function has another name and takes no arguments.
QObject *call(QQuickItem *root, const char *name, const char *function)
{
    QObject *sheet = named(root, name);
    if (sheet)
        QMetaObject::invokeMethod(sheet, function);
    return sheet;
}

// Scale of the PDF and backup sheets, 1 at a width of 480. Both tested windows land on a limit:
// 360 / 480 = 0.75 is raised to 0.85, and 1280 / 480 = 2.67 is cut to 1.15.
double pdfScale(Stage s)
{
    return std::clamp(s.w / 480, 0.85, 1.15);
}

// Height of the picture in the photo and voice sheets, where fixed is all the rest of the sheet.
// It keeps a 600 to 267 shape across the width less 48, unless the window is too low, and never
// drops under 105. With fixed at 236, a 360 x 640 window gives 312 * 267 / 600 = 138.84; at 1280 x
// 800 the shape asks for 548.24 but only 800 - 16 - 236 = 548 is left.
double smartPicture(Stage s, double fixed)
{
    return std::max(105.0, std::min((s.w - 48) * 267 / 600, s.h - 16 - fixed));
}

// Same rule as pdfScale with a lower floor, so a phone 360 wide gets exactly 0.75 instead of 0.85.
// The two are not interchangeable: a 48 high button is 36 here and 40.8 there.
double sheetScale(Stage s)
{
    return std::clamp(s.w / 480, 0.75, 1.15);
}

// Evaluates in the sheet's own QML context and scope, so an expression can use its properties and
// the ids visible to it, such as "submitButton.labelOffset". An expression that fails to evaluate
// comes back as 0.
double number(QObject *sheet, const char *expression)
{
    return QQmlExpression(qmlContext(sheet), sheet, QString::fromLatin1(expression)).evaluate().toDouble();
}

// The table is filled on first use and never changes afterwards, so pointers and references to its
// entries stay valid for the whole run. Case and OpenSheet rely on that.
const std::vector<Frame> &frames()
{
    using F = Figure;
    // Plain numbers are sheets with a fixed layout, and multiples of pdfScale or sheetScale are
    // sheets that grow with the width. Sums show the stacking: the quick settings start at 62 and
    // follow every 64, so the fifth is at 62 + 4 * 64 = 318. With a height of 54 it ends at 372,
    // 18 above the sheet's bottom at 390.
    static const std::vector<Frame> all = {
        {"EdgeBands", Editor, editorProject, [](QQuickItem *root) { return openForFirstRow(root, "edgeBandSheet"); },
         {
             {nullptr, F::Height, [](Stage, QObject *) { return 322; }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 12; }},
             {"edgeBandSizeCard", F::Top, [](Stage, QObject *) { return 58; }},
             {"edgeBandSizeCard", F::Left, [](Stage, QObject *) { return 18; }},
             {"edgeBandSizeCard", F::Height, [](Stage, QObject *) { return 64; }},
             {"edgeBandDirections", F::Top, [](Stage, QObject *) { return 134; }},
             {"edgeBandDirections", F::Height, [](Stage, QObject *) { return 104; }},
             {"edgeBandApply", F::Top, [](Stage, QObject *) { return 254; }},
             {"edgeBandApply", F::Left, [](Stage, QObject *) { return 18; }},
             {"edgeBandApply", F::Width, [](Stage s, QObject *) { return s.w - 36; }},
             {"edgeBandApply", F::Height, [](Stage, QObject *) { return 48; }},
         }},
        {"QuickSettings", Editor, editorProject, [](QQuickItem *root) { return showSheet(root, "quickSettingsSheet"); },
         {
             {nullptr, F::Height, [](Stage, QObject *) { return 390; }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 12; }},
             {"labelSetting", F::Top, [](Stage, QObject *) { return 62; }},
             {"rowEnabledSetting", F::Top, [](Stage, QObject *) { return 62 + 64; }},
             {"includeEdgeBandSetting", F::Top, [](Stage, QObject *) { return 62 + 4 * 64; }},
             {"includeEdgeBandSetting", F::Height, [](Stage, QObject *) { return 54; }},
         }},
        {"QuickSettingsOfAProfileProject", Editor, profileProject,
         [](QQuickItem *root) { return showSheet(root, "quickSettingsSheet"); },
         {
             {nullptr, F::Height, [](Stage, QObject *) { return 198; }},
             {"rowEnabledSetting", F::Top, [](Stage, QObject *) { return 62 + 64; }},
         }},
        {"MaterialSelection", Editor, editorProject,
         [](QQuickItem *root) { return openForFirstRow(root, "materialSheet"); },
         {
             {nullptr, F::Height, [](Stage s, QObject *) { return std::min(s.h - 16, std::max(390.0, 0.82 * s.h)); }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 12; }},
             {"sheetHandle", F::Width, [](Stage, QObject *) { return 84; }},
             {"sheetTitle", F::Top, [](Stage, QObject *) { return 17; }},
             {"sheetTitle", F::Left, [](Stage, QObject *) { return 24; }},
             {"sheetBody", F::Top, [](Stage, QObject *) { return 55; }},
             {"materialRow1", F::Top, [](Stage, QObject *) { return 55 + 8; }},
             {"materialRow1", F::Left, [](Stage, QObject *) { return 18; }},
             {"materialRow1", F::Width, [](Stage s, QObject *) { return s.w - 36; }},
             // The first name takes two lines on a phone.
             {"materialRow1", F::Height, [](Stage s, QObject *) { return s.w < 400 ? 72 : 54; }},
             {"materialRow2", F::Top, [](Stage s, QObject *) { return 55 + 8 + (s.w < 400 ? 72 : 54) + 8; }},
         }},
        {"DisplaySettings", Viewer, result(PlanFixtures::sheets),
         [](QQuickItem *root) { return showSheet(root, "displaySettingsSheet"); },
         {
             {nullptr, F::Height, [](Stage, QObject *) { return 404; }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 18; }},
             {"colorModeSwitch", F::Top, [](Stage, QObject *) { return 70; }},
             {"colorModeSwitch", F::Left, [](Stage, QObject *) { return 18; }},
             {"colorModeSwitch", F::Width, [](Stage s, QObject *) { return s.w - 36; }},
             {"colorModeSwitch", F::Height, [](Stage, QObject *) { return 58; }},
             {"showDimsSwitch", F::Top, [](Stage, QObject *) { return 70 + 72; }},
             {"showTagsSwitch", F::Top, [](Stage, QObject *) { return 70 + 2 * 72; }},
             {"textSizeRow", F::Top, [](Stage, QObject *) { return 286; }},
             {"textSizeRow", F::Height, [](Stage, QObject *) { return 82; }},
             // A second close during the slide-out starts it again.
             {"closeRestarts ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
         }},
        {"UnplacedPieces", Viewer, result(PlanFixtures::tooFewSheets),
         [](QQuickItem *root) { return call(root, "unplacedPiecesSheet", "showUnplaced"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *sheet) {
                  // The number of rows is read from the live sheet, so the plan in PlanFixtures
                  // can change without touching this figure.
                  const double rows = number(sheet, "rows.length");
                  // The sheet stops growing at 615, or 8 below the window's top if that is less.
                  // Both tested windows are high enough for 615.
                  const double largest = std::min(s.h - 8, 615.0);
                  // Everything but the list takes 314. The list needs 70 a row less 10, at least
                  // 70 and at most 615 - 314 = 301: four rows take 270 and give a sheet of 584,
                  // while five would take 340, are cut to 301 and scroll. An empty list still
                  // takes 70.
                  return 314 + std::min(std::max(70.0, 70 * rows - 10), std::max(70.0, largest - 314));
              }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 18; }},
             {"sheetHandle", F::Width, [](Stage, QObject *) { return 96; }},
             {"sheetBody", F::Top, [](Stage, QObject *) { return 244; }},
             {"unplacedChipBar", F::Bottom, [](Stage, QObject *) { return 234; }},
             {"unplacedDone", F::Top, [](Stage, QObject *sheet) { return number(sheet, "height") - 70; }},
             {"unplacedDone", F::Left, [](Stage, QObject *) { return 18; }},
             {"unplacedDone", F::Height, [](Stage, QObject *) { return 48; }},
             // A second close during the slide-out starts it again.
             {"closeRestarts ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
         }},
        {"InventoryBooking",
         "import Tavrin.Viewer\nItem {\n"
         "    ResultViewer { id: viewer }\n"
         "    InventorySheet {\n"
         "        booking: viewer.booking\n"
         "        rows: [{ name: \"ام دی اف\", size: \"\u202a244×122 cm\u202c\", quantity: \"۲ عدد\" },\n"
         "               { name: \"فیبر\", size: \"\u202a244×122 cm\u202c\", quantity: \"۱ عدد\" }]\n"
         "    }\n"
         "}\n",
         database, [](QQuickItem *root) { return showSheet(root, "inventoryMovementSheet"); },
         {
             {nullptr, F::Height, [](Stage s, QObject *) { return std::min(s.h - 18, 360.0 + 2 * 58); }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 18; }},
             {"inventoryMovementList", F::Top, [](Stage, QObject *) { return 64; }},
             {"inventoryMovementList", F::Height,
              [](Stage s, QObject *) { return std::max(50.0, std::min(s.h - 18, 360.0 + 2 * 58) - 246); }},
             {"returnRemnantsSwitch", F::Top, [](Stage s, QObject *) {
                  // The switch stands 22 under the list, so the list's height is worked out again
                  // here. With two rows the sheet is 360 + 116 = 476, the list 476 - 246 = 230 and
                  // the switch at 64 + 230 + 22 = 316. Change the three copies of this formula
                  // together.
                  return 64 + std::max(50.0, std::min(s.h - 18, 360.0 + 2 * 58) - 246) + 22; }},
             {"inventoryConfirmButton", F::Left, [](Stage, QObject *) { return 18; }},
             {"inventoryConfirmButton", F::Width, [](Stage s, QObject *) { return s.w - 36; }},
             {"inventoryConfirmButton", F::Height, [](Stage, QObject *) { return 48; }},
             // A second close during the slide-out starts it again.
             {"closeRestarts ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
         }},
        {"PdfSaved", "import Tavrin.Report\nItem { PdfSavedSheet { } }\n", database,
         [](QQuickItem *root) { return call(root, "pdfSavedSheet", "showSaved"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *sheet) {
                  // On a phone u is 0.85, so the header takes 52.7 and the part below the body 85.
                  const double u = pdfScale(s);
                  // Only the content height is rounded up to a whole pixel; the scaled header and
                  // footer keep their fractions. The backup sheet below uses its content height
                  // unrounded.
                  return std::min(s.h - 18, 62 * u + std::ceil(number(sheet, "body.contentHeight")) + 100 * u);
              }},
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * pdfScale(s); }},
             {"sheetHandle", F::Width, [](Stage s, QObject *) { return 84 * pdfScale(s); }},
             {"sheetHandle", F::Height, [](Stage s, QObject *) { return 2 * pdfScale(s); }},
             {"sheetTitle", F::Top, [](Stage s, QObject *) { return 28 * pdfScale(s); }},
             {"sheetTitle", F::Left, [](Stage s, QObject *) { return 18 * pdfScale(s); }},
             {"sheetTitle", F::Height, [](Stage s, QObject *) { return 30 * pdfScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * pdfScale(s); }},
             {"pdfSavedOpenFolder", F::Gap, [](Stage s, QObject *) { return 20 * pdfScale(s); }, "sheetBody"},
             {"pdfSavedOpenFolder", F::Left, [](Stage s, QObject *) { return 18 * pdfScale(s); }},
             {"pdfSavedOpenFolder", F::Height, [](Stage s, QObject *) { return 48 * pdfScale(s); }},
             {"pdfSavedOpenFolder", F::Bottom,
              [](Stage s, QObject *sheet) { return number(sheet, "height") - 32 * pdfScale(s); }},
         }},
        {"DatabaseBackup", "import Tavrin.Backup\nItem { DatabaseBackupSheet { } }\n", database,
         [](QQuickItem *root) { return showSheet(root, "databaseBackupSheet"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *sheet) {
                  // The scale is shared with the PDF sheet, but the distances from the window's
                  // top and under the body differ: 16 and 30 here, 18 and 100 there.
                  const double u = pdfScale(s);
                  // The footer's share is small because the buttons belong to the scrolled body:
                  // the figures below place the save button by its gap to the warning text, not to
                  // the body.
                  return std::min(s.h - 16, 62 * u + number(sheet, "body.contentHeight") + 30 * u);
              }},
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * pdfScale(s); }},
             {"sheetHandle", F::Width, [](Stage s, QObject *) { return 116 * pdfScale(s); }},
             {"sheetHandle", F::Height, [](Stage s, QObject *) { return 2 * pdfScale(s); }},
             {"sheetTitle", F::Top, [](Stage s, QObject *) { return 28 * pdfScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * pdfScale(s); }},
             {"databaseBackupDescription", F::Left, [](Stage s, QObject *) { return 18 * pdfScale(s); }},
             {"databaseBackupWarning", F::Gap, [](Stage s, QObject *) { return 22 * pdfScale(s); },
              "databaseBackupDescription"},
             {"databaseBackupSave", F::Gap, [](Stage s, QObject *) { return 24 * pdfScale(s); },
              "databaseBackupWarning"},
             {"databaseBackupSave", F::Width,
              [](Stage s, QObject *) { return (s.w - 36 * pdfScale(s) - 12 * pdfScale(s)) / 2; }},
             {"databaseBackupSave", F::Height, [](Stage s, QObject *) { return 48 * pdfScale(s); }},
             {"databaseBackupSave", F::Bottom,
              [](Stage s, QObject *sheet) { return number(sheet, "height") - 30 * pdfScale(s); }},
         }},
        {"SpreadsheetExport",
         "import Tavrin.Workbook\nItem { ExcelExportSheet { fileName: \"کابینت-1405-10-08.xlsx\" } }\n", database,
         [](QQuickItem *root) { return showSheet(root, "excelExportSheet"); },
         {
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * sheetScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * sheetScale(s); }},
             {"excelExportFileCard", F::Gap, [](Stage s, QObject *) { return 22 * sheetScale(s); },
              "excelExportMessage"},
             {"excelExportSave", F::Gap, [](Stage s, QObject *) { return 22 * sheetScale(s); }, "sheetBody"},
             {"excelExportSave", F::Height, [](Stage s, QObject *) { return 48 * sheetScale(s); }},
             {"excelExportSave", F::Bottom,
              [](Stage s, QObject *sheet) { return number(sheet, "height") - 28 * sheetScale(s); }},
             {"excelExportShare", F::Width,
              [](Stage s, QObject *) { return (s.w - 36 * sheetScale(s)) / 2 - 6 * sheetScale(s); }},
             // The buttons' caption and icon grow with the width as well.
             {"sheetButtonIcon", F::Width, [](Stage s, QObject *) { return 20 * sheetScale(s); }},
             {"footer[0].children[0].font.pixelSize", F::Value, [](Stage s, QObject *) { return 14 * sheetScale(s); }},
         }},
        {"SpreadsheetImport", "import Tavrin.Workbook\nItem { ExcelImportSheet { unit: \"CM\" } }\n", database,
         [](QQuickItem *root) { return showSheet(root, "excelImportSheet"); },
         {
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * sheetScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * sheetScale(s); }},
             {"excelImportPicture", F::Gap, [](Stage s, QObject *) { return 20 * sheetScale(s); },
              "excelImportMessage"},
             {"excelImportPicker", F::Gap, [](Stage s, QObject *) { return 22 * sheetScale(s); },
              "excelImportPicture"},
             {"excelImportPicker", F::Height, [](Stage s, QObject *) { return 52 * sheetScale(s); }},
             {"excelImportError", F::Gap, [](Stage s, QObject *) { return 10 * sheetScale(s); },
              "excelImportPicker"},
             {"excelImportButton", F::Height, [](Stage s, QObject *) { return 48 * sheetScale(s); }},
             {"excelImportButton", F::Bottom,
              [](Stage s, QObject *sheet) { return number(sheet, "height") - 30 * sheetScale(s); }},
             {"excelImportCancel", F::Width, [](Stage s, QObject *) { return (s.w - 36 * sheetScale(s)) * 0.32; }},
             {"sheetButtonIcon", F::Width, [](Stage s, QObject *) { return 20 * sheetScale(s); }},
         }},
        {"Photo", Editor, editorProject, [](QQuickItem *root) { return showSheet(root, "imageInputSheet"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *) { return std::min(s.h - 16, 236 + smartPicture(s, 236)); }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 16; }},
             {"titleSize", F::Value, [](Stage, QObject *) { return 15; }},
             {"Qt.colorEqual(dimColor, \"black\") ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
             {"imageInputSheetPicture", F::Height, [](Stage s, QObject *) { return smartPicture(s, 236); }},
             {"imageInputSheetPicture", F::Width, [](Stage s, QObject *) { return s.w - 48; }},
             {"imageInputSheetButtons", F::Gap, [](Stage, QObject *) { return 16; }, "imageInputSheetPicture"},
         }},
        {"Voice", Editor, editorProject, [](QQuickItem *root) { return showSheet(root, "voiceInputSheet"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *) { return std::min(s.h - 16, 250 + smartPicture(s, 250)); }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 16; }},
             {"titleSize", F::Value, [](Stage, QObject *) { return 15; }},
             {"voiceInputSheetButtons", F::Gap, [](Stage, QObject *) { return 16; }, "voiceInputSheetPicture"},
         }},
        {"Verification",
         "import Tavrin.Verification\nItem { ReverificationFlow { id: flow; tickInterval: 0 } VerificationSheet { flow: flow } }",
         database, [](QQuickItem *root) { return showSheet(root, "verificationSheet"); },
         {
             {nullptr, F::Height, [](Stage s, QObject *) { return std::min(s.h - 16, 312 * sheetScale(s)); }},
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * sheetScale(s); }},
             {"sheetTitle", F::Top, [](Stage s, QObject *) { return 28 * sheetScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 76 * sheetScale(s); }},
             {"verificationSubmit", F::Height, [](Stage s, QObject *) { return 48 * sheetScale(s); }},
             {"verificationSubmit", F::Gap, [](Stage s, QObject *) { return 24 * sheetScale(s); }, "sheetBody"},
             {"submitButton.labelOffset", F::Value, [](Stage s, QObject *) { return -2 * sheetScale(s); }},
             // Rounded at all four corners, unlike the sheets that grow from the edge.
             {"roundedBottom ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
         }},
        {"Report", "import Tavrin.Account\nItem { ReportSheet { } }", database,
         [](QQuickItem *root) { return showSheet(root, "reportBugSheet"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *sheet) {
                  // Header and footer scale with the width while the content height is taken as
                  // the sheet reports it. On a phone that is 46.5 + content + 75, cut at 16 below
                  // the window's top.
                  return std::min(s.h - 16, 62 * sheetScale(s) + number(sheet, "body.contentHeight") + 100 * sheetScale(s));
              }},
             {"sheetHandle", F::Top, [](Stage s, QObject *) { return 18 * sheetScale(s); }},
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * sheetScale(s); }},
             {"reportProject", F::Height, [](Stage s, QObject *) { return 54 * sheetScale(s); }},
             {"reportProject", F::Left, [](Stage s, QObject *) { return 24 * sheetScale(s); }},
             {"reportDescription", F::Gap, [](Stage s, QObject *) { return 20 * sheetScale(s); }, "reportProject"},
             {"reportSubmit", F::Gap, [](Stage s, QObject *) { return 20 * sheetScale(s); }, "sheetBody"},
         }},
        {"Feedback", "import Tavrin.Account\nItem { ReportSheet { feedbackMode: true } }", database,
         [](QQuickItem *root) { return showSheet(root, "feedbackSheet"); },
         {
             {"sheetBody", F::Top, [](Stage s, QObject *) { return 62 * sheetScale(s); }},
             {"feedbackDescription", F::Height, [](Stage s, QObject *) { return 170 * sheetScale(s); }},
             {"feedbackSubmit", F::Height, [](Stage s, QObject *) { return 48 * sheetScale(s); }},
         }},
        {"SettingsHints", "import Tavrin.Settings\nItem { HintSheet { } }", database,
         [](QQuickItem *root) {
             // showSet needs the name of a hint set, so neither showSheet nor call can open this
             // one.
             QObject *sheet = named(root, "settingsHintSheet");
             if (sheet)
                 QMetaObject::invokeMethod(sheet, "showSet", Q_ARG(QVariant, u"settings.cutting.info"_s));
             return sheet;
         },
         {
             {nullptr, F::Height, [](Stage, QObject *sheet) { return number(sheet, "layout.sheetHeight"); }},
             {"settingsHintNext", F::Top, [](Stage, QObject *sheet) { return number(sheet, "height") - 68; }},
             {"settingsHintText", F::Top, [](Stage, QObject *) { return 55; }},
             {"settingsHintText", F::Width, [](Stage s, QObject *) { return s.w - 48; }},
         }},
        {"CatalogueInformation", "import Tavrin.Inventory\nItem { CatalogueInfoSheet { } }", database,
         [](QQuickItem *root) { return showSheet(root, "catalogueInfoSheet"); },
         {
             {nullptr, F::Height,
              [](Stage s, QObject *sheet) {
                  // A short note does not shrink the sheet below 205, which a content height of up
                  // to 151 fits into: 46 + 151 + 8 = 205.
                  return std::min(s.h - 16, std::max(205.0, 46 + number(sheet, "body.contentHeight") + 8));
              }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 12; }},
             {"catalogueNoteRow", F::Top, [](Stage, QObject *) { return 46; }},
             {"catalogueNote", F::Width, [](Stage s, QObject *) { return s.w - 60; }},
         }},
        {"InventoryMaterialChoice",
         "import Tavrin.Inventory\nItem { MaterialSheet { } }", database,
         [](QQuickItem *root) {
             // This is the inventory's own sheet. It shares its objectName with the editor's, but
             // the two are loaded in different screens and never meet.
             QObject *sheet = named(root, "materialSheet");
             // One material may be rotated and the other may not, so that both the "rotate" and
             // the "noRotate" item are there to be measured.
             const QVariantList materials{
                 QVariantMap{{"id", 1}, {"name", u"ام دی اف شانزده میل"_s}, {"sizes", u"366×183"_s}, {"rotatable", true}},
                 QVariantMap{{"id", 2}, {"name", u"فیبر"_s}, {"sizes", u"244×122"_s}, {"rotatable", false}}};
             // The row is a plain map carrying a product id, unlike the editor, where the row is
             // an object of the piece model.
             const QVariantMap row{{"productId", 2}};
             if (sheet)
                 QMetaObject::invokeMethod(sheet, "openFor", Q_ARG(QVariant, row), Q_ARG(QVariant, materials));
             return sheet;
         },
         {
             {nullptr, F::Height, [](Stage s, QObject *) { return std::min(s.h - 16, std::max(390.0, 0.82 * s.h)); }},
             {"sheetHandle", F::Top, [](Stage, QObject *) { return 12; }},
             {"sheetBody", F::Top, [](Stage, QObject *) { return 55; }},
             {"materialRow_1", F::Top, [](Stage, QObject *) { return 55 + 8; }},
             {"materialRow_1", F::Left, [](Stage, QObject *) { return 18; }},
             {"closeRestarts ? 1 : 0", F::Value, [](Stage, QObject *) { return 1; }},
             {"materialRow_1", F::Width, [](Stage s, QObject *) { return s.w - 36; }},
             {"materialRadio", F::Width, [](Stage, QObject *) { return 28; }},
             {"materialDivider", F::Width, [](Stage, QObject *) { return 1; }},
             {"rotate", F::Width, [](Stage, QObject *) { return 25; }},
             {"noRotate", F::Height, [](Stage, QObject *) { return 25; }},
         }},
    };
    return all;
}

// A table entry at one window size. The entry is pointed to, not copied, and lives as long as the
// table.
struct Case
{
    const Frame *frame;
    QSize size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.frame->name << " at " << c.size.width() << " x " << c.size.height();
}

// Owns the database file of one case. A new fixture object is made for each case, so no case sees
// the rows of another.
class SheetFrames : public testing::TestWithParam<Case>
{
protected:
    // The QmlFixture is local to the test body and has been destroyed by now, so no screen is left
    // to read the globals being cleared. The file is still there, since members go after TearDown,
    // and the database instance is dropped first.
    void TearDown() override
    {
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    Database file;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // Taken by reference because its address goes into the Case; the address of a loop copy would
    // dangle.
    for (const Frame &frame : frames())
        for (QSize size : {QSize(360, 640), QSize(1280, 800)})
            all.push_back({&frame, size});
    return all;
}

} // namespace

// Opens one entry at one size and compares all of its figures. Setup failures stop the test, while
// a wrong figure or an absent item is reported and the rest are still measured, so one run shows
// everything that moved.
TEST_P(SheetFrames, MatchesItsFigures)
{
    const Frame &frame = *GetParam().frame;
    const QSize size = GetParam().size;
    const Stage stage{double(size.width()), double(size.height())};
    QmlFixture fixture;
    // Must come before the load, because the screen reads the project, the plan and the database
    // while it is being created.
    frame.prepare(file);
    QQuickItem *root = fixture.load(frame.screen, size);
    ASSERT_TRUE(root);
    // The viewer knows what it left out once it has drawn its result.
    if (root->property("drawn").isValid()) {
        // Waiting applies only to screens that have a "drawn" property; the others go straight on
        // to opening.
        ASSERT_TRUE(fixture.waitFor([&] { return root->property("drawn").toBool(); }));
    }
    QObject *sheet = frame.open(root);
    ASSERT_TRUE(sheet) << frame.name;
    // An entry whose open function found the sheet but could not open it fails here.
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); })) << frame.name;
    // Leaves time for layout and animations that still run after "opened", so that the figures are
    // taken from a sheet at rest.
    fixture.wait(400);
    QQuickItem *popup = popupItem(sheet);
    ASSERT_TRUE(popup);
    // Bottom edge of the sheet against the window's height: a 404 high sheet in a 640 high window
    // must have its y at 236.
    EXPECT_NEAR(popup->y() + popup->height(), stage.h, 0.5) << "rests on the window's bottom";
    for (const Figure &figure : frame.figures) {
        // The default serves the figures without an item, which measure the sheet itself.
        double actual = popup->height();
        // Tested before the item, because for Value the item field is an expression and would be
        // searched for as an objectName.
        if (figure.what == Figure::Value) {
            actual = number(sheet, figure.item);
        } else if (figure.item) {
            QQuickItem *item = inSheet(popup, QString::fromLatin1(figure.item));
            // Not an ASSERT, so that the figures after this one are still compared; the check
            // below skips only this one.
            EXPECT_TRUE(item) << "no " << figure.item;
            if (!item)
                continue;
            // Mapped to the popup because the item may be nested in several containers and its own
            // x and y count only from its direct parent.
            const QPointF at = item->mapToItem(popup, QPointF(0, 0));
            switch (figure.what) {
            case Figure::Top:
                actual = at.y();
                break;
            case Figure::Left:
                actual = at.x();
                break;
            case Figure::Width:
                actual = item->width();
                break;
            case Figure::Height:
                actual = item->height();
                break;
            case Figure::Bottom:
                actual = at.y() + item->height();
                break;
            // Handled above and never reached; it keeps the switch complete over the enum.
            case Figure::Value:
                break;
            case Figure::Gap: {
                QQuickItem *above = inSheet(popup, QString::fromLatin1(figure.from));
                EXPECT_TRUE(above) << "no " << figure.from;
                // From the upper item's bottom edge down to this item's top, both in the popup's
                // coordinates. Overlapping items give a negative gap, and an absent upper item
                // gives -1 on top of the failure already reported.
                actual = above ? at.y() - above->mapToItem(popup, QPointF(0, above->height())).y() : -1;
                break;
            }
            }
        }
        // Indexed by Figure::What, so a new kind of figure needs its name at the same place in
        // this list.
        const char *const what[] = {"top", "left", "width", "height", "bottom", "gap", "value"};
        // Just over half a pixel, so a size rounded to whole pixels still passes: 0.82 * 640 =
        // 524.8 accepts a sheet of 525, and 48 * 0.85 = 40.8 accepts a button of 41.
        EXPECT_NEAR(actual, figure.expected(stage, sheet), 0.51)
            << (figure.item ? figure.item : "sheet") << " " << what[figure.what];
    }
    fixture.screenshot(u"sheet-%1-%2x%3"_s.arg(QString::fromLatin1(frame.name)).arg(size.width()).arg(size.height()));
    // A sheet with the right figures still fails if the fixture collected warnings on the way, for
    // instance from a broken QML binding.
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// Makes names like Every/SheetFrames.MatchesItsFigures/PhotoOnAPhone. The two sizes fall on either
// side of a width of 400; a third size would need a suffix of its own, as names must not repeat.
INSTANTIATE_TEST_SUITE_P(Every, SheetFrames, testing::ValuesIn(cases()), [](const auto &info) {
    return std::string(info.param.frame->name) + (info.param.size.width() < 400 ? "OnAPhone" : "Wide");
});

namespace {

// A sheet of a screen, opened and at rest, in a window of that size.
struct OpenSheet
{
    // Goes through the same steps as the parameterised test, for tests that act on the sheet
    // afterwards. It uses EXPECT because GoogleTest's ASSERT macros return from the function and
    // do not compile in a constructor; a test has to check the parts it needs itself.
    OpenSheet(const Frame &frame, QSize size, const QString &platform = {})
        : fixture(platform)
    {
        frame.prepare(file);
        root = fixture.load(frame.screen, size);
        if (root && root->property("drawn").isValid()) {
            EXPECT_TRUE(fixture.waitFor([&] { return root->property("drawn").toBool(); }));
        }
        sheet = root ? frame.open(root) : nullptr;
        // The null check comes first, so a sheet that was not found fails the expectation instead
        // of being dereferenced.
        EXPECT_TRUE(sheet && fixture.waitFor([&] { return sheet->property("opened").toBool(); })) << frame.name;
    }

    ~OpenSheet()
    {
        // Deleted by hand because the fixture is destroyed only after this body. The screen has to
        // go before the global state and the database instance it reads from are cleared.
        delete root;
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    // Searches anew at each call and returns null for an item that is hidden at that moment, so a
    // test should check the pointer before using it.
    QQuickItem *part(const char *name) const
    {
        return sheet ? inSheet(popupItem(sheet), QString::fromLatin1(name)) : nullptr;
    }
    // The y at which the sheet's bottom meets the window's bottom, worked out from its current
    // height. A test can thus check that a sheet which just changed its height has moved along
    // with it.
    double restingY() const { return fixture.window()->height() - sheet->property("height").toDouble(); }

    // Declared before the fixture, so it is created first and destroyed last, and the file
    // outlives everything that is loaded on top of it.
    Database file;
    QmlFixture fixture;
    // A QPointer becomes null if the item is deleted elsewhere, and deleting null in the
    // destructor does nothing.
    QPointer<QQuickItem> root;
    QObject *sheet = nullptr;
};

// Compares the text, since two equal literals need not share an address. An unknown name fails the
// test but still returns the first entry, because a reference must refer to something; what the
// test reports after that is about the wrong sheet.
const Frame &frameNamed(const char *name)
{
    for (const Frame &frame : frames())
        if (QByteArray(frame.name) == name)
            return frame;
    ADD_FAILURE() << "no sheet " << name;
    return frames().front();
}

} // namespace

TEST(Sheets, TheTextSizeShowsPersianDigitsOnlyRightToLeft)
{
    for (const auto &[locale, shown] : {std::pair{u"fa"_s, u"۱.۰"_s}, std::pair{u"en"_s, u"1.0"_s}}) {
        // Set before the sheet is created, so that it is built in this language from the start.
        I18n::setLocale(locale);
        {
            // The inner block destroys the sheet before the locale goes back to Persian, so the
            // change does not reach a live screen.
            OpenSheet open(frameNamed("DisplaySettings"), {360, 640});
            QQuickItem *value = open.part("fontScaleValue");
            ASSERT_TRUE(value);
            EXPECT_EQ(value->property("text").toString(), shown) << locale;
            open.fixture.screenshot(u"sheet-DisplaySettings-%1"_s.arg(locale));
        }
        I18n::setLocale(u"fa"_s);
    }
}

TEST(Sheets, TheTappedMaterialShowsAsChosenAtOnce)
{
    OpenSheet open(frameNamed("MaterialSelection"), {360, 640});
    QQuickItem *current = open.part("materialRow1");
    QQuickItem *tapped = open.part("materialRow3");
    ASSERT_TRUE(current && tapped);
    // Taken before the tap, to be compared with the height once the row is drawn as chosen.
    const double height = tapped->height();
    ASSERT_TRUE(current->property("selected").toBool());
    open.fixture.click(tapped);
    // Checked straight after the click with no waiting: the choice has to show before the sheet
    // begins to leave.
    EXPECT_TRUE(tapped->property("selected").toBool());
    EXPECT_FALSE(current->property("selected").toBool());
    EXPECT_EQ(tapped->height(), height) << "the bold face of the choice changes no height";
    EXPECT_TRUE(open.sheet->property("visible").toBool()) << "it closes a moment later";
}

TEST(Sheets, TheUnplacedListRefitsAtOnceWhileTyping)
{
    OpenSheet open(frameNamed("UnplacedPieces"), {360, 640});
    const double before = open.sheet->property("height").toDouble();
    // A query that matches nothing empties the list, which shrinks to its minimum of 70 and the
    // sheet to 314 + 70 = 384. The plan therefore has to leave out at least two pieces, or the
    // height would have no room to fall.
    open.sheet->setProperty("query", u"no such piece"_s);
    // Resting on the bottom the moment the height changes.
    ASSERT_TRUE(open.fixture.waitFor([&] { return open.sheet->property("height").toDouble() < before; }));
    // No wait in between: a y that was animated after the height would still be off here and fail.
    EXPECT_NEAR(open.sheet->property("y").toDouble(), open.restingY(), 0.5);
}

TEST(Sheets, AHintSheetJumpsToANewSlideAndADragMayStartOnItsButtons)
{
    OpenSheet open(frameNamed("SettingsHints"), {360, 640});
    QQuickItem *next = open.part("settingsHintNext");
    ASSERT_TRUE(next);
    const double before = open.sheet->property("height").toDouble();
    open.fixture.click(next);
    // The slides differ in height, which is what shows that the sheet has refitted. Its y is then
    // read at once, so it must have jumped rather than slid.
    ASSERT_TRUE(open.fixture.waitFor([&] { return open.sheet->property("height").toDouble() != before; }));
    EXPECT_NEAR(open.sheet->property("y").toDouble(), open.restingY(), 0.5);

    // A drag from a button moves the sheet and turns no slide.
    open.fixture.wait(600);
    const QPointF on = open.fixture.centre(next);
    // Pressed and released on the button while moving 40 down. The sheet must take this as a pull
    // to close, and the index must still be 1 from the earlier click; 2 would mean that the button
    // took the release as a tap.
    open.fixture.drag(on, on + QPointF(0, 40), 2, 0);
    EXPECT_TRUE(open.sheet->property("closing").toBool());
    EXPECT_EQ(open.sheet->property("index").toInt(), 1);
}

TEST(Sheets, AHintSheetMovesOnAtEachTapAlsoDuringTheFade)
{
    OpenSheet open(frameNamed("SettingsHints"), {360, 640});
    QQuickItem *next = open.part("settingsHintNext");
    ASSERT_TRUE(next);
    open.fixture.wait(600);
    open.fixture.click(next);
    // Follows the first click without a wait, so it arrives while the first change of slide is
    // still fading.
    open.fixture.click(next);
    EXPECT_EQ(open.sheet->property("index").toInt(), 2);
    // The index counts taps at once, while contentIndex, the slide actually shown, follows later.
    // It must end at 2 and not stay at the slide of the first tap.
    EXPECT_TRUE(open.fixture.waitFor([&] { return open.sheet->property("contentIndex").toInt() == 2; }));
}

TEST(Sheets, AReportWithTheKeyboardUpStaysSixteenBelowTheKeyboardsTop)
{
    OpenSheet open(frameNamed("Feedback"), {360, 640}, u"android-web"_s);
    // The keyboard covers y 250 to 640, the whole lower part of the window.
    open.fixture.device().phone().setKeyboardRect(QRectF(0, 250, 360, 390));
    ASSERT_TRUE(open.fixture.waitFor([&] {
        return std::abs(open.sheet->property("y").toDouble() + open.sheet->property("height").toDouble() - 250) < 0.5;
    }));
    // With its bottom at 250 and a height of 234, the sheet's top is at 16: it uses all the room
    // between that margin and the keyboard.
    EXPECT_DOUBLE_EQ(open.sheet->property("height").toDouble(), 250 - 16);
    open.fixture.screenshot(u"sheet-Feedback-keyboard"_s);
}

// What a sheet offers only to a tap is reached by Tab, with its ring, and done by Enter or Space: the text size's
// reset and steps, the display switches, the unplaced pieces' material chips and the verification's new code.
TEST(Sheets, TheirTappedItemsAreReachedByTabAndDoneByKeys)
{
    // What one case has to reach and how to tell that its key worked. The function must be false
    // before the key is pressed, otherwise the case would prove nothing.
    struct Aim
    {
        QQuickItem *item = nullptr; // what Tab must reach (the focus may land inside it)
        std::function<bool()> done; // what the key did
    };
    const auto viewerOf = [](OpenSheet &open) { return open.sheet->property("viewer").value<QObject *>(); };
    const struct
    {
        const char *name;
        const char *sheet;
        Qt::Key key;
        std::function<Aim(OpenSheet &)> aim;
    } cases[] = {
        {"text size reset", "DisplaySettings", Qt::Key_Return,
         [&](OpenSheet &open) {
             // The reset shows only when the size is not 1 already, so the text is enlarged first.
             open.fixture.click(open.part("fontIncrease"));
             QObject *viewer = viewerOf(open);
             // Captured by value, since the function is called after this lambda has returned and
             // its locals are gone.
             return Aim{open.part("fontScaleValue"), [=] { return viewer->property("fontScale").toDouble() == 1; }};
         }},
        {"text size step", "DisplaySettings", Qt::Key_Enter,
         [&](OpenSheet &open) {
             QObject *viewer = viewerOf(open);
             return Aim{open.part("fontIncrease"), [=] { return viewer->property("fontScale").toDouble() > 1; }};
         }},
        {"display switch", "DisplaySettings", Qt::Key_Space,
         [&](OpenSheet &open) {
             QObject *viewer = viewerOf(open);
             // The switch may start either way, so the test looks for a change from this value
             // rather than for a fixed state.
             const bool before = viewer->property("showDims").toBool();
             return Aim{open.part("showDimsSwitch"), [=] { return viewer->property("showDims").toBool() != before; }};
         }},
        {"material chip", "UnplacedPieces", Qt::Key_Return,
         [&](OpenSheet &open) {
             QQuickItem *chips = open.part("unplacedChips");
             QQuickItem *chip = nullptr;
             const QQuickItem *row = chips ? chips->property("contentItem").value<QQuickItem *>() : nullptr;
             // Picks the first chip that is not selected, as pressing a selected one would show
             // nothing. If there is none the aim's item is null, and the test stops before its
             // done function would use the chip.
             for (QQuickItem *item : row ? row->childItems() : QList<QQuickItem *>())
                 if (item->objectName() == u"unplacedChip" && !item->property("selected").toBool() && !chip)
                     chip = item;
             return Aim{chip, [=] { return chip->property("selected").toBool(); }};
         }},
        {"new code", "Verification", Qt::Key_Space,
         [](OpenSheet &open) {
             QObject *flow = open.sheet->property("flow").value<QObject *>();
             QMetaObject::invokeMethod(flow, "start");
             // Time is moved on by hand instead of being waited for; the entry sets tickInterval
             // to 0. After 130 ticks a new code must be on offer.
             for (int second = 0; second < 130; ++second)
                 QMetaObject::invokeMethod(flow, "tick");
             EXPECT_TRUE(flow->property("resendOffered").toBool());
             // Two digits are entered so that their clearing shows that the key asked for a new
             // code.
             flow->setProperty("code", u"12"_s);
             return Aim{open.part("verificationTimer"), [=] { return flow->property("code").toString().isEmpty(); }};
         }},
    };
    // True when the item is the aim or lies anywhere inside it, found by walking up the parents.
    // With no focused item it is false.
    const auto within = [](const QQuickItem *item, const QQuickItem *aim) {
        for (; item; item = item->parentItem())
            if (item == aim)
                return true;
        return false;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OpenSheet open(frameNamed(c.sheet), {360, 640});
        const Aim aim = c.aim(open);
        ASSERT_TRUE(aim.item);
        // Guards against a case that would pass without its key.
        ASSERT_FALSE(aim.done());
        QStringList way;
        // Stops as soon as the focus is inside the aim, and after 30 Tabs at the latest, so an
        // item outside the Tab order cannot loop forever. The names passed on the way are kept for
        // the failure message.
        for (int step = 0; step < 30 && !within(open.fixture.window()->activeFocusItem(), aim.item); ++step) {
            open.fixture.key(Qt::Key_Tab);
            const QQuickItem *focused = open.fixture.window()->activeFocusItem();
            way << (focused ? focused->objectName() : u"-"_s);
        }
        if (!within(open.fixture.window()->activeFocusItem(), aim.item)) {
            ADD_FAILURE() << "Tab did not reach it by " << way.join(u' ').toStdString();
            continue;
        }
        bool ring = false;
        // One visible ring anywhere below the item is enough. It is looked for before the key is
        // pressed, because the key may hide or change the item.
        for (const QQuickItem *shown : aim.item->findChildren<QQuickItem *>(u"focusRing"_s))
            ring = ring || shown->isVisible();
        EXPECT_TRUE(ring);
        open.fixture.key(c.key);
        EXPECT_TRUE(aim.done());
    }
}

// The add-project sheet with the keyboard up: its height drops only the inset, its button stands 12 above its
// bottom instead of 33 and the body takes the 21 freed; the body stays where it was as the keyboard opens and goes
// back to its top as it closes.
TEST(Sheets, TheAddProjectSheetGivesItsBodyTheRoomUnderItsButtonWhileTheKeyboardIsUp)
{
    Database file;
    QmlFixture fixture(u"android-web"_s);
    fixture.load("import Tavrin.Home\nItem { property alias sheet: sheet\n AddProjectSheet { id: sheet } }",
                 {360, 640});
    QObject *sheet = fixture.root()->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "show");
    ASSERT_TRUE(fixture.waitFor([&] { return sheet->property("opened").toBool(); }));
    auto *body = sheet->property("body").value<QQuickItem *>();
    QQuickItem *submit = fixture.item(u"addProjectSubmit"_s);
    const auto bottom = [&] { return sheet->property("y").toDouble() + sheet->property("height").toDouble(); };
    // Space between the button's bottom edge and the sheet's bottom, in window coordinates. With
    // the keyboard down it includes the safe inset.
    const auto roomUnder = [&] { return bottom() - submit->mapToScene({0, submit->height()}).y(); };
    const double closedHeight = sheet->property("height").toDouble();
    const double closedBody = body->height();
    EXPECT_NEAR(roomUnder(), 33 + sheet->property("safeBottom").toDouble(), 0.5);

    // Cut by a high keyboard: the body scrolls, and the keyboard moves it nowhere until it closes.
    fixture.device().phone().setKeyboardRect(QRectF(0, 250, 360, 390));
    // The sheet stops 8 above the keyboard: 250 - 8 = 242, and likewise 392 for a keyboard at 400.
    ASSERT_TRUE(fixture.waitFor([&] { return std::abs(bottom() - 242) < 0.5; }));
    // A precondition for what follows: only a body with more content than room can be scrolled
    // away from 0.
    ASSERT_GT(body->property("contentHeight").toDouble(), body->height());
    // Gives a late scroll time to happen, so the check that the body has not moved is not made too
    // early.
    fixture.wait(50);
    EXPECT_EQ(body->property("contentY").toDouble(), 0);
    // Scrolled by hand, so that the return to 0 on closing is a visible change.
    body->setProperty("contentY", 20);
    fixture.device().phone().setKeyboardRect({});
    ASSERT_TRUE(fixture.waitFor([&] { return std::abs(bottom() - 640) < 0.5; }));
    EXPECT_EQ(body->property("contentY").toDouble(), 0);
    EXPECT_NEAR(roomUnder(), 33 + sheet->property("safeBottom").toDouble(), 0.5);

    // Room enough: the same height less the inset, and the body 21 taller.
    fixture.device().phone().setKeyboardRect(QRectF(0, 400, 360, 240));
    ASSERT_TRUE(fixture.waitFor([&] { return std::abs(bottom() - 392) < 0.5; }));
    EXPECT_NEAR(sheet->property("height").toDouble(), closedHeight - sheet->property("safeBottom").toDouble(), 0.5);
    EXPECT_NEAR(roomUnder(), 12, 0.5);
    // The 21 are the difference between the two distances under the button, 33 - 12. The inset is
    // taken from the sheet's height and not from the body.
    EXPECT_NEAR(body->height(), closedBody + 21, 0.5);
}

// The report and feedback form goes to its end at each reposition: the keyboard opening and closing, and a resize.
TEST(Sheets, AReportsFormScrollsToItsEndAtEveryReposition)
{
    for (const char *name : {"Report", "Feedback"}) {
        SCOPED_TRACE(name);
        // The window is only 260 high, so the form cannot fit and there is an end to scroll to,
        // even with the keyboard down.
        OpenSheet open(frameNamed(name), {360, 260}, u"android-web"_s);
        auto *body = open.sheet->property("body").value<QQuickItem *>();
        const auto atEnd = [&] {
            const double end = body->property("contentHeight").toDouble() - body->height();
            // A form that fits fails the check, as position 0 would otherwise count as both its
            // top and its end.
            return end > 0 && std::abs(body->property("contentY").toDouble() - end) < 0.5;
        };
        open.fixture.device().phone().setKeyboardRect(QRectF(0, 150, 360, 110));
        EXPECT_TRUE(open.fixture.waitFor(atEnd)) << "the keyboard opens";
        open.fixture.device().phone().setKeyboardRect(QRectF(0, 170, 360, 90));
        EXPECT_TRUE(open.fixture.waitFor(atEnd)) << "the keyboard changes";
        open.fixture.device().phone().setKeyboardRect({});
        EXPECT_TRUE(open.fixture.waitFor(atEnd)) << "the keyboard closes";
        // Moved away from the end first; otherwise the form could pass by simply staying where the
        // last step left it.
        body->setProperty("contentY", 0);
        // Only the width changes, from 360 to 330, which must be enough to send the form to its
        // end.
        open.fixture.view().resize(330, 260);
        EXPECT_TRUE(open.fixture.waitFor(atEnd)) << "a resize";
    }
}
