#include "verification/SmsCodeCapture.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

// The retriever gives up by itself: the capture ends, yet a code it read stays for the owner, and the code is asked
// for once however often the retriever reports.
TEST(SmsCodeCapture, ARetrieverTimeoutEndsTheCaptureButKeepsTheHeldCode)
{
    TestDevice device(u"android-web"_s);
    auto &sms = device.phone().sms;
    SmsCodeCapture capture;
    QSignalSpy requested(&capture, &SmsCodeCapture::requestCode);
    QSignalSpy captured(&capture, &SmsCodeCapture::codeCaptured);

    capture.start();
    ASSERT_TRUE(requested.wait(5000));
    Q_EMIT sms.started();
    Q_EMIT sms.error(u"late"_s);
    EXPECT_EQ(requested.size(), 1);

    sms.receive(u"no digits here"_s);
    EXPECT_TRUE(captured.isEmpty());
    sms.receive(u"Tavrin code: 5307"_s);
    ASSERT_EQ(captured.size(), 1);

    Q_EMIT sms.timeout();
    EXPECT_FALSE(capture.isActive());
    EXPECT_FALSE(sms.isListening());
    EXPECT_EQ(capture.pending(), u"5307"_s);
    Q_EMIT sms.message(u"code 1111"_s);
    EXPECT_EQ(capture.pending(), u"5307"_s);
    EXPECT_EQ(captured.size(), 1);
}

namespace {

QStringList logged;

void keepLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    logged << line;
}

} // namespace

// The system may end the capture by itself; that is only noted, with its reason, and the round goes on.
TEST(SmsCodeCapture, ARetrieverStopIsOnlyLoggedWithItsReason)
{
    TestDevice device(u"android-web"_s);
    auto &sms = device.phone().sms;
    SmsCodeCapture capture;
    QSignalSpy requested(&capture, &SmsCodeCapture::requestCode);
    capture.start();
    ASSERT_TRUE(requested.wait(5000));

    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    Q_EMIT sms.stopped(u"system ended it"_s);
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{u"[TAVRIN OTP] Retriever stopped: system ended it"_s});
    EXPECT_TRUE(capture.isActive());
}
