#include "clirunner.h"

#include <QProcess>

namespace vantrel::test {

CliResult RunCli(const QStringList& args, const QString& workingDir)
{
    return RunProgram(QStringLiteral(VANTREL_CLI), args, workingDir);
}

CliResult RunProgram(const QString& program, const QStringList& args, const QString& workingDir)
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    process.waitForFinished(120000);
    CliResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace vantrel::test
