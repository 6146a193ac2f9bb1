/*
 * Runs all tests, with the sandbox built before the application and destroyed after it.
 */
#include "support/Sandbox.h"

#include <QGuiApplication>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    const Sandbox sandbox;
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
