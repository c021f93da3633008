#include "clirunner.h"

#include "special/texts.h"

#include <gtest/gtest.h>

namespace {

using namespace vantrel;
using vantrel::test::RunCli;

QString Line(const test::CliResult& r)
{
    return r.out.chopped(r.out.endsWith('\n') ? 1 : 0);
}

TEST(CliText, EncipherThenDecipherRoundTrips)
{
    for (const QString& plain : {QString("help/index.html"), QString("色觉阅读器"), QString("x"),
                                 QString("exactly16bytes!!")}) {
        for (const QStringList& key : {QStringList{}, QStringList{"--text-key", "other key 13"}}) {
            const auto enciphered = RunCli(QStringList{"text", "encipher", plain} + key);
            ASSERT_EQ(enciphered.exitCode, 0) << enciphered.err.toStdString();
            const QString letters = Line(enciphered);
            EXPECT_EQ(letters.size(), 32);
            EXPECT_EQ(letters.toStdString(),
                      special::EncipherText(plain.toStdString(), key.isEmpty()
                                                                     ? special::kDefaultTextKey
                                                                     : key[1].toStdString())
                          .value_or("?"));
            const auto deciphered = RunCli(QStringList{"text", "decipher", letters} + key);
            ASSERT_EQ(deciphered.exitCode, 0) << deciphered.err.toStdString();
            EXPECT_EQ(Line(deciphered), plain);
            EXPECT_TRUE(deciphered.err.isEmpty());
        }
    }
}

TEST(CliText, ShippedTextsAndTheKeySetting)
{
    const QString caption = special::kCaptionTexts[0];
    EXPECT_EQ(Line(RunCli({"text", "decipher", caption})), "Vantrel 2.40 ");

    // The environment variable replaces the built-in key; the option beats both.
    const QByteArray saved = qgetenv(special::kTextKeyVariable);
    qputenv(special::kTextKeyVariable, "environment k");
    const auto viaEnv = RunCli({"text", "encipher", "abc"});
    const auto viaOption = RunCli({"text", "encipher", "abc", "--text-key", "option key 13"});
    const auto captionUnderEnv = RunCli({"text", "decipher", caption});
    if (saved.isNull())
        qunsetenv(special::kTextKeyVariable);
    else
        qputenv(special::kTextKeyVariable, saved);
    EXPECT_EQ(Line(viaEnv).toStdString(), special::EncipherText("abc", "environment k").value());
    EXPECT_EQ(Line(viaOption).toStdString(), special::EncipherText("abc", "option key 13").value());
    EXPECT_NE(Line(captionUnderEnv), "Vantrel 2.40 ");
}

TEST(CliText, BadInputFailsWithOneLine)
{
    struct Case {
        QStringList args;
        QString mentions;
    };
    const QString good(32, 'C');
    const std::vector<Case> cases = {
        {{"text", "decipher", "ABC"}, "32 letters"},
        {{"text", "decipher", good + "C"}, "32 letters"},
        {{"text", "decipher", good.left(31) + "Q"}, "32 letters"},
        {{"text", "decipher", good.toLower()}, "32 letters"},
        {{"text", "encipher", "seventeen bytes!!"}, "17 bytes"},
        {{"text", "encipher", "色觉阅读器XY"}, "17 bytes"},
        {{"text", "encipher"}, "PLAIN"},
        {{"text"}, "subcommand"},
    };
    for (const auto& c : cases) {
        const auto result = RunCli(c.args);
        EXPECT_NE(result.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
        EXPECT_EQ(result.err.trimmed().count('\n'), 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}

} // namespace
