#include "localization/I18n.h"

#include "core/AtomicFile.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

QJsonObject table(const QString &locale)
{
    return QJsonDocument::fromJson(AtomicFile::read(":/texts/" + locale + ".json")).object();
}

QSet<QString> placeholders(const QJsonValue &text)
{
    QSet<QString> names;
    for (const auto &match : QRegularExpression(R"(\{[a-z][A-Za-z]*\})").globalMatch(text.toString()))
        names << match.captured();
    return names;
}

} // namespace

TEST(I18n, AnUnknownKeyComesBackButAnEmptyTextCounts)
{
    EXPECT_EQ(I18n::t("no.such.key"), "no.such.key");
    EXPECT_EQ(I18n::t("settings.corner.description"), "");
}

TEST(I18n, FillsPlaceholdersLiterallyAndOnce)
{
    EXPECT_EQ(I18n::format("tour.progress", {{"current", 2}, {"total", 100000.0}}), "2 از 100000");
    EXPECT_EQ(I18n::format("tour.progress", {{"current", "$1\\1"}, {"other", 1}}), "$1\\1 از {total}");
    EXPECT_EQ(I18n::format("tour.progress", {{"current", "{total}"}, {"total", 6}}), "{total} از 6");
}

TEST(I18n, EveryLocaleButPersianIsEnglish)
{
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    EXPECT_EQ(I18n::digits("12"), "۱۲");
    I18n::setLocale("FA");
    EXPECT_EQ(I18n::currentLocale(), "en");
    EXPECT_EQ(I18n::format("tour.progress", {{"current", 2}, {"total", 6}}), "2 of 6");
    EXPECT_EQ(I18n::digits("12"), "12");
    EXPECT_EQ(I18n::boldFont2(), "InterBold");
}

TEST(I18n, AnswersQml)
{
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml
        import Tavrin.Localization
        QtObject { objectName: I18n.format("tour.progress", {current: 1, total: 2.5}) + I18n.isRTL })",
                      {});
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString();
    EXPECT_EQ(object->objectName(), "1 از 2.5true");
}

TEST(TextTables, HoldTheSameKeysAndPlaceholders)
{
    const QJsonObject persian = table("fa");
    const QJsonObject english = table("en");
    ASSERT_FALSE(persian.isEmpty());
    ASSERT_EQ(persian.keys(), english.keys());
    for (const QString &key : persian.keys())
        EXPECT_EQ(placeholders(persian[key]), placeholders(english[key])) << key;
}
