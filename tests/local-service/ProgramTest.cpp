#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <httplib.h>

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
