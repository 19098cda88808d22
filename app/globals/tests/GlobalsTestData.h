#pragma once

// Datasets read straight from the fixture's database, as the server would
// hand them to the client, for the tests of the cache routines.

#include <TavrionTestServer.h>

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_TableImage.h>

#include <QtTest>

#include <memory>

inline std::unique_ptr<TOxalDataSet> readQuery(TTavrionTestServer &server, const QString &sql)
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    QString error;
    if (!Oxal_LoadDataSetFromImage(*dataSet, server.query(sql), &error))
        qWarning("%s", qPrintable(error));
    return dataSet;
}
