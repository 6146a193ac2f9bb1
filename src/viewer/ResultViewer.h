#pragma once

#include "optimization/LayoutDrawing.h"
#include "optimization/OptimizationResult.h"
#include "viewer/InventoryBooking.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of one visit to the result viewer: the result on show, the selected tab, the display settings and the
// texts of its tabs, reports and summary; `booking` books the stock it consumed. Every change bumps `revision`, and
// the screen draws again from it.
class ResultViewer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool oneDimensional READ oneDimensional NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QVariantMap heading READ heading NOTIFY changed)
    Q_PROPERTY(QVariantList barPages READ barPages NOTIFY changed)
    Q_PROPERTY(bool colorMode READ colorMode WRITE setColorMode NOTIFY changed)
    Q_PROPERTY(bool showDims READ showDims WRITE setShowDims NOTIFY changed)
    Q_PROPERTY(bool showTags READ showTags WRITE setShowTags NOTIFY changed)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
    // The settings unit as stored, "MM" or "CM", for the report.
    Q_PROPERTY(QString unit READ unitCode NOTIFY changed)
    Q_PROPERTY(InventoryBooking *booking READ booking CONSTANT)
    Q_PROPERTY(QVariantList statistics READ statistics NOTIFY changed)
    Q_PROPERTY(QVariantMap invoice READ invoice NOTIFY changed)
    Q_PROPERTY(QVariantList unplacedChips READ unplacedChips NOTIFY changed)
    Q_PROPERTY(double unplacedTotal READ unplacedTotal NOTIFY changed)
    Q_PROPERTY(double unplacedCount READ unplacedCount NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(bool summaryBars READ summaryIsBars NOTIFY changed)

public:
    explicit ResultViewer(QObject *parent = nullptr);

    static constexpr double FontScaleMin = 0.6;
    static constexpr double FontScaleMax = 2;

    // Takes the result on show, the current project and the length unit of the technical settings.
    Q_INVOKABLE void load();
    void load(const std::optional<QJsonObject> &result, qint64 projectId, ResultReading::LengthUnit unit);

    int revision() const { return m_revision; }
    bool hasResult() const { return m_result.has_value(); }
    bool oneDimensional() const { return m_oneDimensional; }
    int selectedIndex() const { return m_selected; }
    void select(int index);
    QVariantList tabs() const;
    QVariantMap heading() const;
    // The pages of the selected material, or the selected page alone when it is a bar of a sheet result.
    QVariantList barPages() const;
    bool colorMode() const { return m_options.colorMode; }
    bool showDims() const { return m_options.showDims; }
    bool showTags() const { return m_options.showTags; }
    double fontScale() const { return m_options.fontScale; }
    QString unitCode() const
    {
        return m_unit == ResultReading::LengthUnit::Millimetres ? QStringLiteral("MM") : QStringLiteral("CM");
    }
    void setColorMode(bool on);
    void setShowDims(bool on);
    void setShowTags(bool on);
    Q_INVOKABLE void increaseFonts();
    Q_INVOKABLE void decreaseFonts();
    Q_INVOKABLE void resetFonts();

    // The selected sheet as shapes, for a view this wide; empty for a bar page.
    Q_INVOKABLE QVariant sheetDrawing(double viewWidth) const;
    LayoutDrawing sheetLayout(double viewWidth) const;
    Q_INVOKABLE QVariant barDrawing(int page, double viewWidth) const;
    Q_INVOKABLE QVariantMap barInfo(int page) const;
    // The five cells of the selected sheet's report (none without a report), of a bar's, or of the material
    // group's totals: label, value, unit, icon, and whether it is the usage ring.
    Q_INVOKABLE QVariantList pageReport() const;
    Q_INVOKABLE QVariantList groupReport() const;
    // The selected sheet's pieces: a title and one card per code and size, a piece and its turned twin together.
    Q_INVOKABLE QVariantMap usedPieces() const;

    InventoryBooking *booking() const { return m_booking; }

    QVariantList statistics() const;
    QVariantMap invoice() const;
    // "All pieces", then one chip per material in the order they first appear.
    QVariantList unplacedChips() const;
    // The unplaced pieces of that material (0 for all) whose material, code, width or height, written plainly,
    // holds the query; each as its count, size in centimetres, code and material.
    Q_INVOKABLE QVariantList unplacedRows(const QString &query, qint64 productId) const;
    // The sum of the materials' counts, for the sheet's title.
    double unplacedTotal() const;
    double unplacedCount() const;
    QString elapsedText() const;
    // The summary cards follow the whole result, which may differ from the first page.
    bool summaryIsBars() const;

    // Number texts: at most two decimals, grouped, Persian digits right to left; empty for what is no number.
    Q_INVOKABLE static QString fmtFa(const QVariant &value);
    static QString fmtFa(const QVariant &value, bool rightToLeft);
    Q_INVOKABLE static QString fmt(const QVariant &value);
    Q_INVOKABLE static QString toFaDigits(const QString &text);
    static double clamp(double value, double min, double max) { return std::max(min, std::min(max, value)); }

Q_SIGNALS:
    void changed();

private:
    void redraw();
    const ResultPage *selectedPage() const;
    QString unitWord() const;
    QVariantList barReport(const QJsonObject &page, const QJsonObject &report) const;
    static QVariantMap reportCell(const QString &key, const QString &value, const QString &unit, const QString &icon);
    static QVariantMap usageCell(const QString &value);
    static QString percentSign();

    std::optional<OptimizationResult> m_result;
    QList<BarMaterialGroup> m_groups;
    ResultReading::LengthUnit m_unit = ResultReading::LengthUnit::Centimetres;
    bool m_oneDimensional = false;
    int m_selected = 0;
    int m_revision = 0;
    DrawingOptions m_options;
    InventoryBooking *m_booking;
};
