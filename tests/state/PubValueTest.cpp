/*
 * Feeds account replies of varying shape to cacheAccountInfo and reads the values back after a
 * device restart, so they have to outlast it. Each reply must also give exactly one change signal.
 */
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QSignalSpy>

TEST(PubValue, CachesTheAccountAndAnnouncesIt)
{
    // The capitalised keys count only when the others are missing: a null jobId beside JobId 3
    // gives 0, and an empty fullName hides "x". Numbers may come as text, but 2.5, 7 and true give
    // job 0.
    const struct
    {
        QByteArray info;
        int job;
        bool complete;
        QString name;
    } cases[] = {
        {R"({"JobId": 3, "isComplateProfile": true, "FullName": "علی"})", 3, true, "علی"},
        {R"({"jobId": null, "JobId": 3, "isComplateProfile": 1, "fullName": "", "FullName": "x"})", 0, true, ""},
        {R"({"jobId": "2", "isComplateProfile": "TRUE", "fullName": null})", 2, true, ""},
        {R"({"jobId": 2.5, "isComplateProfile": "yes"})", 0, false, ""},
        {R"({"jobId": 7, "isComplateProfile": 0})", 0, false, ""},
        {R"({"jobId": true})", 0, false, ""},
    };
    TestDevice device;
    for (const auto &[info, job, complete, name] : cases) {
        SCOPED_TRACE(info.toStdString());
        const QSignalSpy changes(&PubValue::profileChanges(), &ProfileChanges::accountProfileChanged);
        PubValue::cacheAccountInfo(QJsonDocument::fromJson(info).object());
        EXPECT_EQ(changes.count(), 1);

        device.restart();
        EXPECT_EQ(PubValue::profileJobId(), job);
        EXPECT_EQ(PubValue::isProfileComplete(), complete);
        EXPECT_EQ(PubValue::getSecureValue("fullName"), name);
    }
}
