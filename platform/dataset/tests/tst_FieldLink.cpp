#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_FieldLink.h"

#include <QSignalSpy>
#include <QTest>

// A control as the link sees one: properties with notify signals. The link
// knows controls only through their properties, and the platform's tests run
// without Qt Widgets.
class TTestControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY toggled)

public:
    QString text() const { return m_text; }
    int value() const { return m_value; }
    bool isChecked() const { return m_checked; }

    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(text);
    }
    void setValue(int value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged(value);
    }
    void setChecked(bool checked)
    {
        if (checked == m_checked)
            return;
        m_checked = checked;
        emit toggled(checked);
    }

signals:
    void textChanged(const QString &text);
    void valueChanged(int value);
    void toggled(bool checked);

private:
    QString m_text;
    int m_value = 0;
    bool m_checked = false;
};

namespace {

void fillLinkRows(TOxalDataSet &ds)
{
    ds.addField(QStringLiteral("NAME"), TOxalFieldType::WideString, 20);
    ds.addField(QStringLiteral("AGE"), TOxalFieldType::Integer);
    ds.addField(QStringLiteral("ACTIVE"), TOxalFieldType::Boolean);
    ds.open();
    const QList<std::tuple<QString, int, bool>> rows = {{QStringLiteral("Άννα"), 30, true},
                                                        {QString(), 40, false}};
    for (const auto &[name, age, active] : rows) {
        ds.append();
        if (!name.isEmpty())
            ds.field(0)->setString(name);
        ds.field(1)->setInteger(age);
        ds.field(2)->setBoolean(active);
        ds.post();
    }
    ds.first();
}

} // namespace

class TestFieldLink : public QObject
{
    Q_OBJECT

private slots:
    void controlFollowsTheCurrentRow();
    void fieldFollowsTheControl();
    void refusedValueIsReported();
    void cancelRestoresTheControl();
    void badPropertyOrFieldMakesAnInvalidLink();
    void linkOutlivingItsDataSetDoesNothing();
};

void TestFieldLink::controlFollowsTheCurrentRow()
{
    TOxalDataSet ds;
    fillLinkRows(ds);
    TTestControl name;
    TTestControl age;
    TTestControl active;
    TOxalFieldLink nameLink(ds, QStringLiteral("name"), &name, "text");
    TOxalFieldLink ageLink(ds, QStringLiteral("AGE"), &age, "value");
    TOxalFieldLink activeLink(ds, QStringLiteral("ACTIVE"), &active, "checked");
    QVERIFY(nameLink.isValid());
    QCOMPARE(name.text(), QStringLiteral("Άννα"));
    QCOMPARE(age.value(), 30);
    QVERIFY(active.isChecked());
    ds.next();
    QCOMPARE(name.text(), QString()); // NULL shows as empty
    QCOMPARE(age.value(), 40);
    QVERIFY(!active.isChecked());
    QCOMPARE(ds.state(), TOxalDataSetState::Browse); // showing is not editing
    ds.edit();
    ds.field(1)->setInteger(41); // a change made in code shows too
    QCOMPARE(age.value(), 41);
}

void TestFieldLink::fieldFollowsTheControl()
{
    TOxalDataSet ds;
    fillLinkRows(ds);
    TTestControl name;
    TTestControl age;
    TOxalFieldLink nameLink(ds, QStringLiteral("NAME"), &name, "text");
    TOxalFieldLink ageLink(ds, QStringLiteral("AGE"), &age, "value");
    name.setText(QStringLiteral("Μαρία"));
    QCOMPARE(ds.state(), TOxalDataSetState::Edit);
    QCOMPARE(ds.field(0)->asString(), QStringLiteral("Μαρία"));
    age.setValue(31);
    QVERIFY(ds.post());
    QCOMPARE(ds.field(1)->asInteger(), 31);
    name.setText(QString()); // emptied: no value
    ds.post();
    QVERIFY(ds.field(0)->isNull());
}

void TestFieldLink::refusedValueIsReported()
{
    TOxalDataSet ds;
    fillLinkRows(ds);
    TTestControl age;
    TOxalFieldLink link(ds, QStringLiteral("AGE"), &age, "text");
    QCOMPARE(age.text(), QStringLiteral("30"));
    QSignalSpy failed(&link, &TOxalFieldLink::writeFailed);
    age.setText(QStringLiteral("τριάντα"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(age.text(), QStringLiteral("τριάντα")); // what was typed stays
    QCOMPARE(ds.field(1)->asInteger(), 30);
}

void TestFieldLink::cancelRestoresTheControl()
{
    TOxalDataSet ds;
    fillLinkRows(ds);
    TTestControl name;
    TOxalFieldLink link(ds, QStringLiteral("NAME"), &name, "text");
    name.setText(QStringLiteral("λάθος"));
    ds.cancel();
    QCOMPARE(name.text(), QStringLiteral("Άννα"));
    ds.append();
    QCOMPARE(name.text(), QString());
}

void TestFieldLink::badPropertyOrFieldMakesAnInvalidLink()
{
    TOxalDataSet ds;
    fillLinkRows(ds);
    TTestControl edit;
    TOxalFieldLink noProperty(ds, QStringLiteral("NAME"), &edit, "noSuchProperty");
    TOxalFieldLink noField(ds, QStringLiteral("NOPE"), &edit, "text");
    QVERIFY(!noProperty.isValid());
    QVERIFY(!noField.isValid());
    QVERIFY(!noField.updateRecord());
}

void TestFieldLink::linkOutlivingItsDataSetDoesNothing()
{
    auto ds = std::make_unique<TOxalDataSet>();
    fillLinkRows(*ds);
    TTestControl name;
    TOxalFieldLink link(*ds, QStringLiteral("NAME"), &name, "text");
    ds.reset();
    name.setText(QStringLiteral("μετά"));
    QVERIFY(!link.isValid());
    QVERIFY(!link.updateRecord());
}

QTEST_MAIN(TestFieldLink)
#include "tst_FieldLink.moc"
