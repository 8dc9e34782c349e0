/*
 * Runs all GUI tests headless on Qt's offscreen platform, with the process test environment
 * installed and the quality, simulation and print links set up.
 */
#include <gtest/gtest.h>
#include <QApplication>

#include "quality/gui/InstallQualityLinks.h"
#include "report/gui/InstallPrintLinks.h"
#include "simulation/gui/InstallSimulationLinks.h"
#include "tests/support/TestEnv.h"

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, because the platform plugin is chosen during
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallProcessTestEnvironment();
    QApplication app(argc, argv);
    InstallQualityLinks();
    InstallSimulationLinks();
    InstallPrintLinks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
