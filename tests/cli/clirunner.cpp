#include "clirunner.h"

#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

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

CliResult RunCliBytes(const std::vector<std::string>& args, const std::string& input)
{
    // Files rather than pipes: nothing to pump while the child runs.
    QTemporaryDir dir;
    const std::string in = dir.filePath(QStringLiteral("in")).toStdString();
    const std::string out = dir.filePath(QStringLiteral("out")).toStdString();
    const std::string err = dir.filePath(QStringLiteral("err")).toStdString();
    std::ofstream(in, std::ios::binary) << input;
    std::vector<char*> argv{const_cast<char*>(VANTREL_CLI)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    CliResult result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(in.c_str(), O_RDONLY), 0);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ::execv(VANTREL_CLI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    auto slurp = [](const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return QString::fromLatin1(text.str());
    };
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

} // namespace vantrel::test
