// The job's settings, in a section of a settings file or of the office-wide
// settings rows: one table of keys read and written through either place.

#include "Oxal_EmailLib.h"

#include <Oxal_DbIni.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ProtectedText.h>

#include <QVariant>

#include <type_traits>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

using TEmailMember = std::variant<QString TOxalEmailInfo::*, int TOxalEmailInfo::*, bool TOxalEmailInfo::*>;

// Ties a stored key to the member of TOxalEmailInfo that holds its value. The pointer type kept in
// the variant decides whether the setting travels as text, number or flag, so a new setting of
// these types needs only a new row in the table.
struct TEmailSettingKey
{
    QString key;
    TEmailMember member;
    // Used for reading only, and converted there to the member's type, so it must suit that type:
    // 25 for the int Port, true for the bool AskReadConf.
    QVariant defaultValue;
    // The office-wide rows hold no settings of one workstation's run.
    bool officeWide = true;
};

// Shared by the table and both places, because the read and write loops recognise the password row
// by comparing its key with this one.
const QString PasswordKey = u"Password"_s;

// In the order they are read and written; the password has its own way.
const QList<TEmailSettingKey> &settingKeys()
{
    // Built on the first call and shared afterwards. A closing false overrides officeWide, as for
    // SendEmailTest and BlockSize; rows that leave it out are kept in both places.
    static const QList<TEmailSettingKey> keys{
        {u"Host"_s, &TOxalEmailInfo::Host, QString()},
        {u"Port"_s, &TOxalEmailInfo::Port, 25},
        {u"UserName"_s, &TOxalEmailInfo::UserName, QString()},
        {PasswordKey, &TOxalEmailInfo::Password, QString()},
        {u"OurSendName"_s, &TOxalEmailInfo::OurSendName, QString()},
        {u"OurSendEmail"_s, &TOxalEmailInfo::OurSendEmail, QString()},
        {u"OurReplyName"_s, &TOxalEmailInfo::OurReplyName, QString()},
        {u"OurReplyEmail"_s, &TOxalEmailInfo::OurReplyEmail, QString()},
        {u"AskReadConf"_s, &TOxalEmailInfo::AskReadConf, true},
        {u"AskDeliveryConf"_s, &TOxalEmailInfo::AskDeliveryConf, false},
        {u"Priority"_s, &TOxalEmailInfo::Priority, 0},
        {u"SendEmailTest"_s, &TOxalEmailInfo::SendEmailTest, QString(), false},
        {u"BlockSize"_s, &TOxalEmailInfo::BlockSize, 15, false},
        {u"WeWantTLS"_s, &TOxalEmailInfo::WeWantTLS, true},
    };
    return keys;
}

// One place the settings are kept, with its typed reads (a missing key
// written back with its default) and writes.
class TEmailSettingsPlace
{
public:
    virtual ~TEmailSettingsPlace() = default;
    // When false, the loops pass over the rows whose officeWide is false, for reading as well as
    // writing.
    virtual bool HoldsLocalKeys() const = 0;
    virtual QString ReadText(const QString &key, const QString &fallback) = 0;
    virtual int ReadNumber(const QString &key, int fallback) = 0;
    virtual bool ReadFlag(const QString &key, bool fallback) = 0;
    virtual void WriteText(const QString &key, const QString &value) = 0;
    virtual void WriteNumber(const QString &key, int value) = 0;
    virtual void WriteFlag(const QString &key, bool value) = 0;
    // Kept apart from ReadText because the places store the password differently: protected in the
    // settings file, read as it stands from the office-wide rows.
    virtual QString ReadPassword() = 0;
    // False when the password could not be kept.
    virtual bool WritePassword(const QString &password) = 0;
};

// Settings kept in one section of a settings file. The file object is held by reference and must
// outlive the place. The key file is derived once from the file's name, so protecting and
// revealing the password use the same one.
class TIniSettingsPlace : public TEmailSettingsPlace
{
public:
    TIniSettingsPlace(TOxalIniFile &ini, const QString &section)
        : m_ini(ini), m_section(section), m_keyFile(Oxal_ProtectedTextKeyFile(ini.FileName()))
    {
    }

    bool HoldsLocalKeys() const override { return true; }
    QString ReadText(const QString &key, const QString &fallback) override
    {
        return m_ini.ReadDefString(m_section, key, fallback);
    }
    int ReadNumber(const QString &key, int fallback) override { return m_ini.ReadDefInteger(m_section, key, fallback); }
    bool ReadFlag(const QString &key, bool fallback) override { return m_ini.ReadDefboolean(m_section, key, fallback); }
    void WriteText(const QString &key, const QString &value) override { m_ini.WriteString(m_section, key, value); }
    void WriteNumber(const QString &key, int value) override { m_ini.WriteInteger(m_section, key, value); }
    void WriteFlag(const QString &key, bool value) override { m_ini.WriteBool(m_section, key, value); }

    QString ReadPassword() override { return Oxal_RevealText(ReadText(PasswordKey, {}), m_keyFile); }

    bool WritePassword(const QString &password) override
    {
        QString error;
        const QString stored = Oxal_ProtectText(password, m_keyFile, &error);
        // Written before the result is tested: when protection yields nothing, the empty text
        // replaces whatever the key held, and no earlier password stays behind.
        WriteText(PasswordKey, stored);
        // An empty result means failure only if there was something to protect; clearing the
        // password gives true without a message.
        if (!password.isEmpty() && stored.isEmpty()) {
            OxalMessageDlg(u"Δεν ήταν δυνατή η προστασία του κωδικού· ο κωδικός δεν αποθηκεύτηκε."_s, mkWarning,
                           {Oxal_MsgOKCaption()}, 1);
            return false;
        }
        return true;
    }

private:
    TOxalIniFile &m_ini;
    QString m_section;
    QString m_keyFile;
};

// Settings kept in one section of the office-wide rows, reached through a dataset that must
// outlive the place. The password is read with DbReadString, not with the DbReadDef functions that
// serve the other keys.
class TDbIniSettingsPlace : public TEmailSettingsPlace
{
public:
    TDbIniSettingsPlace(TOxalDataSet &rows, const QString &section) : m_rows(rows), m_section(section) {}

    bool HoldsLocalKeys() const override { return false; }
    QString ReadText(const QString &key, const QString &fallback) override
    {
        return DbReadDefString(m_rows, m_section, key, fallback);
    }
    int ReadNumber(const QString &key, int fallback) override { return DbReadDefInteger(m_rows, m_section, key, fallback); }
    bool ReadFlag(const QString &key, bool fallback) override { return DbReadDefBool(m_rows, m_section, key, fallback); }
    void WriteText(const QString &key, const QString &value) override { DbWriteString(m_rows, m_section, key, value); }
    void WriteNumber(const QString &key, int value) override { DbWriteInteger(m_rows, m_section, key, value); }
    void WriteFlag(const QString &key, bool value) override { DbWriteBool(m_rows, m_section, key, value); }

    // Every user of the office reads these rows: a password found there is
    // used, but none is ever written and a write takes the old one away.
    QString ReadPassword() override { return DbReadString(m_rows, m_section, PasswordKey, {}); }
    // The argument is ignored. Leaving the password out is the rule for these rows and not a
    // failure, hence the constant true.
    bool WritePassword(const QString &) override
    {
        DbDeleteKey(m_rows, m_section, PasswordKey);
        return true;
    }

private:
    TOxalDataSet &m_rows;
    QString m_section;
};

void readSettings(TOxalEmailInfo &info, TEmailSettingsPlace &place)
{
    for (const TEmailSettingKey &setting : settingKeys()) {
        // A skipped setting leaves its member untouched: a BlockSize of 30 is still 30 after
        // reading the office-wide rows, not the default 15.
        if (!setting.officeWide && !place.HoldsLocalKeys())
            continue;
        // Must come before the visit. Password is a QString member like Host, so the visit would
        // load the stored text without revealing it.
        if (setting.key == PasswordKey) {
            info.Password = place.ReadPassword();
            continue;
        }
        // The lambda is compiled once for each pointer type in the variant. For Port the member is
        // an int, so the call becomes ReadNumber("Port", 25).
        std::visit(
            [&](auto member) {
                using TValue = std::remove_reference_t<decltype(info.*member)>;
                // The branches must be chosen at compile time, since a QString cannot be assigned
                // to an int member. The last one takes whatever is neither text nor int, so a
                // further type in TEmailMember needs its own branch here and in writeSettings.
                if constexpr (std::is_same_v<TValue, QString>)
                    info.*member = place.ReadText(setting.key, setting.defaultValue.toString());
                else if constexpr (std::is_same_v<TValue, int>)
                    info.*member = place.ReadNumber(setting.key, setting.defaultValue.toInt());
                else
                    info.*member = place.ReadFlag(setting.key, setting.defaultValue.toBool());
            },
            setting.member);
    }
}

bool writeSettings(const TOxalEmailInfo &info, TEmailSettingsPlace &place)
{
    // Only the password can turn this false, and the loop goes on afterwards: OurSendName and the
    // rows after it are written even if the password was not kept.
    bool passwordKept = true;
    for (const TEmailSettingKey &setting : settingKeys()) {
        if (!setting.officeWide && !place.HoldsLocalKeys())
            continue;
        if (setting.key == PasswordKey) {
            passwordKept = place.WritePassword(info.Password);
            continue;
        }
        // Here info is const, so the expression's type is a reference to a const value. Both parts
        // have to be stripped, or no comparison below would match and an int such as Port would be
        // sent to WriteFlag.
        std::visit(
            [&](auto member) {
                using TValue = std::remove_cvref_t<decltype(info.*member)>;
                if constexpr (std::is_same_v<TValue, QString>)
                    place.WriteText(setting.key, info.*member);
                else if constexpr (std::is_same_v<TValue, int>)
                    place.WriteNumber(setting.key, info.*member);
                else
                    place.WriteFlag(setting.key, info.*member);
            },
            setting.member);
    }
    return passwordKept;
}

} // namespace

void TOxalEmailInfo::ReadSettingsFromIni(TOxalIniFile &AIni, const QString &ASection, int)
{
    TIniSettingsPlace place(AIni, ASection);
    readSettings(*this, place);
}

// False concerns the password alone; the other settings have been written by then.
bool TOxalEmailInfo::WriteSettingsToIni(TOxalIniFile &AIni, const QString &ASection, int)
{
    TIniSettingsPlace place(AIni, ASection);
    return writeSettings(*this, place);
}

// SendEmailTest and BlockSize keep the values the object already had, since these rows do not hold
// them.
void TOxalEmailInfo::ReadSettingsFromDbIni(TOxalDataSet &ADataSet, const QString &ASection, int)
{
    TDbIniSettingsPlace place(ADataSet, ASection);
    readSettings(*this, place);
}

// The result of writeSettings can be dropped because this place's WritePassword has no failing
// case. Saving here deletes the section's password row even when the object holds a password.
void TOxalEmailInfo::WriteSettingsToDbIni(TOxalDataSet &ADataSet, const QString &ASection, int)
{
    TDbIniSettingsPlace place(ADataSet, ASection);
    writeSettings(*this, place);
}
