/*
 * Opens a query in one workstation's grid, changes a row from a second workstation and refreshes
 * the grid, which must show the new value and still stand on the same record. Both stations talk
 * to one test server, whose table is filled before they log in. The application's global info
 * belongs to the viewing station, the one whose window is refreshed.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridDataController.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_cxFormF.h>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// A grid window's refresh over a client query: the rows come again from the
// server, and the grid stands on the record it stood on.
class TestGridRefreshOnServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Oxal_InitFrameworkTexts();
        QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
        m_server.execute(u"create table T_PEOPLE (P_ID integer not null primary key, P_NAME varchar(40))"_s);
        // Each text is the inside of a values list: the first gives insert into T_PEOPLE values
        // (1, 'Άννα').
        for (const QString &row : {u"1, 'Άννα'"_s, u"2, 'Νίκος'"_s, u"3, 'Σοφία'"_s})
            m_server.execute(u"insert into T_PEOPLE values ("_s + row + u')');
        // Two logins under different station names, so that the change really comes from another
        // client.
        m_viewer = std::make_unique<TTestWorkstation>(m_server.port(), u"PC-01"_s);
        m_editor = std::make_unique<TTestWorkstation>(m_server.port(), u"PC-02"_s);
        Appl_Info = &m_viewer->info;
        for (TTestWorkstation *station : {m_viewer.get(), m_editor.get()})
            QVERIFY(TOxal_ClientKbm_DM::IsUserID(station->logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    }

    // The global points into m_viewer, which is freed with the test object after this.
    void cleanupTestCase() { Appl_Info = nullptr; }

    void refreshShowsTheOtherClientsChangeOnTheSameRecord()
    {
        std::unique_ptr<TOxalKbmClientQuery> people(m_viewer->dm.NewQuery());
        people->setSQL(u"select P_ID, P_NAME from T_PEOPLE order by P_ID"_s);
        people->OxalOpen();
        // Declared after the query and so destroyed before it: the form and its grid go while the
        // dataset they show still exists.
        TOxalcxFormF form;
        auto *grid = new TOxalGrid(&form);
        auto *view = new TOxalGridDBTableView;
        grid->addView(view);
        view->setDataSet(people.get());
        for (const QString &field : {u"P_ID"_s, u"P_NAME"_s})
            view->createColumn(field)->fieldName = field;
        // Called once the columns have their field names, so that the view takes them up together.
        view->columnsChanged();
        // The refresh needs a key that survives reloading; a row number could mean another record
        // afterwards.
        view->dataController().setKeyFieldNames(u"P_ID"_s);
        // The middle one of three records: a refresh that fell back to the first or ran to the
        // last would be noticed.
        QVERIFY(people->locate(u"P_ID"_s, 2));

        std::unique_ptr<TOxalKbmClientQuery> change(m_editor->dm.NewQuery());
        change->setSQL(u"update T_PEOPLE set P_NAME = 'Νίκος Π.' where P_ID = 2"_s);
        // One row changed, so the update did reach the record that the viewer stands on.
        QCOMPARE(change->ExecSQL(), 1);

        // The viewer's dataset still holds the old name up to this call.
        form.cxGrid_SimpleRefresh_wLocate(grid);
        QCOMPARE(m_messages.count(), 0);
        QCOMPARE(people->fieldByName(u"P_ID"_s).asInteger(), 2);
        QCOMPARE(people->fieldByName(u"P_NAME"_s).value().toString(), u"Νίκος Π."_s);
        // Column 1 is P_NAME, the second one created; this checks the grid's own text and not just
        // the dataset's.
        QCOMPARE(view->displayText(view->focusedRow(), 1), u"Νίκος Π."_s);
    }

private:
    TTavrionTestServer m_server;
    std::unique_ptr<TTestWorkstation> m_viewer;
    std::unique_ptr<TTestWorkstation> m_editor;
    TOxalMessageRecorder m_messages;
};

QTEST_MAIN(TestGridRefreshOnServer)
#include "tst_GridRefreshOnServer.moc"
