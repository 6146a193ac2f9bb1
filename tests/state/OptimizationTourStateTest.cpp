/*
 * Checks when the optimization tour counts as completed, by writing marker files and reading them
 * through fresh OptimizationTourState objects. A state that has just completed the tour remembers
 * it even without a file, so only a new object shows what the disk holds.
 */
#include "state/OptimizationTourState.h"

#include "core/AtomicFile.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

TEST(OptimizationTourState, OnlyAWellFormedMarkerCountsAsCompleted)
{
    // The marker has 30 bytes, so 1024 means 994 blanks. Blanks after the object are valid JSON,
    // which leaves the size as the only reason to refuse 1025.
    const QByteArray marker = R"({"completed":true,"version":1})";
    // Padded with blanks after the object to exactly that many bytes.
    const auto padded = [&](qsizetype size) { return marker + QByteArray(size - marker.size(), ' '); };
    const struct
    {
        const char *name;
        QByteArray content;
        bool completed;
    } cases[] = {
        {"the marker", marker, true},
        {"members in another order", R"({"version":1,"completed":true})", true},
        {"1024 bytes", padded(1024), true},
        {"1025 bytes", padded(1025), false},
        {"completed as text", R"({"completed":"true","version":1})", false},
        {"version 2", R"({"completed":true,"version":2})", false},
        {"not completed", R"({"completed":false,"version":1})", false},
        {"no version", R"({"completed":true})", false},
        {"broken JSON", R"({"completed":true,"version":1)", false},
        {"an array", R"([true,1])", false},
        {"empty", "", false},
    };
    TestDevice device;
    const QString file = OptimizationTourState::standardFile();
    for (const auto &[name, content, completed] : cases) {
        SCOPED_TRACE(name);
        AtomicFile::write(file, content);
        EXPECT_EQ(OptimizationTourState().completed(), completed);
    }
    // The file has to go first, because mkpath cannot make a folder where a file stands. A folder
    // under the marker's name then counts as not completed.
    QFile::remove(file);
    EXPECT_FALSE(OptimizationTourState().completed());
    QDir().mkpath(file);
    EXPECT_FALSE(OptimizationTourState().completed());
}

TEST(OptimizationTourState, CompletionIsWrittenAndReadBack)
{
    TestDevice device;
    OptimizationTourState state;
    ASSERT_FALSE(state.completed());
    EXPECT_TRUE(state.complete());
    EXPECT_TRUE(state.completed());
    EXPECT_TRUE(OptimizationTourState().completed());
    EXPECT_TRUE(QFileInfo(OptimizationTourState::standardFile()).absolutePath().endsWith(u"/auth-installation"_s));
}

TEST(OptimizationTourState, ItsFolderIsKeptOutOfDeviceBackups)
{
    TestDevice device(u"ios"_s);
    EXPECT_TRUE(OptimizationTourState().complete());
    // The whole folder is excluded, not just the marker in it, and it is listed once.
    EXPECT_EQ(device.phone().excludedFromBackup,
              QStringList{QFileInfo(OptimizationTourState::standardFile()).absolutePath()});
}

TEST(OptimizationTourState, AMarkerThatCannotBeWrittenStillEndsThisTour)
{
    TestDevice device;
    // A file where the folder should be.
    const QString folder = QFileInfo(OptimizationTourState::standardFile()).absolutePath();
    AtomicFile::write(folder, "not a folder");
    OptimizationTourState state;
    // Static because a message handler is a plain function pointer, so its lambda cannot capture a
    // local. It is cleared since it would keep its lines if the test ran again in this process.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) { logged << line; });
    EXPECT_FALSE(state.complete());
    // Put back before the checks, so that later messages do not land in the list.
    qInstallMessageHandler(previous);
    // The error number alone, never the path.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"^\\[OptimizationTour\\] completion marker unavailable: [1-9]\\d*$"_s)
                    .match(logged[0])
                    .hasMatch())
        << logged[0].toStdString();
    EXPECT_TRUE(state.completed());
    EXPECT_FALSE(OptimizationTourState().completed());
}
