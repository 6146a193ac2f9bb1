#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <httplib.h>
#include <thread>
#include <vector>

namespace {

// The next line that the program prints, within a few seconds.
QString line(QProcess &program)
{
    while (!program.canReadLine() && program.waitForReadyRead(5000)) {}
    return QString::fromUtf8(program.readLine()).trimmed();
}

std::string json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// What the program holds now, in MiB.
double residentMiB(const QProcess &program)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const auto held = QRegularExpression(R"(VmRSS:\s+(\d+) kB)").match(QString::fromLatin1(status.readAll()));
    return held.hasMatch() ? held.captured(1).toDouble() / 1024 : 0;
}

} // namespace

TEST(Program, PrintsWhereItListensAndTheCodesButNoKeys)
{
    const QTemporaryDir folder;
    QProcess program;
    program.start(TAVRIN_SERVICE, {"--port", "0", "--data", folder.filePath("data")});
    const auto listening = QRegularExpression(R"(^listening on http://127\.0\.0\.1:(\d+)$)").match(line(program));
    ASSERT_TRUE(listening.hasMatch());

    httplib::Client client("127.0.0.1", listening.captured(1).toInt());
    const QString phone = "09120000001";
    ASSERT_EQ(client.Post("/auth/request-otp", json({{"phoneOrEmail", phone}}), "application/json")->status, 200);
    const auto printed = QRegularExpression(R"(^code for 09120000001: (\d{4})$)").match(line(program));
    ASSERT_TRUE(printed.hasMatch());
    const auto verified = client.Post(
        "/auth/verify-otp", json({{"phoneOrEmail", phone}, {"code", printed.captured(1)}}), "application/json");
    ASSERT_EQ(verified->status, 200);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAll(), "");
    EXPECT_EQ(program.readAllStandardError(), "");
}

TEST(Program, RefusesToStartWithoutItsArguments)
{
    const QTemporaryDir folder;
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"--port", "0"}, QStringList{"--data", folder.path()},
          QStringList{"--port", "x", "--data", folder.path()},
          QStringList{"--port", "70000", "--data", folder.path()}}) {
        QProcess program;
        program.start(TAVRIN_SERVICE, arguments);
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitCode(), 2) << arguments.join(' ');
    }
}

// Large requests, once answered, leave nothing behind: neither in the connections that carried them nor in the
// allocator's free lists, where these once kept some 76 MiB that nothing used.
TEST(Program, GivesBackWhatLargeRequestsTook)
{
#ifdef TAVRIN_SANITIZED
    GTEST_SKIP() << "the checkers keep freed memory for themselves";
#endif
    const QTemporaryDir folder;
    QProcess program;
    program.start(TAVRIN_SERVICE, {"--port", "0", "--data", folder.filePath("data")});
    const auto listening = QRegularExpression(R"(^listening on http://127\.0\.0\.1:(\d+)$)").match(line(program));
    ASSERT_TRUE(listening.hasMatch());
    const int port = listening.captured(1).toInt();
    const double before = residentMiB(program);

    // A request of 7 MiB that is read, parsed and refused, eight at a time on connections kept alive.
    const std::string large = json({{"phoneOrEmail", QString(7 << 20, u'9')}});
    std::atomic<int> done = 0;
    std::atomic<bool> measured = false;
    std::vector<std::thread> senders;
    for (int s = 0; s < 8; ++s)
        senders.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(30);
            for (int i = 0; i < 3; ++i) {
                const auto reply = client.Post("/auth/request-otp", large, "application/json");
                EXPECT_TRUE(reply && reply->status == 400);
            }
            // Kept open while the program is measured: what a connection holds counts too.
            ++done;
            while (!measured)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    while (done < 8)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double after = residentMiB(program);
    measured = true;
    for (std::thread &sender : senders)
        sender.join();
    std::printf("held before %.0f MiB, after %.0f MiB\n", before, after);
    EXPECT_LT(after - before, 24) << "MiB kept after the requests";
}
