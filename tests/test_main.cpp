// Test entry: an offscreen QApplication for the whole run and a settings folder of the
// test run's own, so no test touches the user's settings. A warning or critical message of
// the program's own logging categories ("label.*") fails the test that caused it.
// Data sources are read through the program's helper executable, named here.
#include "TestLog.h"

#include "data/isolation/IsolatedSourceReader.h"
#include "data/sources/SourceReaderFactory.h"
#include "elements/WmfDecoder.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("LABEL_TEST_KEEP_ENV")) {
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestLog::installFailingHandler();
    // The data-source helper lives in the program folder, not beside the test executable.
    IsolatedSourceReader::setDefaultHelperProgram(QStringLiteral(LABEL_READ_SOURCE));
    // Tests read sources and metafiles in this process too, to compare with the helper.
    useInProcessSourceReaders();
    installInProcessMetafiles();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
