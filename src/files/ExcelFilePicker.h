#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// Lets the user choose a workbook and reads it whole. One pick at a time; each accepted pick answers once, unless
// the picker is disposed first.
class ExcelFilePicker
{
public:
    // Empty bytes when the user cancelled.
    using Picked = std::function<void(const QByteArray &bytes)>;
    using Failed = std::function<void(const QString &text)>;

    static constexpr qint64 maximumBytes = 20 * 1024 * 1024;

    ~ExcelFilePicker();
    // False when a pick is under way or the picker is disposed.
    bool browse(Picked onPicked, Failed onError);
    bool isActive() const { return m_active; }
    void dispose();
    // The checks of a chosen file, then its bytes. Throws Failure with the text to show.
    static QByteArray readFile(const QString &path);

private:
    void openDialog();
    void answer(const QString &path);
    void fail(const QString &text);

    Picked m_onPicked;
    Failed m_onError;
    bool m_active = false;
    bool m_disposed = false;
    // The chooser opens at most once in a pick.
    bool m_dialogOpened = false;
    quint64 m_pick = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
