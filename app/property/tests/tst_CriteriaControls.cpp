// The criteria controls kept in a string holder: each kind of control
// stored, cleared and restored, through nested containers, and the controls
// the walk leaves alone.

#include <OxalStrHlder.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Edit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_NumEdit.h>
#include <Vell_CriteriaControls.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestCriteriaControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void storingReplacesTheHolder();
};

void TestCriteriaControls::roundTrip()
{
    QWidget root;
    auto *inner = new QWidget(&root); // a container without a name is walked too
    auto *text = new TOxalEdit(inner);
    text->setObjectName(u"TextE"_s);
    auto *whole = new TOxalNumEdit(inner);
    whole->setObjectName(u"WholeE"_s);
    auto *area = new TOxalNumEdit(&root);
    area->setObjectName(u"AreaE"_s);
    area->SetDecimals(2);
    auto *combo = new QComboBox(&root);
    combo->setObjectName(u"KindCB"_s);
    combo->addItems({u"α"_s, u"β"_s, u"γ"_s});
    auto *check = new TOxalHTMLCheckBox(inner);
    check->setObjectName(u"TextCh"_s);
    auto *radio = new QRadioButton(&root);
    radio->setObjectName(u"OnlyRB"_s);
    auto *date = new TOxalDateEdit(&root);
    date->setObjectName(u"DayE"_s);
    auto *range = new TOxalDateFromTo(&root);
    range->setObjectName(u"WhenDFT"_s);
    auto *plain = new QLineEdit(&root); // not one of the kept kinds
    plain->setObjectName(u"PlainE"_s);

    text->setText(u"Ο'Νιλ"_s);
    whole->SetValue(1200);
    area->SetValue(96.5);
    combo->setCurrentIndex(2);
    check->SetChecked(true);
    radio->setChecked(true);
    date->SetDate(46000);
    range->SetDateFrom(45000);
    range->SetDateTo(45100);
    range->SetHowUseRange(oxalptNotBetween);
    plain->setText(u"μένει"_s);

    TOxalStrHolder holder;
    Vell_ProcessControls(&root, holder, u"SEL"_s, TVell_CriteriaMode::Store);
    QVERIFY(holder.Strings().contains(u"SEL$$$TextE=Ο<\">Νιλ"_s));
    QVERIFY(!holder.Strings().join(u'\n').contains(u"PlainE"_s));
    Vell_ProcessControls(&root, holder, u"SEL"_s, TVell_CriteriaMode::Clear);
    QCOMPARE(text->text(), QString());
    QCOMPARE(whole->Value(), 0.0);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!check->Checked());
    QCOMPARE(range->DateFrom(), 0.0);
    QCOMPARE(plain->text(), u"μένει"_s);
    Vell_ProcessControls(&root, holder, u"SEL"_s, TVell_CriteriaMode::Restore);
    QCOMPARE(text->text(), u"Ο'Νιλ"_s);
    QCOMPARE(whole->Value(), 1200.0);
    QCOMPARE(area->Value(), 96.5);
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(check->Checked());
    QVERIFY(radio->isChecked());
    QCOMPARE(date->Date(), 46000.0);
    QCOMPARE(range->DateFrom(), 45000.0);
    QCOMPARE(range->DateTo(), 45100.0);
    QCOMPARE(range->HowUseRange(), oxalptNotBetween);
}

void TestCriteriaControls::storingReplacesTheHolder()
{
    QWidget root;
    auto *text = new TOxalEdit(&root);
    text->setObjectName(u"TextE"_s);
    TOxalStrHolder holder;
    holder.SetStrings({u"OLD$$$Gone=1"_s});
    text->setText(u"νέο"_s);
    Vell_ProcessControls(&root, holder, u"SEL"_s, TVell_CriteriaMode::Store);
    QCOMPARE(holder.Strings(), QStringList{u"SEL$$$TextE=νέο"_s});
}

QTEST_MAIN(TestCriteriaControls)
#include "tst_CriteriaControls.moc"
