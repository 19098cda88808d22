#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FieldDataLink.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

void fillNames(TOxalDataSet &ds)
{
    ds.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 20);
    ds.addField(QStringLiteral("AGE"), TOxalFieldType::Integer);
    ds.open();
    for (const char *name : {"Άννα", "Νίκος"}) {
        ds.append();
        ds.fieldByName(QStringLiteral("NAME")).setString(QString::fromUtf8(name));
        ds.post();
    }
    ds.first();
}

// A control as the link sees one: what it shows, what the user typed, and
// how often the link asked it to show or to write.
struct TFakeControl
{
    explicit TFakeControl(TOxalFieldDataLink &link) : link(link)
    {
        link.onDataChange = [this] {
            ++shown;
            const TOxalField *f = this->link.field();
            text = f ? f->asString() : QString();
        };
        link.onEditingChange = [this] { ++editingChanges; };
        link.onUpdateData = [this](QString &error) {
            ++writes;
            if (!refusal.isEmpty()) {
                error = refusal;
                return false;
            }
            return this->link.field()->setString(text);
        };
    }

    void type(const QString &typed)
    {
        if (link.Edit()) {
            text = typed;
            link.Modified();
        }
    }

    TOxalFieldDataLink &link;
    QString text;
    QString refusal;
    int shown = 0;
    int editingChanges = 0;
    int writes = 0;
};

// A link from a control to the names.
struct TBoundNames
{
    TBoundNames()
    {
        fillNames(ds);
        link.setDataSet(&ds);
        link.setFieldName(QStringLiteral("NAME"));
    }

    TOxalDataSet ds;
    TOxalFieldDataLink link;
    TFakeControl control{link};
};

} // namespace

class TestFieldDataLink : public QObject
{
    Q_OBJECT

private slots:
    void postWritesWhatTheControlHolds();
    void postWithoutAChangeAsksForNothing();
    void refusedWriteStopsThePost();
    void movingWritesTheChangeToTheRowLeft();
    void cannotModify_data();
    void cannotModify();
    void editingFollowsTheDataSetState();
    void resetShowsTheStoredValueAndDropsTheChange();
    void ownWriteDoesNotComeBack();
    void newRowAndCancelShowTheField();
    void changingTheDataSourceShowsTheNewRow();
    void destroyedLinkIsNotAsked();
};

void TestFieldDataLink::postWritesWhatTheControlHolds()
{
    TOxalDataSet ds;
    fillNames(ds);
    TOxalFieldDataLink link;
    TFakeControl control(link);
    link.setDataSet(&ds);
    link.setFieldName(QStringLiteral("name"));
    QCOMPARE(control.text, QStringLiteral("Άννα"));
    control.type(QStringLiteral("Μαρία"));
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Άννα")); // not written yet
    QVERIFY(ds.post());
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Μαρία"));
    QCOMPARE(control.writes, 1);
    QVERIFY(!link.isModified());
}

void TestFieldDataLink::postWithoutAChangeAsksForNothing()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    QVERIFY(link.Edit());
    ds.field(1)->setInteger(7);
    QVERIFY(ds.post());
    QCOMPARE(control.writes, 0);
    QCOMPARE(ds.field(1)->asInteger(), 7);
}

void TestFieldDataLink::refusedWriteStopsThePost()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    QSignalSpy failed(&link, &TOxalDataSetLink::writeFailed);
    control.type(QStringLiteral("Μαρία"));
    control.refusal = QStringLiteral("not a name");
    QVERIFY(!ds.post());
    QCOMPARE(ds.lastError(), QStringLiteral("not a name"));
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    QVERIFY(link.isModified()); // what was typed is still pending
    QCOMPARE(failed.count(), 1);
    control.refusal.clear();
    QVERIFY(ds.post());
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Μαρία"));
}

void TestFieldDataLink::movingWritesTheChangeToTheRowLeft()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    control.type(QStringLiteral("Μαρία"));
    ds.next();
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(control.text, QStringLiteral("Νίκος"));
    ds.first();
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Μαρία"));
}

void TestFieldDataLink::cannotModify_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("read-only link") << QStringLiteral("link");
    QTest::newRow("read-only field") << QStringLiteral("field");
    QTest::newRow("read-only dataset") << QStringLiteral("dataset");
    QTest::newRow("calculated field") << QStringLiteral("calculated");
    QTest::newRow("no such field") << QStringLiteral("missing");
}

void TestFieldDataLink::cannotModify()
{
    QFETCH(QString, what);
    TOxalDataSet ds;
    TOxalFieldDef calculated{QStringLiteral("CALC"), TOxalFieldType::Integer};
    calculated.kind = TOxalFieldKind::Calculated;
    ds.addField(calculated);
    fillNames(ds);
    TOxalFieldDataLink link;
    TFakeControl control(link);
    link.setDataSet(&ds);
    link.setFieldName(what == u"calculated" ? QStringLiteral("CALC")
                      : what == u"missing"  ? QStringLiteral("NOPE")
                                            : QStringLiteral("NAME"));
    if (what == u"link")
        link.setReadOnly(true);
    if (what == u"field")
        ds.fieldByName(QStringLiteral("NAME")).setReadOnly(true);
    if (what == u"dataset")
        ds.setReadOnly(true);
    QVERIFY(!link.canModify());
    QVERIFY(!link.Edit());
    QCOMPARE(ds.state(), TOxalDataSetState::Browse);
    QVERIFY(ds.edit() == (what != u"dataset"));
    QVERIFY(!link.editing()); // the dataset edits, the link does not
}

void TestFieldDataLink::editingFollowsTheDataSetState()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    QVERIFY(!link.editing());
    ds.edit();
    QVERIFY(link.editing());
    QCOMPARE(control.editingChanges, 1);
    ds.cancel();
    QVERIFY(!link.editing());
    ds.append();
    QVERIFY(link.editing());
    link.setReadOnly(true);
    QVERIFY(!link.editing());
    QCOMPARE(control.editingChanges, 4);
    ds.close();
    QVERIFY(!link.active());
    QVERIFY(!link.editing());
}

void TestFieldDataLink::resetShowsTheStoredValueAndDropsTheChange()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    control.type(QStringLiteral("Μαρία"));
    link.Reset();
    QCOMPARE(control.text, QStringLiteral("Άννα"));
    QVERIFY(!link.isModified());
    QVERIFY(ds.post());
    QCOMPARE(control.writes, 0);
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Άννα"));
}

void TestFieldDataLink::ownWriteDoesNotComeBack()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    control.type(QStringLiteral("Μαρία"));
    const int shownBefore = control.shown;
    QVERIFY(link.UpdateRecord());
    QCOMPARE(control.shown, shownBefore);
    ds.field(0)->setString(QStringLiteral("Ελένη")); // a write by code shows
    QCOMPARE(control.text, QStringLiteral("Ελένη"));
}

void TestFieldDataLink::newRowAndCancelShowTheField()
{
    TBoundNames b;
    auto &[ds, link, control] = b;
    QVERIFY(ds.append());
    QCOMPARE(control.text, QString());
    QVERIFY(link.editing());
    control.type(QStringLiteral("Ελένη"));
    ds.cancel();
    QCOMPARE(control.text, QStringLiteral("Άννα"));
    QVERIFY(!link.isModified());
    control.type(QStringLiteral("Ελένη"));
    const int shown = control.shown;
    QVERIFY(ds.post());
    QCOMPARE(control.shown, shown + 1); // the stored value, shown once more
    QCOMPARE(control.text, QStringLiteral("Ελένη"));
}

void TestFieldDataLink::changingTheDataSourceShowsTheNewRow()
{
    TOxalDataSet first;
    fillNames(first);
    TOxalDataSet second;
    fillNames(second);
    second.last();
    TOxalFieldDataLink link;
    TFakeControl control(link);
    link.setFieldName(QStringLiteral("NAME"));
    link.setDataSet(&first);
    QCOMPARE(control.text, QStringLiteral("Άννα"));
    link.setDataSet(&second);
    QCOMPARE(control.text, QStringLiteral("Νίκος"));
    first.edit();
    QVERIFY(!link.editing()); // the old source no longer reaches the link
}

void TestFieldDataLink::destroyedLinkIsNotAsked()
{
    TOxalDataSet ds;
    fillNames(ds);
    auto link = std::make_unique<TOxalFieldDataLink>();
    auto control = std::make_unique<TFakeControl>(*link);
    link->setDataSet(&ds);
    link->setFieldName(QStringLiteral("NAME"));
    control->type(QStringLiteral("Μαρία"));
    link.reset();
    QVERIFY(ds.post());
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Άννα"));
}

QTEST_MAIN(TestFieldDataLink)
#include "tst_FieldDataLink.moc"
