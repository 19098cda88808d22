#include "Tavrion_TestOffice.h"

#include <TavrionTestDatabases.h>
#include <Tavrion_DemoOffice.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_TableImage.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <exception>

namespace {

QString demoFolder()
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("schema/demo"));
}

// Every file of the demo office, in a fixed order, for the made office's key.
QStringList demoFiles()
{
    QStringList files;
    QDirIterator it(demoFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

bool applyDemoOffice(const QString &path, QString *error)
{
    try {
        TOxalFbAttachment database = TOxalFbAttachment::attach(path);
        if (!Tavrion_ApplyDemoOffice(database, demoFolder(), TTestOffice::demoPassword(), error))
            return false;
        database.detach();
        return true;
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
        return false;
    }
}

} // namespace

TTestOffice::TTestOffice() = default;

TTestOffice::TTestOffice(Rows rows)
    : m_rows(rows)
{
}

TTestOffice::TTestOffice(const Options &options)
    : TTavrionTestServer(options)
{
}

bool TTestOffice::start()
{
    if (!m_loaded && m_rows == Rows::Demo && makesItsDatabase() && !QFileInfo::exists(databasePath())) {
        if (!copyDemoOffice())
            return false;
        m_loaded = true;
    }
    if (!TTavrionTestServer::start()) {
        m_error = TTavrionTestServer::errorText();
        return false;
    }
    if (m_loaded || m_rows == Rows::None)
        return true;
    if (!applyDemoOffice(databasePath(), &m_error))
        return false;
    m_loaded = true;
    return true;
}

// The demo office is made once on a fresh database and copied from then on.
bool TTestOffice::copyDemoOffice()
{
    const QStringList files = demoFiles();
    if (files.isEmpty()) {
        m_error = QStringLiteral("the demo office has no files in %1 (is TAVRION_SOURCE_DIR set?)").arg(demoFolder());
        return false;
    }
    const QFileInfo demo(QStringLiteral(TAVRION_DEMO_LIBRARY));
    // The demo rows are dated from the day they are made (cases begun 60 days
    // ago, events of this week), so a copy kept from an earlier day is stale.
    const QString key = Tavrion_TestDatabaseKey(files, {freshDatabaseKey(), demoPassword(), QString::number(demo.size()),
                                                              QString::number(demo.lastModified().toMSecsSinceEpoch()),
                                                              QDate::currentDate().toString(Qt::ISODate)});
    return Tavrion_CopyTestDatabase(key, databasePath(), [this](const QString &made, QString *error) {
        return copyFreshDatabase(made, error) && applyDemoOffice(made, error) && grantAsAServerStarts(made, error);
    }, &m_error);
}

const QString &TTestOffice::errorText() const
{
    return m_error;
}

int TTestOffice::addUserOfRole(const QString &shortName, const QString &roleName)
{
    const int user = addUser(shortName, demoPassword());
    execute(QStringLiteral("update T_USERS set USR_ROLE = (select ROLE_ID from T_ROLES where ROLE_NAME = ?) "
                           "where USR_ID = ?"),
            {roleName, user});
    return user;
}

std::unique_ptr<TOxalDataSet> TTestOffice::read(const QString &sql)
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    QString error;
    if (!Oxal_LoadDataSetFromImage(*dataSet, query(sql), &error))
        qWarning("%s", qPrintable(error));
    return dataSet;
}
