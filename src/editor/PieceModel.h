#pragma once

#include <functional>

#include "data/Rows.h"
#include "editor/PieceRows.h"
#include "editor/ProjectSummary.h"
#include "optimization/PieceFit.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The pieces of the project on show: rows of the grid, what the user types into them, and every write of them.
// A typed text stays in its row until its input is committed; passing through an input leaves its value alone.
class PieceModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PieceRows *rows READ rows CONSTANT)
    Q_PROPERTY(ProjectSummary *summary READ summary CONSTANT)
    Q_PROPERTY(bool bars READ bars NOTIFY opened)
    Q_PROPERTY(QString projectName READ projectName NOTIFY opened)
    Q_PROPERTY(QString unit READ unit NOTIFY opened)
    Q_PROPERTY(QVariantMap productNames READ productNames NOTIFY productsChanged)
    Q_PROPERTY(bool showLabel READ showLabel NOTIFY preferencesChanged)
    Q_PROPERTY(bool showRotation READ showRotation NOTIFY preferencesChanged)
    Q_PROPERTY(bool showRowEnabled READ showRowEnabled NOTIFY preferencesChanged)
    Q_PROPERTY(bool showEdgeBand READ showEdgeBand NOTIFY preferencesChanged)
    Q_PROPERTY(bool includeEdgeBand READ includeEdgeBand NOTIFY includeEdgeBandChanged)
    Q_PROPERTY(int method READ method NOTIFY methodChanged)
    Q_PROPERTY(bool manualPriority READ manualPriority NOTIFY methodChanged)
    // While the export sheet is up, a field that gave it the focus keeps its text as typed: the workbook reads the
    // text and nothing is stored; the field commits when the user leaves it after the sheet.
    Q_PROPERTY(bool exportOpen MEMBER m_exportOpen NOTIFY exportOpenChanged)

public:
    explicit PieceModel(QObject *parent = nullptr);

    PieceRows *rows() const { return m_rows; }
    ProjectSummary *summary() const { return m_summary; }
    bool bars() const { return m_bars; }
    QString projectName() const { return m_projectName; }
    QString unit() const { return m_unit; }
    QVariantMap productNames() const { return m_productNames; }
    bool showLabel() const { return m_showLabel; }
    bool showRotation() const { return m_showRotation; }
    bool showRowEnabled() const { return m_showRowEnabled; }
    bool showEdgeBand() const { return m_showEdgeBand; }
    bool includeEdgeBand() const { return m_showEdgeBand && m_includeEdgeBand; }
    int method() const { return m_method; }
    bool manualPriority() const;

    // Reads the project named by the shared project id, its preferences and pieces, and writes its row back.
    Q_INVOKABLE void open();
    Q_INVOKABLE void reload();
    // The grid's columns in display order, mirrored in right-to-left layouts: {id, title, width}.
    Q_INVOKABLE QVariantList columns(double stageWidth, bool rightToLeft) const;

    // A keystroke: the text is already in the row.
    Q_INVOKABLE void edit(GridRowItem *row, const QString &field);
    // Enter or the focus leaving: cleans what was typed and writes the row.
    Q_INVOKABLE void commit(GridRowItem *row, const QString &field);
    // Writes every row that holds typed text; before anything that reloads, runs or leaves.
    Q_INVOKABLE void commitPending();
    // Where Enter goes from a field: [position, field]; past the last row a row is added first.
    Q_INVOKABLE QVariantList nextFocus(GridRowItem *row, const QString &field);
    // Enter in a field: commits it and gives where the focus goes, as nextFocus.
    Q_INVOKABLE QVariantList enter(GridRowItem *row, const QString &field);

    // Stores what is pending and adds a row; returns the new row's position, or -1 when the database refused it.
    Q_INVOKABLE int addRow();
    Q_INVOKABLE void removeRow(GridRowItem *row);
    // Flips the row on or off and gives the toast's text key, empty when the database refused it.
    Q_INVOKABLE QString toggleEnabled(GridRowItem *row);
    Q_INVOKABLE void rotationChanged(GridRowItem *row);
    Q_INVOKABLE void chooseProduct(GridRowItem *row, qint64 productId);
    Q_INVOKABLE void setEdgeBands(GridRowItem *row, bool top, bool bottom, bool left, bool right, int size);

    // The materials of the project's kind for the selection sheet: {id, name, size, rotates, selected}.
    Q_INVOKABLE QVariantList materials(qint64 selectedId = 0) const;

    // The two band thicknesses of the edge-band sheet: {value, label}.
    Q_INVOKABLE static QVariantList edgeBandOptions();

    // "label", "rowEnabled", "rotation", "edgeBand" or "includeEdgeBand"; stored at once.
    Q_INVOKABLE void setPreference(const QString &name, bool on);
    Q_INVOKABLE void setMethod(int index);
    // The catalogue or the inventory opens from a method card; its back key brings a new editor of this project.
    Q_INVOKABLE void leaveForStock();
    // The project row: its name and label choice.
    Q_INVOKABLE void saveProject();

    // The too-big marks; fresh sources read the materials and stock again.
    Q_INVOKABLE void refreshMarks(bool freshSources = false);
    Q_INVOKABLE void updateSummary();

Q_SIGNALS:
    void opened();
    void productsChanged();
    // The columns changed: the grid is laid out again.
    void preferencesChanged();
    // Read only by the request: the grid stays as it is.
    void includeEdgeBandChanged();
    void methodChanged();
    void exportOpenChanged();
    // The database or the store refused a write, told by what refused it: what was typed stays in the rows and is
    // written next time.
    void writeFailed(const QString &text);

private:
    // Runs one write; a refused one is told and gives false, and the grid keeps what is stored.
    bool tryWrite(const std::function<void()> &write);
    bool writeRow(GridRowItem *row);
    void storeRow(const GridRowItem *row);
    // The next field of a row, or the width of the next row that can take the focus; empty past the last row.
    QVariantList placeAfter(GridRowItem *row, const QString &field) const;
    void cleanDirty(GridRowItem *row);
    qint64 defaultProductId(qint64 previous) const;
    int productType() const { return m_bars ? int(ProductType::Profile) : int(ProductType::Sheet); }
    double current(const GridRowItem *row, const QString &field) const;

    // What the marks and the summary read at every keystroke, kept beside the rows, whose fields are slow to read.
    struct Piece
    {
        qint64 id = 0;
        qint64 productId = 0;
        double width = 0, height = 0, count = 0;
        bool enabled = true;
        bool rotate = false;
        int mark = -1;
        bool operator==(const Piece &) const = default;
    };
    static Piece pieceOf(const OrderDetailRow &row);
    Piece pieceOf(const GridRowItem *row) const;
    // Takes the row's values into its piece; true when they changed.
    bool sync(const GridRowItem *row);
    // Whether the marks check the piece against the sheets.
    bool checked(const Piece &piece) const;
    // The mark of one piece, from the sources kept; every mark when none were read yet.
    void refreshMark(int position);
    FitInput fitSources() const;
    FitPiece fitPiece(const Piece &piece) const;
    void setMark(int position, bool tooBig);

    PieceRows *m_rows;
    QList<Piece> m_pieces;
    bool m_millimetres = false;
    ProjectSummary *m_summary;
    qint64 m_projectId = 0;
    QString m_projectName;
    QString m_unit = QStringLiteral("MM");
    bool m_bars = false;
    bool m_hasProject = false;
    bool m_showLabel = false;
    bool m_showRotation = true;
    bool m_showRowEnabled = false;
    bool m_showEdgeBand = false;
    bool m_includeEdgeBand = false;
    int m_method = 0;
    bool m_exportOpen = false;
    bool m_sourcesRead = false;
    QList<ProductRow> m_products;
    QList<StoreRow> m_stock;
    QVariantMap m_productNames;
    // The fields typed into and not yet written, by row id.
    QHash<qint64, QSet<QString>> m_dirty;
};
