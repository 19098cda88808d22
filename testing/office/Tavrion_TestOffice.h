#pragma once

#include <TavrionTestServer.h>

#include <QString>

#include <memory>

class TOxalDataSet;

// One office for one test class: a real tavrion-server in this process over a
// fresh database made from schema/ and loaded with the demo office
// (schema/demo: its roles, the users "demo", "giorgos" and "sofia" with
// demoPassword(), and its help tables), beside the administrator of the
// server fixture. The database stays open to direct reads and changes.
//
//     TTestOffice office;
//     QVERIFY2(office.start(), qPrintable(office.errorText()));
//     TTestWorkstation station(office);
//     QVERIFY(station.logInAsAdmin());
class TTestOffice : public TTavrionTestServer
{
public:
    // Which rows a fresh office starts with: the demo office, or none for
    // tests that lay out rows of their own.
    enum class Rows { Demo, None };

    TTestOffice();
    explicit TTestOffice(Rows rows);
    explicit TTestOffice(const Options &options);

    // Starts the server and, the first time, loads the demo office; a
    // restart keeps the office as it was. False with errorText().
    bool start();
    const QString &errorText() const;

    static QString demoPassword() { return QStringLiteral("tavrion-demo"); }

    // The rows of a query read straight from the database, as the server
    // would hand them to a client.
    std::unique_ptr<TOxalDataSet> read(const QString &sql);

    // A user of the demo office's role `roleName` who logs in with
    // `shortName` and demoPassword(); his ID.
    int addUserOfRole(const QString &shortName, const QString &roleName);

private:
    bool copyDemoOffice();

    Rows m_rows = Rows::Demo;
    bool m_loaded = false;
    QString m_error;
};
