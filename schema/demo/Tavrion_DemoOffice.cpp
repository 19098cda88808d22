/*
 * Fills a database with the demo office, then points its stored paths and ports, and the
 * workstation's settings files, at the places this installation uses. Tavrion_ApplyDemoOffice
 * comes first, since the setters mostly update rows that must already exist, and an update that
 * finds none still counts as success. Those setters work in one transaction and commit as their
 * last step. Exceptions do not leave the public functions: they become false, with the text in
 * error, which may be null.
 */
#include "Tavrion_DemoOffice.h"

#include <Tavrion_DatabaseSetup.h>
#include <Tavrion_PasswordHash.h>
#include <Tavrion_PasswordStore.h>

#include <Oxal_FbAttachment.h>
#include <Oxal_FbError.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbScript.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_PasswordRules.h>

#include <Oxal_BaseIniFile.h>
#include <Oxal_Workbook.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Each user's hash takes a salt of its own, though all share the password:
// one cracked hash must not give away the others, nor show who shares it.
// The service user is left out: its password is its own setting; so is a
// user who does not log in.
void setLoginsOfDemoUsers(const TOxalFbAttachment &database, const QString &demoPassword)
{
    TOxalFbTransaction transaction(database);
    // Users who already have a password are passed over, so a second run keeps their logins. "is
    // distinct from" also keeps users whose USR_DIAKR is null; with "<>" the comparison would be
    // null and the row would drop out.
    TOxalFbStatement users(transaction, QStringLiteral("select USR_ID, USR_DIAKR from T_USERS where not exists (select 1 from T_USER_PASSWORDS where UPW_USER_ID = USR_ID) and USR_CONNECT = '+' and USR_DIAKR is distinct from ?"));
    users.execute({Tavrion_DemoTelephonyUser});
    // All rows are read before the first change, because the loop writes to the same two tables
    // that the open query reads.
    QList<QList<QVariant>> rows;
    QList<QVariant> row;
    while (users.fetch(row))
        rows.append(row);
    for (const QList<QVariant> &user : rows) {
        // The login name is stored in the form Tavrion_LoginText gives, and the password goes
        // through the same function before hashing. A login check must treat what the user types
        // in the same way, or neither will match.
        Oxal_FbExecute(transaction, QStringLiteral("update T_USERS set USR_DIAKR = ? where USR_ID = ?"),
                       {Tavrion_LoginText(user.at(1).toString()), user.at(0)});
        const QString hash = Tavrion_HashPassword(Tavrion_LoginText(demoPassword));
        // An empty hash means failure. Throwing here skips the commit, which covers all the users
        // together.
        if (hash.isEmpty())
            throw std::runtime_error("the demo password could not be hashed");
        Tavrion_StorePasswordHash(transaction, user.at(0).toLongLong(), hash);
    }
    transaction.commit();
}

// The values fill the question marks of the update in order. True means that the statement ran,
// not that it found a row to change.
bool setDemoValues(const TOxalFbAttachment &database, const QString &update, const QList<QVariant> &values, QString *error)
{
    try {
        TOxalFbTransaction transaction(database);
        Oxal_FbExecute(transaction, update, values);
        transaction.commit();
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

// The address of the demo's own stand-ins: its telephony server and its
// mailbox. Settings that point elsewhere were the user's choice.
const QString demoLocalHost = QStringLiteral("127.0.0.1");

// Where the demo office's SQL puts the document templates.
const QString demoTemplatesFolder = QStringLiteral("/srv/tavrion/dikografa");

// Where the demo office's SQL puts the produced court documents.
const QString demoAutoDocsFolder = QStringLiteral("/srv/tavrion/autodocs");

// The produced documents of the demo office get their file in the output
// folder when the folder is there; a file already there stays, since the
// user may have produced it again.
void writeDemoComposedDocuments(TOxalFbTransaction &transaction, const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    TOxalFbStatement documents(transaction,
                               QStringLiteral("select ADOC_FNAME from T_AUTODOCS where ADOC_FNAME starting with ?"));
    documents.execute({folder});
    QList<QVariant> row;
    while (documents.fetch(row)) {
        const QString fileName = row.at(0).toString();
        // "starting with" compares only the beginning of the text: for the folder /docs it also
        // finds /docs2/a.rtf and /docs/old/a.rtf. Comparing the file's own folder keeps out both.
        if (QFileInfo(fileName).absolutePath() != QDir(folder).absolutePath() || QFileInfo::exists(fileName))
            continue;
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("a produced document of the demo office could not be written");
        // The Greek text is written as escapes of code page 1253, named in the header, so the file
        // is plain ASCII and does not depend on the encoding of this source.
        file.write("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Times New Roman;}}\\f0\\fs24 "
                   "\\qc\\b \\'c1\\'c3\\'d9\\'c3\\'c7\\b0\\par\\ql "
                   "\\'d0\\'cf\\'cb\\'d5\\'cc\\'c5\\'cb\\'c5\\'d3 \\'d0\\'d1\\'d9\\'d4\\'cf\\'c4\\'c9\\'ca\\'c5\\'c9\\'cf "
                   "\\'c1\\'c8\\'c7\\'cd\\'d9\\'cd\\par}");
    }
}

// Section and key are read back as Latin-1, so Greek text can stand only in value.
struct TDemoSetting {
    const char *section;
    const char *key;
    QString value;
};

// The templates of new documents; a template already there is the user's
// and stays.
void writeDemoNewDocTemplates(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("the folder of the new documents' templates could not be made");
    const QString letter = QDir(folder).filePath(QStringLiteral("Επιστολή.rtf"));
    if (!QFileInfo::exists(letter)) {
        QFile file(letter);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the Word template could not be written");
        file.write("{\\rtf1\\ansi\\ansicpg1253\\deff0 {\\fonttbl {\\f0\\fcharset161 Times New Roman;}}\\f0\\fs24 "
                   "\\'c1\\'e8\\'de\\'ed\\'e1, \\par\\par \\'d0\\'f1\\'ef\\'f2: \\par\\par \\'c8\\'dd\\'ec\\'e1: \\par}");
    }
    const QString sheet = QDir(folder).filePath(QStringLiteral("Πίνακας Εξόδων.xltx"));
    // This return ends the function, so a further template has to be written above it, or it would
    // be left out wherever the workbook already exists.
    if (QFileInfo::exists(sheet))
        return;
    TOxalWorkbook book;
    book.sheets.append(TOxalWorkbookSheet());
    // The reference points into the list of sheets; appending another sheet while it is in use
    // could leave it dangling.
    TOxalWorkbookSheet &expenses = book.sheets.first();
    expenses.name = QStringLiteral("Έξοδα");
    const QStringList captions{QStringLiteral("Ημερομηνία"), QStringLiteral("Αιτιολογία"), QStringLiteral("Ποσό")};
    // Columns and rows of the sheet count from 1, the captions from 0: column 3 takes
    // captions.at(2), "Ποσό".
    for (int column = 1; column <= captions.size(); ++column)
        expenses.setCell(column, 1, TOxalWorkbookCell::ofText(captions.at(column - 1)));
    QString failure;
    if (!Oxal_WriteWorkbookXlsx(book, sheet, failure))
        throw std::runtime_error(failure.toStdString());
}

} // namespace

bool Tavrion_ApplyDemoOffice(const TOxalFbAttachment &database, const QString &sqlFolder,
                             const QString &demoPassword, QString *error)
{
    // The length is checked before the scripts run, so an unsuitable password leaves the database
    // unchanged.
    if (!Oxal_PasswordLengthFits(demoPassword)) {
        if (error)
            *error = QStringLiteral("the demo password needs %1 to %2 characters")
                         .arg(Oxal_PasswordMinLength).arg(Oxal_PasswordMaxLength);
        return false;
    }
    try {
        // The scripts go first because the logins are given to the users found in T_USERS
        // afterwards.
        Oxal_FbRunScriptFolder(database, sqlFolder);
        setLoginsOfDemoUsers(database, demoPassword);
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_SetDemoTelephonyPassword(const TOxalFbAttachment &database, const QString &password, QString *error)
{
    // The eight characters are counted without blanks at either end, while the general length rule
    // sees the password as given. Two blanks, "abc12" and two more blanks make nine characters but
    // count as five, and are refused.
    if (password.trimmed().size() < 8 || !Oxal_PasswordLengthFits(password)) {
        if (error)
            *error = QStringLiteral("the telephony service's password needs 8 to %1 characters").arg(Oxal_PasswordMaxLength);
        return false;
    }
    try {
        TOxalFbTransaction transaction(database);
        const QString loginName = Tavrion_LoginText(Tavrion_DemoTelephonyUser);
        // The user may still have the name as the constant spells it, or already the login form
        // that an earlier call stored; asking for both lets the password be set again. With no
        // such user, value(0) gives an empty row, which the check below catches before at(0) is
        // used.
        const QList<QVariant> user = Oxal_FbQueryImage(transaction, QStringLiteral("select USR_ID from T_USERS where USR_DIAKR in (?, ?)"),
                                                       {Tavrion_DemoTelephonyUser, loginName}).rows.value(0);
        const QString hash = Tavrion_HashPassword(Tavrion_LoginText(password));
        if (user.isEmpty() || hash.isEmpty())
            throw std::runtime_error("the telephony service's user is missing or its password could not be hashed");
        Oxal_FbExecute(transaction, QStringLiteral("update T_USERS set USR_DIAKR = ? where USR_ID = ?"), {loginName, user.at(0)});
        Tavrion_StorePasswordHash(transaction, user.at(0).toLongLong(), hash);
        transaction.commit();
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_SetDemoDocumentsFolder(const TOxalFbAttachment &database, const QString &folder, QString *error)
{
    // One update sets two rows to the same folder: the first entry of the document path list and
    // the folder for new documents.
    return setDemoValues(database,
                         QStringLiteral("update T_DBINI set INI_VALUE = ? where (INI_SECTION = 'APPL_WINDOWS_DOC_PATHLIST' "
                                        "and INI_VAR = 'STR_1') or (INI_SECTION = 'APPL_WINDOWS_DOC_INFO' and "
                                        "INI_VAR = 'NEWDOCPATH')"),
                         {folder}, error);
}

bool Tavrion_SetDemoAutoDocsFolder(const TOxalFbAttachment &database, const QString &folder, QString *error)
{
    try {
        TOxalFbTransaction transaction(database);
        Oxal_FbExecute(transaction,
                       QStringLiteral("update T_DBINI set INI_VALUE = ? where INI_SECTION = 'DIKOGR_MAIN' and "
                                      "INI_VAR = 'SAVE_AUTODOC_PATH'"),
                       {folder});
        // SQL counts characters from 1, so the part to keep starts one past the old root. That
        // root has 21 characters, and from position 22 "/srv/tavrion/autodocs/x.rtf" leaves
        // "/x.rtf", which is joined to the new folder. The casts in the statements give the
        // parameters a type, which Firebird cannot work out inside such expressions.
        const QList<QVariant> moved{folder, int(demoAutoDocsFolder.size()) + 1, demoAutoDocsFolder};
        Oxal_FbExecute(transaction,
                       QStringLiteral("update T_RELFILES set EN_FNAME = cast(? as varchar(255)) || "
                                      "substring(EN_FNAME from cast(? as integer)) where EN_FNAME starting with "
                                      "cast(? as varchar(255))"),
                       moved);
        // Paths already moved elsewhere no longer start with the demo's root, so a later call with
        // another folder does not move them again.
        Oxal_FbExecute(transaction,
                       QStringLiteral("update T_AUTODOCS set ADOC_FNAME = cast(? as varchar(255)) || "
                                      "substring(ADOC_FNAME from cast(? as integer)) where ADOC_FNAME starting with "
                                      "cast(? as varchar(255))"),
                       moved);
        // This has to follow the updates and share their transaction, since it looks for the paths
        // under the new folder. If a file cannot be written, it throws before the commit; files
        // written up to then stay on disk.
        writeDemoComposedDocuments(transaction, folder);
        transaction.commit();
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_SetDemoTemplatesFolder(const TOxalFbAttachment &database, const QString &folder, QString *error)
{
    try {
        TOxalFbTransaction transaction(database);
        Oxal_FbExecute(transaction,
                       QStringLiteral("update T_DBINI set INI_VALUE = ? where INI_SECTION = 'DIKOGR_MAIN' and "
                                      "INI_VAR = 'DEFAULT_TEMPL_PATH'"),
                       {folder});
        // The paths move as in Tavrion_SetDemoAutoDocsFolder: the old root has 22 characters, so
        // the kept part starts at 23. Templates stored outside that root are not changed.
        Oxal_FbExecute(transaction,
                       QStringLiteral("update T_AUTODOC_TYPES set ADT_FNAME = cast(? as varchar(255)) || "
                                      "substring(ADT_FNAME from cast(? as integer)) where ADT_FNAME starting with "
                                      "cast(? as varchar(255))"),
                       {folder, int(demoTemplatesFolder.size()) + 1, demoTemplatesFolder});
        transaction.commit();
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_SetDemoEmailFolder(const TOxalFbAttachment &database, const QString &folder, QString *error)
{
    return setDemoValues(database,
                         QStringLiteral("update T_DBINI set INI_VALUE = ? where INI_SECTION = 'APPL_WINDOWS_DOC_INFO' and "
                                        "INI_VAR = 'NEWDDEMAILPATH'"),
                         {folder}, error);
}

bool Tavrion_SetDemoTelephonyPort(const TOxalFbAttachment &database, int port, QString *error)
{
    // The port changes only while the stored server is the local host, the second value bound
    // here. For another server no row matches, and the call still returns true.
    return setDemoValues(database,
                         QStringLiteral("update T_DBINI set INI_VALUE = ? where INI_SECTION = 'TEL_SETTINGS_V4' and "
                                        "INI_VAR = 'TEL_PORT' and exists (select 1 from T_DBINI s where "
                                        "s.INI_SECTION = 'TEL_SETTINGS_V4' and s.INI_VAR = 'TEL_SERVER' and "
                                        "s.INI_VALUE = ?)"),
                         {QString::number(port), demoLocalHost}, error);
}

bool Tavrion_AddDemoNewDocTemplates(const TOxalFbAttachment &database, const QString &folder, QString *error)
{
    try {
        // The files come first: if the folder or a template cannot be made, the database is not
        // pointed at it.
        writeDemoNewDocTemplates(folder);
        TOxalFbTransaction transaction(database);
        // Matching on section and name makes a repeated call update the entry instead of adding a
        // second one.
        Oxal_FbExecute(transaction,
                       QStringLiteral("update or insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) "
                                      "values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_PATHLIST', 'STR_2', ?, 'STR') "
                                      "matching (INI_SECTION, INI_VAR)"),
                       {folder});
        // STR_2 is the second entry of the list, so the count has to say 2. It is set outright,
        // whatever it was before.
        Oxal_FbExecute(transaction, QStringLiteral("update T_DBINI set INI_VALUE = '2' where INI_SECTION = "
                                                   "'APPL_WINDOWS_DOC_PATHLIST' and INI_VAR = 'ITEMSCOUNT'"));
        transaction.commit();
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_AddDemoWorkstationSettings(const QString &iniFile, int port, QString *error,
                                        const QString &newDocTemplates)
{
    // These are starting values only: the loop below writes a key just when it is missing. A later
    // call with another port therefore leaves the stored one as it is.
    const TDemoSetting settings[] = {
        {"LAN_CONNECTION_2", "Host", QStringLiteral("127.0.0.1")},
        {"LAN_CONNECTION_2", "Port", QString::number(port)},
        {"LAN_CONNECTION_2", "CanSetParam", QStringLiteral("1")},
        {"LAN_CONNECTION_2", "NotShowAgain", QStringLiteral("1")},
        {"LAN_CONNECTION_2", "DispConnForm", QStringLiteral("0")},
        {"AUTO_START_CURR_ENERG", "On_LoginDispEnerg", QStringLiteral("1")},
        {"AUTO_START_CURR_ENERG", "On_LoginDispAlways", QStringLiteral("1")},
        {"ALARM_INFO", "Enabled", QStringLiteral("1")},
        // The demo user's telephone line at the telephony stand-in.
        {"TEL_SETTINGS_V4", "LINE_ID", QStringLiteral("201")},
        {"TEL_SETTINGS_V4", "AutoConnect_2_TelServer", QStringLiteral("1")},
        {"TEL_SETTINGS_V4", "DisplayConnectedMsg", QStringLiteral("1")},
        // The demo office follows its stamps in the actions, so that their
        // command shows on the action cards.
        {"USER_SETTINGS", "EnshmaEnerg", QStringLiteral("1")},
    };
    try {
        QDir().mkpath(QFileInfo(iniFile).absolutePath());
        TOxalBaseIniFile ini(iniFile);
        // An empty newDocTemplates means that no template folder is to be set, and a folder
        // already chosen is kept.
        if (!newDocTemplates.isEmpty() && !ini.ValueExists(QStringLiteral("USER_SETTINGS"),
                                                           QStringLiteral("TemplatesPath_forNew")))
            ini.WriteString(QStringLiteral("USER_SETTINGS"), QStringLiteral("TemplatesPath_forNew"), newDocTemplates);
        for (const TDemoSetting &setting : settings) {
            const QString section = QString::fromLatin1(setting.section);
            const QString key = QString::fromLatin1(setting.key);
            if (!ini.ValueExists(section, key))
                ini.WriteString(section, key, setting.value);
        }
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool Tavrion_AddDemoMailSettings(const QString &iniFile, int mailPort, QString *error)
{
    const QString section = QStringLiteral("EMAIL");
    try {
        TOxalBaseIniFile ini(iniFile);
        // An existing section is kept, with one exception: while its host is still the demo's own,
        // the port is brought up to date, since the mailbox may listen on another one this time.
        // Unlike Tavrion_AddDemoWorkstationSettings, the check is for the whole section, so single
        // missing keys are not filled in.
        if (ini.SectionExists(section)) {
            if (ini.ReadString(section, QStringLiteral("Host"), QString()).trimmed() == demoLocalHost)
                ini.WriteString(section, QStringLiteral("Port"), QString::number(mailPort));
            return true;
        }
        ini.WriteEntries(section, {{QStringLiteral("Host"), demoLocalHost},
                                   {QStringLiteral("Port"), QString::number(mailPort)},
                                   {QStringLiteral("UserName"), QString()},
                                   {QStringLiteral("OurSendName"), QStringLiteral("Δικηγορικό Γραφείο Δημητρίου")},
                                   {QStringLiteral("OurSendEmail"), QStringLiteral("grafeio@example.com")},
                                   {QStringLiteral("OurReplyEmail"), QStringLiteral("grammateia@example.com")},
                                   {QStringLiteral("SendEmailTest"), QStringLiteral("dokimi@example.com")},
                                   {QStringLiteral("BlockSize"), QStringLiteral("15")},
                                   {QStringLiteral("WeWantTLS"), QStringLiteral("0")}});
        return true;
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
}
