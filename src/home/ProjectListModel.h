#pragma once

#include "data/Rows.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// One project as the home lists it, with the status and efficiency already decided.
struct ProjectRecord
{
    qint64 id = 0;
    QString label;
    QString date;
    int typeOptimal = int(ProjectKind::Sheets);
    qint64 pieceCount = 0;
    int materialCount = 0;
    QString status;
    QString efficiency;
    qint64 durationSeconds = 0;

    static ProjectRecord from(const OrderSummaryRow &row);
};

// The projects of the home: filter, order and search over the records read once, the counts of the filter bar and
// every text of a card. It keeps the current project among the shown ones.
class ProjectListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY shownChanged)
    Q_PROPERTY(bool reversed READ reversed WRITE setReversed NOTIFY shownChanged)
    Q_PROPERTY(QString search READ search NOTIFY shownChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY shownChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY recordsChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY recordsChanged)
    Q_PROPERTY(int optimizedCount READ optimizedCount NOTIFY recordsChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LabelRole,
        DateCaptionRole,
        DateRole,
        StatusRole,
        StatusLabelRole,
        FooterLabelRole,
        ActionLabelRole,
        PiecesRole,
        MaterialsRole,
        EfficiencyRole,
        BarProjectRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the records, newest first as the rows come oldest first, and builds the shown list.
    void setRows(const QList<OrderSummaryRow> &rows);
    QList<ProjectRecord> records() const { return m_records; }
    QList<ProjectRecord> shown() const { return m_shown; }

    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    bool reversed() const { return m_reversed; }
    void setReversed(bool reversed);
    QString search() const { return m_search; }
    // The field's text with the Arabic yeh and kaf made Persian, as the field should show it.
    Q_INVOKABLE QString setSearch(const QString &text);
    // Empties the search as the screen does, without the field's own change rules.
    void clearSearch();
    // Stores the current project's place in the list, -1 for none; a refusal is told by writeRefused().
    bool storeProjectIndex(int position);

    int totalCount() const { return int(m_records.size()); }
    int readyCount() const;
    int optimizedCount() const;

    Q_INVOKABLE qint64 idAt(int position) const;
    Q_INVOKABLE int positionOf(qint64 id) const;
    Q_INVOKABLE QString statusAt(int position) const;
    Q_INVOKABLE QString labelAt(int position) const;

    static QString normalizeSearch(QString text);
    static QString efficiencyText(std::optional<double> value);
    static bool resultOnShowBelongsTo(qint64 id);
    static void clearResultOnShow();
    static QString statusLabel(const QString &status);
    static QString footerLabel(const QString &status, qint64 durationSeconds);

Q_SIGNALS:
    void shownChanged();
    void recordsChanged();
    // The encrypted store refused a write; the list is shown all the same.
    // What refused a write, in the user's words.
    void writeRefused(const QString &text);

private:
    void rebuild();
    void chooseCurrentProject();
    bool matches(const ProjectRecord &record) const;

    QList<ProjectRecord> m_records;
    QList<ProjectRecord> m_shown;
    QString m_filter = QStringLiteral("all");
    QString m_search;
    bool m_reversed = false;
};
