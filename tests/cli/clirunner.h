#pragma once

#include <QString>
#include <QStringList>

namespace vantrel::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the vantrel-cli binary with `args` and waits for it.
CliResult RunCli(const QStringList& args, const QString& workingDir = {});

/// Runs `program` with `args` and waits for it.
CliResult RunProgram(const QString& program, const QStringList& args,
                     const QString& workingDir = {});

} // namespace vantrel::test
