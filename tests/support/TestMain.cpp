// Every test executable runs inside a QCoreApplication (a QApplication for the
// widget tests) so that translation, files and event processing behave as in
// the program.
#include <gtest/gtest.h>

#ifdef ZIRCON_TEST_WIDGETS
#include <QApplication>

#include "ui/main/QtTranslations.h"
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Widget tests never need a display, wherever they are started from.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef ZIRCON_TEST_WIDGETS
    // The widgets are tested as the program shows them: Qt's texts in Russian.
    zircon::installQtTranslations();
#endif
    return RUN_ALL_TESTS();
}
