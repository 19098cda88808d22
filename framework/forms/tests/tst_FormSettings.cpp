/*
 * Exercises how a form stores its window geometry, control values, id lists and typed values, and
 * how it gets them back. The values go to an ini file, to a string holder or to a list kept in
 * memory, and the calls for the three run largely in parallel. A test sets up its own environment
 * first and then a form, mostly through openForm; the settings file must be open and IniSection
 * set before anything is read or written under that section. The usual path is to write, change
 * the controls or take a fresh form, read, and compare. The data tables hold the boundary cases
 * for stored positions and id lists.
 */
#include "FormsTestEnv.h"

#include "Oxal_BitBtn.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DateTime.h"
#include "Oxal_StdCtrls.h"
#include "Oxal_Edit.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_HTMLRadioButton.h"
#include "Oxal_NumEdit.h"
#include "Oxal_Screens.h"
#include "OxalStrHlder.h"
#include "Oxal_DateTime.h"
#include "Oxal_IniFiles.h"
#include "Oxal_Strings.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Opens a form on the given section with a settings file freshly opened without flags, so the
// opening is not asked to store or load anything. The caller owns the form and must destroy it
// before the test environment, which is why the tests declare the environment first.
TTestForm *openForm(const QString &section)
{
    auto *form = TOxalFormF::CreateSDI<TTestForm>(500, 0, false);
    form->MakeSureRightIniIsClosed();
    form->MakeSureRightIniIsOpened(0);
    form->IniSection = section;
    return form;
}

// A subclass is not what the settings know: it is skipped.
class TMyEdit : public TOxalEdit
{
    Q_OBJECT
public:
    using TOxalEdit::TOxalEdit;
};

} // namespace

class tst_FormSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsFileByLocality()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        // A new form starts with the local settings file.
        QVERIFY(form->bool_LocalIni);
        QCOMPARE(form->SettingsFileName(), env.settingsFile());
        form->IniWriteInteger(u"Count"_s, 3);
        // The value has to be on disk right after the write, while the file is still open in the
        // form.
        QVERIFY(QFile::exists(env.settingsFile()));
        // The name is worked out from the flag at each call, so switching the flag is enough to
        // get the other file's name.
        form->bool_LocalIni = false;
        QCOMPARE(form->SettingsFileName(), Appl_Info->FilesInfo->IniFName);
    }

    // A window with no stored position opens centred on the main window
    // (on the screen while none is shown), not at the default corner.
    void neverStoredOpensCentred_data()
    {
        QTest::addColumn<bool>("mainShown");
        QTest::newRow("on the screen") << false;
        QTest::newRow("on the main window") << true;
    }

    void neverStoredOpensCentred()
    {
        QFETCH(bool, mainShown);
        TFormsTestEnv env;
        QWidget *main = env.main.get();
        main->setGeometry(10, 20, 600, 400);
        main->setVisible(mainShown);
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->ReadPosSize_FromIni();
        const QRect area = mainShown ? main->frameGeometry() : main->screen()->availableGeometry();
        // The distance adds the horizontal and the vertical difference, so one pixel of rounding
        // in each direction is still accepted.
        QVERIFY((form->frameGeometry().center() - area.center()).manhattanLength() <= 2);
        QCOMPARE(form->size(), QSize(300, 200));
        // Centring is a fallback for reading; it must not be saved as if the user had chosen the
        // place.
        QVERIFY(form->IniReadString(u"WRECT"_s, QString()).isEmpty());
    }

    void positionRoundTrip()
    {
        TFormsTestEnv env;
        {
            std::unique_ptr<TTestForm> form(openForm(u"W"_s));
            form->setGeometry(120, 80, 410, 260);
            form->WritePosSize_ToIni();
            // The stored order is left, top, width, height. The key is asked for in lower case
            // here and in capitals elsewhere, so its case must not matter.
            QCOMPARE(form->IniReadString(u"wrect"_s, QString()), u"120,80,410,260"_s);
        }
        // The first form is gone by now, so the geometry can only come from the settings file.
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->ReadPosSize_FromIni();
        QCOMPARE(form->geometry(), QRect(120, 80, 410, 260));
    }

    // A stored text gives left, top, width and height. Each coordinate is judged by itself:
    // "10,5000,0,0" has its top limited and keeps its left at 10. Small negative values are left
    // as they are.
    void offScreenComesBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("topLimited");
        QTest::addColumn<bool>("leftLimited");
        QTest::newRow("below the screen") << u"10,5000,0,0"_s << true << false;
        QTest::newRow("right of the screens") << u"90000,10,0,0"_s << false << true;
        QTest::newRow("negative stays") << u"-20,-10,0,0"_s << false << false;
    }

    void offScreenComesBack()
    {
        QFETCH(QString, stored);
        QFETCH(bool, topLimited);
        QFETCH(bool, leftLimited);
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->IniWriteString(u"WRECT"_s, stored);
        form->ReadPosSize_FromIni();
        const TOxalScreensSize &screens = Oxal_ScreensSize();
        const QStringList parts = stored.split(u',');
        // A window past the edge is pulled back until 30 pixels remain between its corner and the
        // edge of the screens.
        QCOMPARE(form->y(), topLimited ? screens.Height - 30 : parts[1].toInt());
        QCOMPARE(form->x(), leftLimited ? screens.Width - 30 : parts[0].toInt());
        // The stored width and height are zero, which must not shrink the form: it keeps its own
        // size.
        QCOMPARE(form->size(), QSize(300, 200));
    }

    void sizeOnlyAndPositionOnly()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->IniWriteString(u"WRECT"_s, u"70,60,500,350"_s);
        form->move(10, 20);
        // Takes just the size from the stored text; the place set by the move above stays.
        form->ReadSize_FromIni();
        QCOMPARE(form->geometry(), QRect(10, 20, 500, 350));
        form->resize(300, 200);
        // The reverse case: the form moves to 70,60 but keeps the 300 by 200 it was just given.
        form->ReadPos_FromIni();
        QCOMPARE(form->geometry(), QRect(70, 60, 300, 200));
        int t = 0, l = 0, cw = 0, ch = 0;
        // The variables are filled as top, left, width, height, whereas the stored text begins
        // with the left. That is why "70,60,500,350" arrives as 60, 70, 500, 350.
        form->ReadPosSizeVars_FromIni(t, l, cw, ch);
        QCOMPARE((QList<int>{t, l, cw, ch}), (QList<int>{60, 70, 500, 350}));
    }

    void mdiChildPositionIsItsFrames()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        form->show();
        form->MakeSureRightIniIsOpened(0);
        form->IniSection = u"Card"_s;
        form->MdiFrame()->move(33, 44);
        form->WritePosSize_ToIni();
        // The place is that of the frame inside the area, but the size is the form's own, without
        // the frame's borders and caption.
        QCOMPARE(form->IniReadString(u"WRECT"_s, QString()), u"33,44,300,200"_s);
    }

    // A window restores its place before it is first shown, while its frame
    // has not laid it out yet; it opens at the stored size all the same.
    void mdiChildSizeComesBackBeforeItShows_data()
    {
        QTest::addColumn<bool>("laidOut");
        QTest::newRow("a plain window") << false;
        QTest::newRow("a window with a layout") << true;
    }

    // Reads the settings before the first show and checks after it, because showing the window
    // runs its layout, which could replace the restored size.
    void mdiChildSizeComesBackBeforeItShows()
    {
        QFETCH(bool, laidOut);
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        if (laidOut)
            (new QVBoxLayout(form))->addWidget(form->Edit);
        form->MakeSureRightIniIsOpened(0);
        form->IniSection = u"Card"_s;
        form->IniWriteString(u"WRECT"_s, u"33,44,410,260"_s);
        form->ReadPosSize_FromIni();
        form->show();
        // Waits until the window is really on screen, so that the sizes compared are the final
        // ones.
        QVERIFY(QTest::qWaitForWindowExposed(form, 60000));
        QCOMPARE(form->size(), QSize(410, 260));
        QCOMPARE(form->MdiFrame()->pos(), QPoint(33, 44));
    }

    // The area opens a window maximised while its active one is: the stored
    // place is where the window goes back to, not a place for the maximised
    // frame, which showed without its caption at the stored size.
    void mdiChildOpenedMaximisedRestoresToItsStoredPlace()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        // With the first window maximised, the area opens the next one maximised too; the check on
        // the second frame confirms this starting point before anything is restored.
        first->MdiFrame()->showMaximized();
        auto *form = TOxalFormF::CreateMDI<TTestForm>(301, 1, true, false);
        QMdiSubWindow *frame = form->MdiFrame();
        QVERIFY(frame->isMaximized());
        form->MakeSureRightIniIsOpened(0);
        form->IniSection = u"Card"_s;
        form->IniWriteString(u"WRECT"_s, u"33,44,410,260"_s);
        form->ReadPosSize_FromIni();
        QVERIFY(frame->isMaximized());
        // Reading the place must leave the maximised frame filling the whole visible area.
        QCOMPARE(frame->geometry(), frame->mdiArea()->viewport()->rect());
        // Leaving the maximised state is what brings out the stored place and size.
        frame->showNormal();
        QCOMPARE(frame->pos(), QPoint(33, 44));
        QCOMPARE(form->size(), QSize(410, 260));
    }

    // A place stored in a larger main window (or on a larger screen) would
    // leave the child partly outside the area it lives in.
    void mdiChildStoredPastTheAreaOpensInsideIt()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QMdiSubWindow *frame = form->MdiFrame();
        const QSize room = frame->mdiArea()->viewport()->size();
        form->MakeSureRightIniIsOpened(0);
        form->IniSection = u"Card"_s;
        // Puts the corner 50 pixels from the right edge and 40 from the bottom. A form of 200 by
        // 150 would then stick out by at least 150 and 110 pixels.
        form->IniWriteString(u"WRECT"_s, u"%1,%2,200,150"_s.arg(room.width() - 50).arg(room.height() - 40));
        form->ReadPosSize_FromIni();
        // QRect's right() and bottom() name the last pixel inside the rectangle, so "less than the
        // room" means that the frame fits completely.
        QVERIFY(frame->x() >= 0 && frame->geometry().right() < room.width());
        QVERIFY(frame->y() >= 0 && frame->geometry().bottom() < room.height());
        // The window is moved inside the area, not made smaller.
        QCOMPARE(form->size(), QSize(200, 150));
    }

    void openingFlags()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->setGeometry(15, 25, 320, 210);
        form->IniSection = u"W"_s;
        form->NeededViewColsRevision = 4;
        // Opening the file with these two flags together stores the current geometry and the
        // needed columns revision, although the file was already open.
        form->MakeSureRightIniIsOpened(0x02 | 0x20);
        QCOMPARE(form->IniReadString(u"WRECT"_s, QString()), u"15,25,320,210"_s);
        QCOMPARE(form->IniReadInteger(u"ViewColsRev"_s, 0), 4);
        // This flag works the other way: it loads the stored revision into the form.
        form->MakeSureRightIniIsOpened(0x10);
        QCOMPARE(form->LoadedViewColsRevision, 4);
    }

    void missingFolderIsCreated()
    {
        TFormsTestEnv env;
        // None of the three nested folders exists yet. The name is changed before the form is
        // opened, since opening is when the form picks its settings file.
        Appl_Info->FilesInfo->Local_IniFName = env.dir.filePath(u"a/b/c/User.ini"_s);
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        form->IniWriteString(u"K"_s, u"v"_s);
        QVERIFY(QFile::exists(Appl_Info->FilesInfo->Local_IniFName));
    }

    // Long lists are split over numbered keys. The first key takes eleven ids and the following
    // ones ten each, so 21 ids fill two keys exactly and the 22nd starts a third. The rows sit on
    // both sides of these limits.
    void idLists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("empty") << 0 << QStringList{};
        QTest::newRow("11") << 11 << QStringList{u"1,2,3,4,5,6,7,8,9,10,11"_s};
        QTest::newRow("12") << 12 << QStringList{u"1,2,3,4,5,6,7,8,9,10,11"_s, u"12"_s};
        QTest::newRow("21") << 21 << QStringList{u"1,2,3,4,5,6,7,8,9,10,11"_s, u"12,13,14,15,16,17,18,19,20,21"_s};
        QTest::newRow("22") << 22
                            << QStringList{u"1,2,3,4,5,6,7,8,9,10,11"_s, u"12,13,14,15,16,17,18,19,20,21"_s, u"22"_s};
    }

    void idLists()
    {
        QFETCH(int, count);
        QFETCH(QStringList, keys);
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        TOxalStrings items;
        for (int i = 1; i <= count; ++i)
            items.AddObject(u"item"_s, i);
        form->Save_ItemObjIds(items, u"Sel"_s);
        // The total is stored under its own key, also for an empty list, where it is 0 and no
        // numbered key follows.
        QCOMPARE(form->IniReadInteger(u"Sel_ITEMSNUM"_s, -1), count);
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(form->IniReadString(u"Sel_%1"_s.arg(k + 1), QString()), keys[k]);
        // The key after the last expected one must be absent, which shows that no id spilled over.
        QVERIFY(!form->IniFile()->ValueExists(u"W"_s, u"Sel_%1"_s.arg(keys.size() + 1)));

        TOxalStrings loaded;
        // An entry already in the list must be gone after loading, even when the stored list is
        // empty.
        loaded.AddObject(u"old"_s, 99);
        form->Load_ItemObjIds(loaded, u"Sel"_s);
        QCOMPARE(loaded.Count(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(loaded.Objects(i), qint64(i + 1));
            // Only the ids are stored, not the texts. After loading, the text of an entry is its
            // id written as digits, so "item" does not come back.
            QCOMPARE(loaded.Strings(i), QString::number(i + 1));
        }
    }

    void multipleControls()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        auto *check = new TOxalHTMLCheckBox(form.get());
        auto *radio = new TOxalHTMLRadioButton(form.get());
        auto *edit = new TOxalEdit(form.get());
        edit->setObjectName(u"NameEd"_s);
        auto *date = new TOxalDateEdit(form.get());
        auto *number = new TOxalNumEdit(form.get());
        auto *button = new TOxalBitBtn(form.get());
        auto *combo = new TOxalComboBox(form.get());
        combo->AddItem(u"α"_s, 10);
        combo->AddItem(u"β"_s, 20);
        combo->AddItem(u"γ"_s, 30);
        // There are seven controls but six names. The edit comes last and has no name in the list,
        // so it is stored under its object name, NameEd.
        const QList<QWidget *> controls{check, radio, date, number, combo, button, edit};
        const QStringList names{u"Chk"_s, u"Rad"_s, u"Dt"_s, u"Num"_s, u"Cmb"_s, u"Btn"_s};

        check->SetChecked(true);
        radio->SetChecked(true);
        edit->setText(u"Παπαδόπουλος"_s);
        date->SetDate(Oxal_EncodeDate(2017, 10, 18));
        number->SetValue(12.5);
        combo->setCurrentIndex(2);
        button->IntValue = 42;
        // The last argument makes a combo box store the number attached to its chosen item: the
        // item at index 2 is saved as 30.
        form->IniWriteMultiVal(controls, names, true);
        QCOMPARE(form->IniReadString(u"NameEd"_s, QString()), u"Παπαδόπουλος"_s);
        QCOMPARE(form->IniReadInteger(u"Cmb"_s, 0), 30);
        // Dates are written as year.month.day text.
        QCOMPARE(form->IniReadString(u"Dt"_s, QString()), u"2017.10.18"_s);

        // Every control is moved away from its saved value, so that the checks after reading
        // cannot pass on leftovers.
        check->SetChecked(false);
        radio->SetChecked(false);
        edit->clear();
        date->SetDate(Oxal_EncodeDate(2000, 1, 1));
        number->SetValue(0);
        combo->setCurrentIndex(0);
        button->IntValue = 0;
        form->IniReadMultiVal(controls, names, {}, true);
        QVERIFY(check->Checked());
        QVERIFY(radio->Checked());
        QCOMPARE(edit->text(), u"Παπαδόπουλος"_s);
        QCOMPARE(date->Date(), Oxal_EncodeDate(2017, 10, 18));
        QCOMPARE(number->Value(), 12.5);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(button->IntValue, 42);
    }

    void multipleControlsDefaults()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        auto *number = new TOxalNumEdit(form.get());
        number->SetValue(5);
        auto *combo = new TOxalComboBox(form.get());
        combo->AddItem(u"α"_s, 10);
        combo->AddItem(u"β"_s, 20);
        auto *indexCombo = new TOxalComboBox(form.get());
        indexCombo->AddItem(u"α"_s, 1);
        auto *edit = new TOxalEdit(form.get());
        // Nothing is stored yet, so the defaults apply. An invalid QVariant clears the number from
        // 5 to 0, and the combo's default 20 is again the attached number of an item, which leads
        // to index 1.
        form->IniReadMultiVal({number, combo, edit}, {u"N"_s, u"C"_s, u"E"_s}, {QVariant(), 20, u"x"_s}, true);
        QCOMPARE(number->Value(), 0.0);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(edit->text(), u"x"_s);

        // No item carries 77, and in this mode the combo falls back to its first item.
        form->IniWriteInteger(u"C"_s, 77);
        form->IniReadMultiVal({combo}, {u"C"_s}, {}, true);
        QCOMPARE(combo->currentIndex(), 0);
        // With the last argument false the stored value is an index. Index 5 does not exist in a
        // combo of one item, so nothing is selected.
        form->IniWriteInteger(u"I"_s, 5);
        form->IniReadMultiVal({indexCombo}, {u"I"_s}, {}, false);
        QCOMPARE(indexCombo->currentIndex(), -1);
    }

    void subclassesAreSkipped()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        auto *edit = new TMyEdit(form.get());
        edit->setText(u"κείμενο"_s);
        auto *plain = new QLineEdit(form.get());
        plain->setText(u"απλό"_s);
        // The class has to match exactly: the subclass of a known edit is passed over, and so is
        // the plain QLineEdit.
        form->IniWriteMultiVal({edit, plain}, {u"E"_s, u"P"_s}, false);
        QVERIFY(!form->IniFile()->ValueExists(u"Search"_s, u"E"_s));
        QVERIFY(!form->IniFile()->ValueExists(u"Search"_s, u"P"_s));
    }

    void comboObjectsOnly()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        auto *combo = new TOxalComboBox(form.get());
        combo->AddItem(u"α"_s, 10);
        combo->AddItem(u"β"_s, 20);
        combo->setCurrentIndex(1);
        auto *edit = new QLineEdit(form.get());
        edit->setText(u"x"_s);
        // This variant handles combo boxes by their attached number. The edit still takes up its
        // place in both lists, so the names stay paired, but nothing is written for it.
        form->IniWriteMultiValIntObj({edit, combo}, {u"E"_s, u"C"_s});
        QVERIFY(!form->IniFile()->ValueExists(u"Search"_s, u"E"_s));
        QCOMPARE(form->IniReadInteger(u"C"_s, 0), 20);
        combo->setCurrentIndex(0);
        form->IniReadMultiValIntObj({edit, combo}, {u"E"_s, u"C"_s}, {});
        QCOMPARE(combo->currentIndex(), 1);
    }

    void anotherSettingsFile()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        // The file is passed in by the caller, while the section name still comes from the form's
        // IniSection.
        TOxalIniFile other(env.dir.filePath(u"other.ini"_s));
        auto *edit = new TOxalEdit(form.get());
        edit->setText(u"ένα"_s);
        form->OIniWriteMultiVal(other, {edit}, {u"E"_s}, false);
        QCOMPARE(other.ReadString(u"Search"_s, u"E"_s, QString()), u"ένα"_s);
        edit->clear();
        form->OIniReadMultiVal(other, {edit}, {u"E"_s}, {}, false);
        QCOMPARE(edit->text(), u"ένα"_s);
    }

    void dateRanges()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        auto *range = new TOxalDateFromTo(form.get());
        // With nothing stored and no default given, a date range starts as today to today in the
        // "between" mode.
        form->IniReadMultiVal({range}, {u"R"_s}, {}, false);
        QCOMPARE(range->DateFrom(), Oxal_Today());
        QCOMPARE(range->DateTo(), Oxal_Today());
        QCOMPARE(range->HowUseRange(), oxalptBetween);

        range->SetDateFrom(Oxal_EncodeDate(2017, 1, 1));
        range->SetDateTo(Oxal_EncodeDate(2017, 12, 31));
        range->SetHowUseRange(oxalptNotBetween);
        form->IniWriteMultiVal({range}, {u"R"_s}, false);
        form->IniWriteDateFromTo(u"R2"_s, *range);
        // A fresh control, whose dates and mode can only come from what was read.
        auto *back = new TOxalDateFromTo(form.get());
        form->IniReadMultiVal({back}, {u"R"_s}, {}, false);
        QCOMPARE(back->DateFrom(), Oxal_EncodeDate(2017, 1, 1));
        QCOMPARE(back->DateTo(), Oxal_EncodeDate(2017, 12, 31));
        QCOMPARE(back->HowUseRange(), oxalptNotBetween);
        auto *other = new TOxalDateFromTo(form.get());
        // The zero dates and the "between" mode are defaults for a missing entry; the stored range
        // must win over them.
        form->IniReadDateFromTo(u"R2"_s, *other, 0, 0, oxalptBetween);
        QCOMPARE(other->HowUseRange(), oxalptNotBetween);
        QCOMPARE(other->DateTo(), Oxal_EncodeDate(2017, 12, 31));
    }

    void stringHolderTwin()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"Search"_s));
        TOxalStrHolder holder;
        auto *edit = new TOxalEdit(form.get());
        auto *plain = new TOxalEditWBtn(form.get());
        auto *combo = new TOxalComboBox(form.get());
        combo->AddItem(u"α"_s, 10);
        combo->AddItem(u"β"_s, 20);
        edit->setText(u"τιμή"_s);
        plain->setText(u"όχι"_s);
        combo->setCurrentIndex(1);
        form->SHWriteMultiVal(holder, {edit, plain, combo}, {u"E"_s, u"P"_s, u"C"_s}, true);
        // The holder keeps the combo's index, 1, and not the attached number 20, although the last
        // argument is true as in the settings file case that saves the number.
        QCOMPARE(holder.SHReadInteger(u"C"_s, -1), 1);
        // An edit with a button is not stored by this variant, so the caller's default comes back.
        QCOMPARE(holder.SHReadString(u"P"_s, u"none"_s), u"none"_s);
        edit->clear();
        combo->setCurrentIndex(0);
        form->SHReadMultiVal(holder, {edit, combo}, {u"E"_s, u"C"_s}, {}, true);
        QCOMPARE(edit->text(), u"τιμή"_s);
        QCOMPARE(combo->currentIndex(), 1);
    }

    void inMemoryTwin()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"W"_s));
        // The list in memory does not exist until the SL_ routines need it.
        QVERIFY(!form->IniOxalStrings);
        form->setGeometry(60, 70, 330, 220);
        form->SL_WritePosSize();
        form->setGeometry(0, 0, 100, 100);
        form->SL_ReadPosSize();
        QCOMPARE(form->geometry(), QRect(60, 70, 330, 220));

        TOxalStrings items;
        // Gives the ids 101 to 112. Twelve of them are one more than the settings file puts under
        // its first key, so the last one, 112 at index 11, must not get lost.
        for (int i = 1; i <= 12; ++i)
            items.AddObject(u"x"_s, 100 + i);
        form->SL_Save_ItemObjIds(items, u"Sel"_s);
        TOxalStrings loaded;
        form->SL_Load_ItemObjIds(loaded, u"Sel"_s);
        QCOMPARE(loaded.Count(), 12);
        QCOMPARE(loaded.Objects(11), qint64(112));

        auto *range = new TOxalDateFromTo(form.get());
        range->SetDateFrom(Oxal_EncodeDate(2020, 3, 1));
        range->SetDateTo(Oxal_EncodeDate(2020, 3, 31));
        auto *combo = new TOxalComboBox(form.get());
        combo->AddItem(u"α"_s, 5);
        combo->AddItem(u"β"_s, 6);
        combo->setCurrentIndex(1);
        form->SL_WriteMultiVal({range, combo}, {u"R"_s, u"C"_s}, true);
        // Here the flag does store the attached number, 6, as the settings file does and unlike
        // the string holder.
        QCOMPARE(form->SL_ReadInteger(u"C"_s, 0), 6);
        auto *backRange = new TOxalDateFromTo(form.get());
        combo->setCurrentIndex(0);
        form->SL_ReadMultiVal({backRange, combo}, {u"R"_s, u"C"_s}, {}, true);
        QCOMPARE(backRange->DateTo(), Oxal_EncodeDate(2020, 3, 31));
        QCOMPARE(combo->currentIndex(), 1);

        QCOMPARE(form->SL_ReadDefString(u"S"_s, u"δ"_s), u"δ"_s);
        // The call above returned its default and also kept it, so reading again with an empty
        // default still finds the text.
        QCOMPARE(form->SL_ReadString(u"S"_s, QString()), u"δ"_s);
        QVERIFY(form->IniOxalStrings);
        TOxalCloseAction action = caHide;
        // Closing the form must release both stores: the list in memory and the settings file.
        form->FormClose(action);
        QVERIFY(!form->IniOxalStrings);
        QVERIFY(!form->IniFile());
    }

    void typedValues()
    {
        TFormsTestEnv env;
        std::unique_ptr<TTestForm> form(openForm(u"T"_s));
        QCOMPARE(form->IniReadDefInteger(u"I"_s, 7), 7);
        // A "ReadDef" call writes its default when the key is missing, so the 7 is found although
        // 0 is offered now. The ordinary read below returns its default but leaves the file
        // without the key.
        QCOMPARE(form->IniReadInteger(u"I"_s, 0), 7);
        QCOMPARE(form->IniReadString(u"S"_s, u"d"_s), u"d"_s);
        QVERIFY(!form->IniFile()->ValueExists(u"T"_s, u"S"_s));
        form->iniWriteFloat(u"F"_s, 2.25);
        QCOMPARE(form->IniReadFloat(u"F"_s, 0), 2.25);
        form->iniWriteBool(u"B"_s, true);
        QVERIFY(form->IniReadBool(u"B"_s, false));
        // A leap day. Dates count in days, so adding 1 gives the first of March, and both ends
        // must come back in their order.
        const TDateTime day = Oxal_EncodeDate(2016, 2, 29);
        form->IniWriteDatePair(u"P"_s, day, day + 1);
        TDateTime from = 0, to = 0;
        form->IniReadDatePair(u"P"_s, 0, 0, from, to);
        QCOMPARE(from, day);
        QCOMPARE(to, day + 1);
        // Stores a list of plain lines as a section of its own, apart from the form's section T;
        // the lines have to return in the same order.
        form->IniWriteSection(u"List"_s, {u"α"_s, u"β"_s});
        QStringList list;
        form->IniReadSection(u"List"_s, list);
        QCOMPARE(list, (QStringList{u"α"_s, u"β"_s}));
    }
};

QTEST_MAIN(tst_FormSettings)
#include "tst_FormSettings.moc"
