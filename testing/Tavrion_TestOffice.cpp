/*
 * Runs the test office's server and, unless it was made with Rows::None, puts the demo rows into
 * its database on the first good start. start() leaves the reason of a failure for errorText(),
 * while read() turns a query's result into a data set.
 */
#include "Tavrion_TestOffice.h"

#include <Tavrion_DemoOffice.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_TableImage.h>

#include <QDir>

#include <exception>

namespace {

QString demoFolder()
{
    return QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("schema/demo"));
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
    if (!TTavrionTestServer::start()) {
        m_error = TTavrionTestServer::errorText();
        return false;
    }
    // m_loaded is set only once the demo rows are in, so a start() after a failed load tries them
    // again.
    if (m_loaded || m_rows == Rows::None)
        return true;
    try {
        TOxalFbAttachment database = TOxalFbAttachment::attach(databasePath());
        if (!Tavrion_ApplyDemoOffice(database, demoFolder(), demoPassword(), &m_error))
            return false;
        database.detach();
        m_loaded = true;
    } catch (const std::exception &failure) {
        m_error = QString::fromUtf8(failure.what());
        return false;
    }
    return true;
}

const QString &TTestOffice::errorText() const
{
    return m_error;
}

std::unique_ptr<TOxalDataSet> TTestOffice::read(const QString &sql)
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    QString error;
    // An unreadable result is only logged; the caller still gets a data set, not null.
    if (!Oxal_LoadDataSetFromImage(*dataSet, query(sql), &error))
        qWarning("%s", qPrintable(error));
    return dataSet;
}
