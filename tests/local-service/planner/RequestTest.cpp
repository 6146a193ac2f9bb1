#include "planner/Planner.h"

#include <QJsonArray>
#include <gtest/gtest.h>

TEST(Request, EmptyGivesNoPages)
{
    const QJsonObject result = planner::plan(QJsonObject{});
    EXPECT_TRUE(result.value(u"Pages").toArray().isEmpty());
}
