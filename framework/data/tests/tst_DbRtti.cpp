#include "DirectDbFixture.h"
#include "QueryUpdTestTable.h"

#include <Oxal_DbConnection.h>
#include <Oxal_DbRtti.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_Script.h>
#include <Oxal_Transaction.h>

#include <QtTest>

#include <memory>

class TstDbRtti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_db.prepare({QueryUpdTestTable::createStatement()}));
    }

    void init()
    {
        QueryUpdTestTable::fillRows(m_db);
        m_connection = std::make_unique<TOxalDbConnection>();
        m_db.setUp(*m_connection);
        m_updatable = std::make_unique<TOxalQueryUpd>();
        m_updatable->setConnection(m_connection.get());
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T order by ID")});
        m_updatable->setUpDTable(QStringLiteral("T"));
        m_updatable->setKeyFields(QStringLiteral("ID"));
        m_updatable->Open();
        m_query = std::make_unique<TOxalQuery>();
        m_query->setConnection(m_connection.get());
        m_query->setSQL({QStringLiteral("select ID from T")});
        m_transaction = std::make_unique<TOxalTransaction>();
        m_transaction->setConnection(m_connection.get());
    }

    void cleanup()
    {
        m_transaction.reset();
        m_query.reset();
        m_updatable.reset();
        m_connection.reset();
    }

    void locateOptionBits_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("found");
        QTest::newRow("3: case-insensitive, partial") << "alp" << 3 << true;
        QTest::newRow("1: case-insensitive") << "alpha" << 1 << true;
        QTest::newRow("2: partial") << "alp" << 2 << false;
        QTest::newRow("4 as 0, partial") << "Alp" << 4 << false;
        QTest::newRow("4 as 0, exact") << "Alpha" << 4 << true;
        QTest::newRow("0, case") << "alpha" << 0 << false;
    }

    void locateOptionBits()
    {
        QFETCH(QString, value);
        QFETCH(int, options);
        QFETCH(bool, found);
        const QString body = QStringLiteral("Found := Q.Locate('NAME', '%1', %2); Found2 := P.Locate('NAME', '%1', %2);")
                                 .arg(value)
                                 .arg(options);
        m_query->setSQL({QStringLiteral("select NAME from T")});
        m_query->Open();
        QVERIFY2(run(body), qPrintable(m_script.error().text()));
        QCOMPARE(m_script.variable(QStringLiteral("Found")).toBoolean(), found);
        QCOMPARE(m_script.variable(QStringLiteral("Found2")).toBoolean(), found);
    }

    void bookmarkHoldsUntilFreed()
    {
        QVERIFY2(run(QStringLiteral("Q.First; Q.Next; B := Q.GetBookmark; Q.Last; Q.GotoBookmark(B);")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_updatable->position(), 1);
        QVERIFY(run(QStringLiteral("Q.FreeBookmark(B); Q.Last; Q.GotoBookmark(B);")));
        QCOMPARE(m_updatable->position(), 2);
    }

    void forgedObjectIsAScriptError()
    {
        QVERIFY(!run(QStringLiteral("Q.GotoBookmark(123456);")));
        QVERIFY2(m_script.error().text().contains(QStringLiteral("Invalid object reference")),
                 qPrintable(m_script.error().text()));
    }

    void keyFieldsThroughTheProperty()
    {
        QVERIFY2(run(QStringLiteral("Q.KeyFields := 'id;nr'; Text := Q.KeyFields;")),
                 qPrintable(m_script.error().text()));
        QCOMPARE(m_updatable->KeyFields_Arr(), (QStringList{"ID", "NR"}));
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), QStringLiteral("ID;NR"));
    }

    void openRunsEachClassesOpen()
    {
        m_updatable->Close();
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T where ID >= :X order by ID")});
        QVERIFY2(run(QStringLiteral("Q.ParamByName('X').value := 2; Q.Open; P.Open; Found := Q.Active; "
                                    "Found2 := P.Active; Count := Q.Recordcount;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(m_updatable->Active());
        QVERIFY(m_updatable->OxalDelta()->isActive());
        QVERIFY(m_query->Active());
        QCOMPARE(m_script.variable(QStringLiteral("Count")).toInteger(), 2);
    }

    void currentDataInsertOfNoRowsIssuesNothing()
    {
        m_updatable->Close();
        m_updatable->setSQL({QStringLiteral("select ID, NAME, DATA from T where ID < 0")});
        m_updatable->Open();
        m_updatable->setLogAttr(7);
        m_updatable->setUpdTransaction(m_transaction.get());
        QVERIFY2(run(QStringLiteral("Found := Q.IsEmpty; Q.CurrentData_Insert;")), qPrintable(m_script.error().text()));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QVERIFY(m_updatable->OxalDb_LogStringsHolder.isEmpty());
    }

    void currentDataInsertWritesInTheUpdateTransaction()
    {
        m_db.run(QStringLiteral("delete from T"));
        m_updatable->setUpdTransaction(m_transaction.get());
        QVERIFY2(run(QStringLiteral("T.StartTransaction; Q.CurrentData_Insert; Found := T.InTransaction; T.Commit;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(m_script.variable(QStringLiteral("Found")).toBoolean());
        QCOMPARE(m_db.query(QStringLiteral("select count(*) from T")).rows.at(0).at(0).toInt(), 3);
    }

    void connectionByItsProperties()
    {
        TOxalDbConnection other;
        QVERIFY2(run(QStringLiteral("C.UsedLib := 3; C.DbFile := '%1'; C.Connected := True; Found := C.Connected; "
                                    "Text := C.DbFile; Count := C.DbPort;")
                         .arg(m_db.path()),
                     &other),
                 qPrintable(m_script.error().text()));
        QVERIFY(other.Connected());
        QCOMPARE(m_script.variable(QStringLiteral("Text")).toString(), m_db.path());
    }

    void unservedMembersOfTheQueryAnswerZero()
    {
        QVERIFY2(run(QStringLiteral("Found := P.IsEmpty; P.Delete; P.DisableControls;")),
                 qPrintable(m_script.error().text()));
        QVERIFY(!m_script.variable(QStringLiteral("Found")).toBoolean());
    }

private:
    bool run(const QString &body, TOxalDbConnection *connection = nullptr)
    {
        m_script.clear();
        m_script.addModule(m_module);
        const auto object = [this](const char *className, void *pointer) {
            return TOxalScriptValue::object(pointer, m_script.findClass(QLatin1StringView(className)));
        };
        m_script.addVariable(QStringLiteral("Q"), QStringLiteral("TOxalQueryUpd"), object("TOxalQueryUpd", m_updatable.get()));
        m_script.addVariable(QStringLiteral("P"), QStringLiteral("TOxalQuery"), object("TOxalQuery", m_query.get()));
        m_script.addVariable(QStringLiteral("T"), QStringLiteral("TOxalTransaction"),
                             object("TOxalTransaction", m_transaction.get()));
        m_script.addVariable(QStringLiteral("C"), QStringLiteral("TOxalDbConnection"), object("TOxalDbConnection", connection));
        for (const char *name : {"Found", "Found2"})
            m_script.addVariable(QLatin1StringView(name), QStringLiteral("Boolean"), false);
        m_script.addVariable(QStringLiteral("Text"), QStringLiteral("string"));
        m_script.addVariable(QStringLiteral("Count"), QStringLiteral("Integer"), 0);
        m_script.setSource(QStringLiteral("var B: TBookmark;\nbegin\n%1\nend.").arg(body));
        return m_script.compile() && m_script.execute();
    }

    TDirectDbFixture m_db;
    TOxalDb_Functions m_module;
    TOxalScript m_script;
    std::unique_ptr<TOxalDbConnection> m_connection;
    std::unique_ptr<TOxalQueryUpd> m_updatable;
    std::unique_ptr<TOxalQuery> m_query;
    std::unique_ptr<TOxalTransaction> m_transaction;
};

QTEST_MAIN(TstDbRtti)
#include "tst_DbRtti.moc"
