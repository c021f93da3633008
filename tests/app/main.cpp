#include "app/application.h"
#include "testsuites.h"

#include <QTest>

int main(int argc, char** argv)
{
    // The program's own application object: its splash filter is under test.
    vantrel::app::CImageViewerApp app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = 0;
    for (auto make : {MakeSettingsTest, MakeSettingsDialogTest, MakeSplashTest, MakeMainFrameTest,
                      MakeWebPageTest, MakeStartupTest, MakeMessageBoxTest}) {
        const std::unique_ptr<QObject> suite = make();
        failed += QTest::qExec(suite.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
