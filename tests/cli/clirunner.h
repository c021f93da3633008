#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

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

/// The same with arguments as raw bytes (names that are not UTF-8) and
/// `input` on its standard input; output is returned as bytes in Latin-1.
CliResult RunCliBytes(const std::vector<std::string>& args, const std::string& input = {});

} // namespace vantrel::test
