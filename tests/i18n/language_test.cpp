#include "i18n/catalogue.h"
#include "i18n/language.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace vantrel::i18n;

namespace {

Environment Env(std::map<std::string, QString> values)
{
    return [values = std::move(values)](const char* name) {
        const auto it = values.find(name);
        return it == values.end() ? QString() : it->second;
    };
}

bool HasChinese(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

} // namespace

TEST(Language, ParsesNamesWithRegionsAndRefusesOthers)
{
    const struct {
        const char* name;
        std::optional<Language> expected;
    } cases[] = {
        {"zh", Language::Chinese}, {"ZH_cn", Language::Chinese}, {"zh-TW", Language::Chinese},
        {"en", Language::English}, {"en_GB", Language::English}, {"en_US.UTF-8", Language::English},
        {"", std::nullopt},        {"english", std::nullopt},    {"fr", std::nullopt},
        {"e", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLanguage(QString::fromLatin1(c.name)), c.expected) << c.name;
    EXPECT_EQ(LanguageName(Language::English), QStringLiteral("en"));
    EXPECT_EQ(LanguageName(Language::Chinese), QStringLiteral("zh"));
}

TEST(Language, SystemLanguageReadsTheLocaleAsGettextDoes)
{
    const struct {
        std::map<std::string, QString> env;
        Language expected;
    } cases[] = {
        {{}, Language::Chinese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "de_DE.UTF-8"}}, Language::Chinese},
        // The C and POSIX locales keep the program's own texts, LANGUAGE or not.
        {{{"LANG", "C"}}, Language::Chinese},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, Language::Chinese},
        {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
        // LANGUAGE's first entry wins over the locale's own language.
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "en:zh"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, Language::Chinese},
    };
    int i = 0;
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguage(Env(c.env)), c.expected) << "case " << i++;
}

TEST(Language, OptionBeforeSettingBeforeSystem)
{
    const auto english = Env({{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(ChooseLanguage(Language::Chinese, Language::English, english), Language::Chinese);
    EXPECT_EQ(ChooseLanguage(std::nullopt, Language::Chinese, english), Language::Chinese);
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt, english), Language::English);
    EXPECT_EQ(ChooseLanguage(std::nullopt, std::nullopt, Env({})), Language::Chinese);
}

TEST(Language, FindsTheOptionOnACommandLine)
{
    const struct {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{"vantrel", "--lang", "en"}, "en"},
        {{"vantrel", "--lang=zh", "a.png"}, "zh"},
        {{"vantrel", "a.png"}, ""},
        // A trailing --lang has no value; after "--" it is a file name.
        {{"vantrel", "--lang"}, ""},
        {{"vantrel", "--", "--lang", "en"}, ""},
        // The program's own name is never read as an option.
        {{"--lang=en"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageArgument(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}

// Every text of the core and of the command table has its English, keeping
// its accelerator and its placeholders.
TEST(Translations, EnglishCoversEveryCatalogueText)
{
    const Translations english(Language::English, Program::Viewer);
    ASSERT_EQ(english.Current(), Language::English);
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    auto check = [&](const char* source, const QString& translated) {
        const QString text = QString::fromUtf8(source);
        if (!HasChinese(text))
            return;
        EXPECT_FALSE(translated.isEmpty()) << source;
        EXPECT_FALSE(HasChinese(translated)) << source << " -> " << translated.toStdString();
        EXPECT_EQ(text.contains(u'&'), translated.contains(u'&')) << source;
        EXPECT_EQ(text.count(placeholder), translated.count(placeholder)) << source;
    };
    for (const char* text : CoreCatalogue())
        check(text, CoreText(text));
    for (const char* text : CommandCatalogue())
        check(text, CommandText(text));
    // A message put together from known lines, with the system's reason.
    EXPECT_EQ(CoreText("写入 data.dat文件出错\n系统错误（错误号 5）"),
              CoreText("写入 data.dat文件出错") + u'\n' + CoreText("系统错误（错误号 5）"));
    EXPECT_FALSE(HasChinese(CoreText("写入 data.dat文件出错\n系统错误（错误号 5）")));
    EXPECT_TRUE(CoreText("系统错误（错误号 5）").contains(u'5'));
}

// In Chinese the texts stay exactly as written, and the loader's English
// wordings get Chinese ones.
TEST(Translations, ChineseKeepsTheTextsAsWritten)
{
    {
        const Translations chinese(Language::Chinese, Program::Viewer);
        for (const char* text : CoreCatalogue())
            EXPECT_EQ(CoreText(text), QString::fromUtf8(text));
        for (const char* text : CommandCatalogue())
            EXPECT_EQ(CommandText(text), QString::fromUtf8(text));
        const QString loadError = QCoreApplication::translate("picture", "Cannot read %1: %2");
        EXPECT_TRUE(HasChinese(loadError)) << loadError.toStdString();
        EXPECT_TRUE(loadError.contains(QStringLiteral("%1")));
    }
    // Removed again with the object: the source texts come back.
    EXPECT_EQ(QCoreApplication::translate("picture", "Cannot read %1: %2"),
              QStringLiteral("Cannot read %1: %2"));
    // The command-line tool speaks English itself; only the core's texts change.
    const Translations tool(Language::Chinese, Program::CommandLine);
    EXPECT_EQ(QCoreApplication::translate("picture", "Cannot read %1: %2"),
              QStringLiteral("Cannot read %1: %2"));
}
