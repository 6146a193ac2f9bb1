#pragma once

#include <QString>

// Whether the guided tour was taken to its end on this installation, kept in a small marker file. While the tour runs,
// screens hold back their own pop-ups.
class OptimizationTourState
{
public:
    static constexpr int TOTAL_STEPS = 6;
    static inline bool active = false;

    // "auth-installation/optimization-tour-v1.json" in the storage folder.
    static QString standardFile();

    // Reads the marker once; another file than the standard one is for tests.
    explicit OptimizationTourState(QString file = {});

    bool completed() const { return m_completed; }
    // Counts as completed from now on, even when the marker cannot be written; false then.
    bool complete();

private:
    QString m_file;
    bool m_completed = false;
};
