#include "app/settings.h"

#include "picture/budget.h"
#include "special/keys.h"
#include "special/mapfile.h"

#include <QProcessEnvironment>
#include <QSettings>

namespace vantrel::app {
namespace {

constexpr const char* kTextKey = "keys/text";
constexpr const char* kMapKey = "keys/map";
constexpr const char* kShowSplash = "startup/splash";
constexpr const char* kRecentFiles = "recent/files";
constexpr const char* kFitToWindow = "view/fit-to-window";
constexpr const char* kKeepLevel = "view/keep-level";
constexpr const char* kWindowGeometry = "window/geometry";
constexpr const char* kAssist = "assist/on";
constexpr const char* kAssistViewer = "assist/viewer";
constexpr const char* kAutoFigure = "assist/auto-figure";
constexpr const char* kPointerColour = "assist/pointer-colour";
constexpr const char* kMaxMegapixels = "limits/max-megapixels";
constexpr const char* kLanguage = "view/language";

struct SettingRow {
    const char* key;
    QMetaType::Type type;
    QVariant (*defaultValue)();
};

// The one table: storage name, type, default.
const SettingRow kRows[] = {
    {kTextKey, QMetaType::QString,
     [] { return QVariant(QString::fromLatin1(special::kDefaultTextKey)); }},
    {kMapKey, QMetaType::QString,
     [] { return QVariant(QString::fromLatin1(special::kDefaultMapKey)); }},
    {kShowSplash, QMetaType::Bool, [] { return QVariant(true); }},
    {kRecentFiles, QMetaType::QStringList, [] { return QVariant(QStringList()); }},
    {kFitToWindow, QMetaType::Bool, [] { return QVariant(false); }},
    {kKeepLevel, QMetaType::Bool, [] { return QVariant(false); }},
    {kWindowGeometry, QMetaType::QByteArray, [] { return QVariant(QByteArray()); }},
    {kAssist, QMetaType::Bool, [] { return QVariant(false); }},
    {kAssistViewer, QMetaType::QString, [] { return QVariant(QStringLiteral("deutan")); }},
    {kAutoFigure, QMetaType::Bool, [] { return QVariant(false); }},
    {kPointerColour, QMetaType::Bool, [] { return QVariant(false); }},
    {kMaxMegapixels, QMetaType::Int,
     [] { return QVariant(int(pictures::kDefaultMaxPixels / 1'000'000)); }},
    // Empty: the system's language decides.
    {kLanguage, QMetaType::QString, [] { return QVariant(QString()); }},
};

} // namespace

Settings::Settings()
{
    for (const SettingRow& row : kRows)
        m_values.insert(QString::fromLatin1(row.key), row.defaultValue());
}

Settings Settings::Load(const QSettings& store)
{
    Settings settings;
    for (const SettingRow& row : kRows) {
        const QString key = QString::fromLatin1(row.key);
        if (!store.contains(key))
            continue;
        QVariant value = store.value(key);
        // A single recent file comes back from an INI file as a plain string.
        if (row.type == QMetaType::QStringList && value.typeId() == QMetaType::QString)
            value = QStringList{value.toString()};
        if (!value.canConvert(QMetaType(row.type)) || !value.convert(QMetaType(row.type)))
            continue;
        settings.m_values.insert(key, value);
    }
    // A limit outside its range, from an edited file, keeps the default.
    const int megapixels = settings.Value(kMaxMegapixels).toInt();
    if (megapixels < pictures::kMinMegapixels || megapixels > pictures::kMaxMegapixels)
        settings.m_values.insert(QString::fromLatin1(kMaxMegapixels), Settings().MaxMegapixels());
    // Trims a list that grew in an edited file.
    const QStringList recent = settings.RecentFiles();
    settings.m_values.insert(QString::fromLatin1(kRecentFiles), QStringList());
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
        settings.AddRecentFile(*it);
    return settings;
}

void Settings::Save(QSettings& store) const
{
    // Only what differs from the defaults: a later default then takes effect.
    for (const SettingRow& row : kRows) {
        const QString key = QString::fromLatin1(row.key);
        const QVariant value = m_values.value(key);
        if (value == row.defaultValue())
            store.remove(key);
        else
            store.setValue(key, value);
    }
}

void Settings::ResolveKeys(const std::optional<QString>& textOption,
                           const std::optional<QString>& mapOption,
                           const QProcessEnvironment& environment)
{
    auto given = [](const std::optional<QString>& v) -> std::optional<std::string> {
        return v ? std::optional<std::string>(v->toStdString()) : std::nullopt;
    };
    auto variable = [&environment](const char* name) -> std::optional<std::string> {
        const QString value = environment.value(QString::fromLatin1(name));
        return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
    };
    const special::ResolvedKey text = special::ResolveTextKey(
        {given(textOption), variable(kTextKeyVariable), TextKey().toStdString()});
    SetTextKey(QString::fromStdString(text.key));
    const special::ResolvedKey map = special::ResolveMapKey(
        {given(mapOption), variable(kMapKeyVariable), MapKey().toStdString()});
    // The key is a secret: say where the unusable one came from, never what it was.
    for (const special::KeySource source : map.ignored)
        qWarning("vantrel: %s is not 8 printable ASCII characters; it is ignored",
                 special::DescribeMapKeySource(source).c_str());
    if (map.usable)
        SetMapKey(QString::fromStdString(map.key));
}

QVariant Settings::Value(const char* key) const
{
    return m_values.value(QString::fromLatin1(key));
}

QString Settings::TextKey() const
{
    return Value(kTextKey).toString();
}
void Settings::SetTextKey(const QString& key)
{
    m_values.insert(QString::fromLatin1(kTextKey), key);
}
bool Settings::UsableMapKey(const QString& key)
{
    return special::IsValidMapKey(key.toStdString());
}

QString Settings::MapKey() const
{
    return Value(kMapKey).toString();
}
void Settings::SetMapKey(const QString& key)
{
    m_values.insert(QString::fromLatin1(kMapKey), key);
}
bool Settings::ShowSplash() const
{
    return Value(kShowSplash).toBool();
}
void Settings::SetShowSplash(bool show)
{
    m_values.insert(QString::fromLatin1(kShowSplash), show);
}
ViewOptions Settings::Options() const
{
    ViewOptions o;
    o.fitToWindow = Value(kFitToWindow).toBool();
    o.keepLevel = Value(kKeepLevel).toBool();
    o.assist = Value(kAssist).toBool();
    o.protan = Value(kAssistViewer).toString() == QLatin1String("protan");
    o.autoFigure = Value(kAutoFigure).toBool();
    o.pointerColour = Value(kPointerColour).toBool();
    return o;
}

void Settings::SetOptions(const ViewOptions& o)
{
    m_values.insert(QString::fromLatin1(kFitToWindow), o.fitToWindow);
    m_values.insert(QString::fromLatin1(kKeepLevel), o.keepLevel);
    m_values.insert(QString::fromLatin1(kAssist), o.assist);
    m_values.insert(QString::fromLatin1(kAssistViewer),
                    QString::fromLatin1(o.protan ? "protan" : "deutan"));
    m_values.insert(QString::fromLatin1(kAutoFigure), o.autoFigure);
    m_values.insert(QString::fromLatin1(kPointerColour), o.pointerColour);
}

QByteArray Settings::WindowGeometry() const
{
    return Value(kWindowGeometry).toByteArray();
}

void Settings::SetWindowGeometry(const QByteArray& geometry)
{
    m_values.insert(QString::fromLatin1(kWindowGeometry), geometry);
}

QStringList Settings::RecentFiles() const
{
    return Value(kRecentFiles).toStringList();
}
void Settings::AddRecentFile(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    m_values.insert(QString::fromLatin1(kRecentFiles), files);
}

int Settings::MaxMegapixels() const
{
    return Value(kMaxMegapixels).toInt();
}
void Settings::SetMaxMegapixels(int megapixels)
{
    m_values.insert(QString::fromLatin1(kMaxMegapixels), megapixels);
}

QString Settings::Language() const
{
    return Value(kLanguage).toString();
}
void Settings::SetLanguage(const QString& language)
{
    m_values.insert(QString::fromLatin1(kLanguage), language);
}

QStringList Settings::Keys()
{
    QStringList keys;
    for (const SettingRow& row : kRows)
        keys << QString::fromLatin1(row.key);
    return keys;
}

} // namespace vantrel::app
