#include "ControlsTestSupport.h"
#include "Oxal_BitBtn.h"
#include "Oxal_DataSet.h"
#include "Oxal_DateTime.h"
#include "Oxal_DbDateEdit.h"
#include "Oxal_DtCalPop.h"
#include "Oxal_Field.h"
#include "Oxal_FrameworkTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Three holidays; the second has no date yet.
void fillHolidays(TOxalDataSet &ds)
{
    ds.addField(u"HOLIDAY"_s, TOxalFieldType::Date);
    ds.open();
    for (const QDate &date : {QDate(2024, 3, 25), QDate(), QDate(2024, 8, 15)}) {
        ds.append();
        if (date.isValid())
            ds.field(0)->setDate(date);
        ds.post();
    }
    ds.first();
}

struct TDateWindow
{
    TDateWindow() : edit(new TOxalDbDateEdit(&window)), other(new QLineEdit(&window))
    {
        fillHolidays(ds);
        ds.clearChangeLog();
        window.resize(300, 120);
        edit->setGeometry(10, 10, 140, 24);
        other->move(10, 60);
        edit->SetDataSource(&ds);
        edit->SetDataField(u"HOLIDAY"_s);
    }

    QDate stored() const { return ds.field(0)->asDate(); }

    TOxalDataSet ds;
    QWidget window;
    TOxalDbDateEdit *edit;
    QLineEdit *other;
};

} // namespace

class TestDbDateEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nullDateShowsEmptyAndLeavingWritesNothing();
    void emptiedDateClearsTheFieldOnLeaving();
    void typedDateIsPostedWithoutLeaving();
    void typedDateIsWrittenOnLeaving();
    void escapeShowsTheStoredDate();
    void invalidTextOnLeavingIsNotWritten();
    void failedConversionOnPostBringsTheLastDateBack();
    void readOnlyRefusesTypingClearAndDropDown();
    void movingShowsTheRowsDateAndWritesNothing();
};

void TestDbDateEdit::initTestCase()
{
    pinGreekLocale();
    Oxal_InitFrameworkTexts();
}

void TestDbDateEdit::nullDateShowsEmptyAndLeavingWritesNothing()
{
    TDateWindow w;
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
    QVERIFY(w.edit->isReadOnly()); // until the link edits
    w.ds.next();
    QCOMPARE(w.edit->text(), QString());
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    focusWidget(w.other);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    QVERIFY(w.ds.field(0)->isNull());
    QVERIFY(!w.ds.hasChanges());
}

void TestDbDateEdit::emptiedDateClearsTheFieldOnLeaving()
{
    TDateWindow w;
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit); // selects all
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QCOMPARE(w.edit->text(), QString());
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    focusWidget(w.other);
    QVERIFY(w.ds.field(0)->isNull());
    QVERIFY(w.ds.post());
    QVERIFY(w.ds.field(0)->isNull());
}

void TestDbDateEdit::typedDateIsPostedWithoutLeaving()
{
    TDateWindow w;
    w.ds.next();
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"1/5/2024"_s);
    QVERIFY(w.edit->hasFocus());
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(), QDate(2024, 5, 1));
    QCOMPARE(w.edit->text(), u"01/05/2024"_s);
}

void TestDbDateEdit::typedDateIsWrittenOnLeaving()
{
    TDateWindow w;
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"28/10/2024"_s);
    focusWidget(w.other);
    QVERIFY(w.edit->DateCorrect());
    QCOMPARE(w.stored(), QDate(2024, 10, 28));
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(), QDate(2024, 10, 28));
}

void TestDbDateEdit::escapeShowsTheStoredDate()
{
    TDateWindow w;
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"4"_s);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
    QVERIFY(w.edit->DateCorrect());
    focusWidget(w.other);
    QVERIFY(w.ds.post());
    QCOMPARE(w.stored(), QDate(2024, 3, 25));
}

void TestDbDateEdit::invalidTextOnLeavingIsNotWritten()
{
    TDateWindow w;
    w.edit->SetOptions(w.edit->Options() & ~doFocusOnError);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"45/45/2024"_s);
    focusWidget(w.other);
    QVERIFY(!w.edit->DateCorrect());
    QCOMPARE(w.stored(), QDate(2024, 3, 25));
    // Escape brings the stored date back, correct again.
    focusWidget(w.edit);
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QVERIFY(w.edit->DateCorrect());
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
}

void TestDbDateEdit::failedConversionOnPostBringsTheLastDateBack()
{
    TDateWindow w;
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"45/45/2024"_s);
    QVERIFY(!w.ds.post());
    QVERIFY(w.ds.lastError().contains(u"not a valid date"_s));
    QCOMPARE(w.ds.state(), TOxalDataSetState::Edit);
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
    QVERIFY(!w.edit->DateCorrect()); // in the error colour
    QCOMPARE(w.stored(), QDate(2024, 3, 25));
    QVERIFY(w.edit->hasFocus());
}

void TestDbDateEdit::readOnlyRefusesTypingClearAndDropDown()
{
    TDateWindow w;
    w.edit->SetReadOnly(true);
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QTest::keyClicks(w.edit, u"1/5"_s);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
    QTest::mouseClick(w.edit->ClearButton(), Qt::LeftButton);
    QCOMPARE(w.edit->text(), u"25/03/2024"_s);
    QTest::mouseClick(w.edit->PopupButton(), Qt::LeftButton);
    QVERIFY(!w.edit->PopupForm()->isVisible());
    focusWidget(w.other);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    QCOMPARE(w.stored(), QDate(2024, 3, 25));
}

void TestDbDateEdit::movingShowsTheRowsDateAndWritesNothing()
{
    TDateWindow w;
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    w.ds.last();
    QCOMPARE(w.edit->text(), u"15/08/2024"_s);
    QCOMPARE(Oxal_ToQDate(w.edit->Date()), QDate(2024, 8, 15));
    w.ds.prior();
    QCOMPARE(w.edit->text(), QString());
    focusWidget(w.other);
    QCOMPARE(w.ds.state(), TOxalDataSetState::Browse);
    QVERIFY(!w.ds.hasChanges());
}

QTEST_MAIN(TestDbDateEdit)
#include "tst_DbDateEdit.moc"
