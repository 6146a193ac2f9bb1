#pragma once

#include "service/AuthenticatedApiRequest.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The problem report and feedback sheets' logic: the project choices, the enabling rule, the body with the
// attached request, the send and its ending. Destroying it with its sheet cancels a send under way.
class ReportController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool feedbackMode READ feedbackMode WRITE setFeedbackMode NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(bool hasProjects READ hasProjects NOTIFY changed)
    Q_PROPERTY(int projectIndex READ projectIndex WRITE setProjectIndex NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)

public:
    // The optimization request of a project as text; throws when it cannot be built.
    using RequestText = std::function<QString(qint64 orderId)>;
    static void setRequestText(RequestText text);

    explicit ReportController(QObject *parent = nullptr);

    // Reads the projects; false when they cannot be read, and the sheet should not open.
    Q_INVOKABLE bool loadProjects();
    // Ids and names, newest first.
    void setProjects(QList<QPair<qint64, QString>> projects);
    Q_INVOKABLE void submit();
    // The sheet began to close: no answer counts any more.
    Q_INVOKABLE void cancel();

    bool feedbackMode() const { return m_feedback; }
    void setFeedbackMode(bool feedback);
    QVariantList projects() const;
    bool hasProjects() const { return !m_projects.isEmpty(); }
    int projectIndex() const { return m_projectIndex; }
    void setProjectIndex(int index);
    QString description() const { return m_description; }
    void setDescription(const QString &text);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    bool canSubmit() const;
    QString submitLabel() const;

Q_SIGNALS:
    void changed();
    // Sent: the sheet closes and the shell shows this text.
    void sent(const QString &message);

private:
    void edited();

    AuthenticatedApiRequest m_api;
    AuthenticatedApiRequest::Cancel m_cancel;
    QList<QPair<qint64, QString>> m_projects;
    bool m_feedback = false;
    bool m_busy = false;
    bool m_closed = false;
    int m_projectIndex = 0;
    QString m_description;
    QString m_error;
};
