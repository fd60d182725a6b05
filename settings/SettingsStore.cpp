#include "settings/SettingsStore.h"
#include "settings/IniNames.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

QString ConfigHome()
{
    // The XDG rule: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
    QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (dir.isEmpty() || QDir::isRelativePath(dir))
        dir = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(dir);
}

bool IsPlainAppName(const QString& app)
{
    return IniNames::IsPlainName(app) && app != u"." && app != u"..";
}

// The stored spelling of `section`, or `section` itself when it is not stored yet.
QString StoredGroup(const QSettings& s, const QString& section)
{
    const QString found = IniNames::Matching(s.childGroups(), section);
    return found.isEmpty() ? section : found;
}

// QSettings guards each write with "<file>.lock" and waits for a lock held by
// a live process until the lock is 30 s old. A copy of the program killed
// while writing leaves its lock behind, and once its process id belongs to
// another running copy, the next write would wait those 30 s. A write takes
// milliseconds, so a lock older than a few seconds is left over: it is cleared
// here, and a lock that is really held is waited for as QSettings would.
void ClearStaleLock(const QString& file)
{
    QLockFile probe(file + QStringLiteral(".lock"));
    probe.setStaleLockTime(3000);
    if (probe.tryLock(5000))
        probe.unlock();
}

} // namespace

QString SettingsFilePath(const QString& app)
{
    return ConfigHome() + u'/' + app + u'/' + app + QStringLiteral(".ini");
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& deflt)
{
    if (!IsPlainAppName(app) || !IniNames::IsPlainName(section) || !IniNames::IsPlainName(key))
        return deflt;
    const QString path = SettingsFilePath(app);
    if (!QFileInfo(path).isFile())
        return deflt;

    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(StoredGroup(s, section));
    const QString stored = IniNames::Matching(s.childKeys(), key);
    if (stored.isEmpty())
        return deflt;
    // Every text QSettings writes comes back as a QString; anything else was
    // put there by hand (an unquoted comma list, an @ByteArray(...)) and is no
    // text of ours.
    const QVariant value = s.value(stored);
    if (value.typeId() != QMetaType::QString)
        return deflt;
    return value.toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    SaveSettings(app, section, {{key, value}});
}

void SaveSettings(const QString& app, const QString& section, const SettingValues& values)
{
    if (!IsPlainAppName(app) || !IniNames::IsPlainName(section))
        return;

    const QString path = SettingsFilePath(app);
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(StoredGroup(s, section));
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (!IniNames::IsPlainName(key))
            continue;
        // Keep the spelling already stored, as a registry value keeps the case
        // of its name; drop any further spellings left by hand edits.
        const QStringList spellings = IniNames::AllMatching(s.childKeys(), key);
        QString target = IniNames::Matching(spellings, key);
        if (target.isEmpty())
            target = key;
        for (const QString& other : spellings) {
            if (other != target)
                s.remove(other);
        }
        // A QString value is always written so that it reads back as the same
        // QString: QSettings quotes texts with commas or outer blanks, doubles
        // a leading "@" and escapes control characters.
        s.setValue(target, value);
        changed = true;
    }
    s.endGroup();
    if (!changed)
        return;
    ClearStaleLock(path);
    // One sync: QSettings writes every value above into a new file and
    // renames it over the old one.
    s.sync();
}

QString GetSetting(const QString& key, const QString& deflt)
{
    return GetSetting(QString::fromLatin1(SettingsAppName),
                      QString::fromLatin1(SettingsSectionName), key, deflt);
}

void SaveSetting(const QString& key, const QString& value)
{
    SaveSetting(QString::fromLatin1(SettingsAppName), QString::fromLatin1(SettingsSectionName),
                key, value);
}

void SaveSettings(const SettingValues& values)
{
    SaveSettings(QString::fromLatin1(SettingsAppName), QString::fromLatin1(SettingsSectionName),
                 values);
}

// ---- Numbers ----

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double ValPrefix(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsBlank(text[i]))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Collect the number as ASCII for from_chars, which unlike strtod does not
    // depend on the locale's decimal mark. `magnitude` is the decimal exponent
    // of the leading digit, to tell overflow from underflow when it is out of range.
    std::string number;
    bool anyDigit = false;
    bool nonZeroSeen = false;
    long long magnitude = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (text[i] != u'0')
            nonZeroSeen = true;
        if (nonZeroSeen)
            ++magnitude;
        number.push_back(char(text[i].unicode()));
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string fraction;
        for (; j < n && IsDigit(text[j]); ++j) {
            if (text[j] != u'0' && !nonZeroSeen) {
                nonZeroSeen = true;
                magnitude = -static_cast<long long>(fraction.size());
            }
            fraction.push_back(char(text[j].unicode()));
        }
        if (anyDigit || !fraction.empty()) {
            anyDigit = true;
            number += '.';
            number += fraction;
            i = j;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (!nonZeroSeen)
        return negative ? -0.0 : 0.0;

    // An exponent counts only when digits follow the "e" and its sign.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        if (j < n && IsDigit(text[j])) {
            long long exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j) {
                if (exponent < 100000000)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
            if (expNegative)
                exponent = -exponent;
            magnitude += exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

qint16 ToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r <= double(std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (r >= double(std::numeric_limits<qint16>::max()))
        return std::numeric_limits<qint16>::max();
    return qint16(r);
}

qint32 ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(r);
}

qint16 ReadInt16Setting(const QString& key, const QString& deflt)
{
    return ToInt16(ValPrefix(GetSetting(key, deflt)));
}

double ReadNumberSetting(const QString& key, const QString& deflt)
{
    return ValPrefix(GetSetting(key, deflt));
}

bool IsYes(const QString& text)
{
    return text == u"Yes";
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool ReadYesSetting(const QString& key, const QString& deflt)
{
    return IsYes(GetSetting(key, deflt));
}
