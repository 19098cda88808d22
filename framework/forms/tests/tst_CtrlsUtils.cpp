/*
 * Tests the helpers that apply one setting to a whole tree of widgets: colours, hints, automatic
 * selection, images, values, enabling and showing. Each test builds a TLookWindow, passes its
 * window or group box to a helper and then looks at the widgets inside, including those that the
 * helper must leave alone. The colours come from the global Appl_Info, which init fills before
 * each test and cleanup removes after it. Actions and the layout of a button column are tested
 * without that window.
 */
#include "FormsTestEnv.h"

#include "Oxal_BitBtn.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_DateEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_EditWBtn.h"
#include "Oxal_ImageList.h"
#include "Oxal_NumEdit.h"
#include "Oxal_TimeEdit.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A form holding one of each framework edit inside a group box, and two buttons.
struct TLookWindow {
    TLookWindow()
        : group(new QGroupBox(&window))
        , edit(new TOxalEdit(group))
        , number(new TOxalNumEdit(group))
        , time(new TOxalTimeEdit(group))
        , date(new TOxalDateEdit(group))
        , buttonEdit(new TOxalEditWBtn(group))
        , pickerEdit(new TOxalBtnEdit(group))
        , plainEdit(new QLineEdit(&window))
        , valueButton(new TOxalBitBtn(&window))
        , fixedButton(new TOxalBitBtn(&window))
    {
        // A Tag of -1 marks a button that keeps its own look and caption. The colour set next is
        // one that the look would otherwise replace.
        fixedButton->setProperty("Tag", -1);
        fixedButton->SetColor(0x123456);
        valueButton->setText(u"Πελάτης"_s);
        fixedButton->setText(u"Αναζήτηση"_s);
    }
    QList<TOxalCustomEdit *> frameworkEdits() const { return {edit, number, time, date, buttonEdit}; }

    // The window must be declared first: members are built in this order and the widgets take it,
    // or the group, as parent. The parents also delete the widgets, so the plain pointers need no
    // cleanup.
    QWidget window;
    QGroupBox *group;
    TOxalEdit *edit;
    TOxalNumEdit *number;
    TOxalTimeEdit *time;
    TOxalDateEdit *date;
    TOxalEditWBtn *buttonEdit;
    TOxalBtnEdit *pickerEdit;
    QLineEdit *plainEdit;
    TOxalBitBtn *valueButton;
    TOxalBitBtn *fixedButton;
};

} // namespace

class tst_CtrlsUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Appl_Info = new TOxal_ApplInfo;
        Appl_Info->Init_Info();
        // The lowest byte is red, so 0x00E0F0F0 means red F0, green F0 and blue E0. The palette
        // checks below therefore expect QColor(0xF0, 0xF0, 0xE0).
        Appl_Info->NormEdColor = 0x00E0F0F0;
        Appl_Info->SelEdColor = 0x0080FFFF;
        Appl_Info->NormButColor = 0x00F0F0F0;
        Appl_Info->SelButColor = 0x00C0C0C0;
    }

    void cleanup()
    {
        delete Appl_Info;
        Appl_Info = nullptr;
    }

    void lookReachesEveryFrameworkEdit()
    {
        TLookWindow w;
        Init_CtrlsLook({&w.window});
        for (TOxalCustomEdit *edit : w.frameworkEdits()) {
            QCOMPARE(edit->Color(), Appl_Info->NormEdColor);
            QCOMPARE(edit->FocusColor(), Appl_Info->SelEdColor);
        }
        QCOMPARE(w.plainEdit->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xE0));
    }

    void lookLeavesATagMinusOneButtonAlone()
    {
        TLookWindow w;
        Init_CtrlsLook({&w.window});
        QCOMPARE(w.valueButton->Color(), Appl_Info->NormButColor);
        QCOMPARE(w.valueButton->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(w.fixedButton->Color(), TColor(0x123456));
    }

    void hintsWrittenOnOneLine()
    {
        TLookWindow w;
        w.date->setToolTip(u"Ημερομηνία<BR>έναρξης"_s);
        w.edit->setToolTip(u"Όνομα<br>πελάτη"_s);
        Init_CtrlsLook({&w.window});
        // The date edit has its <BR> turned into a carriage return, while the hint of a TOxalEdit
        // keeps its tag.
        QCOMPARE(w.date->toolTip(), u"Ημερομηνία\rέναρξης"_s);
        QCOMPARE(w.edit->toolTip(), u"Όνομα<br>πελάτη"_s);
        // The tag is recognised in any mix of upper and lower case.
        QCOMPARE(Conv_BrToCR(u"α<bR>β<br>γ"_s), u"α\rβ\rγ"_s);
    }

    void newWindowGetsTheLook()
    {
        TFormsTestEnv env;
        // The settings must be in place before CreateMDI. The test does not call Init_CtrlsLook
        // itself, so the colour can only come from creating the window.
        Appl_Info->NormEdColor = 0x00E0F0F0;
        Appl_Info->AutoSelectOn = true;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        QCOMPARE(form->Edit->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xE0));
    }

    void autoSelect()
    {
        TLookWindow w;
        Set_CtrlsAutoSelect({&w.window}, true);
        QVERIFY(w.edit->AutoSelect());
        QVERIFY(w.number->AutoSelect());
        QVERIFY(w.date->AutoSelect());
        // The time edit stays without automatic selection even when the helper switches it on for
        // the whole window.
        QVERIFY(!w.time->AutoSelect());
        Set_CtrlsAutoSelect({&w.window}, false);
        QVERIFY(!w.edit->AutoSelect());
    }

    void clearValues()
    {
        TLookWindow w;
        w.edit->setText(u"κείμενο"_s);
        w.number->SetValue(12.5);
        w.plainEdit->setText(u"x"_s);
        w.valueButton->setToolTip(u"επιλογή"_s);
        Clear_CtrlsValues({&w.window});
        QCOMPARE(w.edit->text(), QString());
        QCOMPARE(w.number->Value(), 0.0);
        QCOMPARE(w.date->Date(), 0.0);
        QCOMPARE(w.plainEdit->text(), QString());
        // A cleared value button shows a dash instead of an empty caption and loses its hint,
        // while the button with Tag -1 keeps its caption.
        QCOMPARE(w.valueButton->text(), u"-"_s);
        QCOMPARE(w.valueButton->toolTip(), QString());
        QCOMPARE(w.fixedButton->text(), u"Αναζήτηση"_s);
    }

    void imagesReachButtonsAndButtonEdits()
    {
        TLookWindow w;
        TOxalImageList images(QSize(16, 16));
        Set_CtrlsImages({&w.window}, &images);
        QCOMPARE(w.valueButton->Images(), &images);
        QCOMPARE(w.pickerEdit->Images(), &images);
        // The date edit does not receive the images, although it lies in the same group as the
        // picker edit.
        QCOMPARE(w.date->Images(), nullptr);
    }

    void enablingAndShowingRecurse()
    {
        TLookWindow w;
        Set_CtrlsEnabled({w.group}, false);
        QVERIFY(!w.edit->isEnabled());
        QVERIFY(w.plainEdit->isEnabled());
        Set_CtrlsEnabled({w.group}, true);
        QVERIFY(w.edit->isEnabled());
        // Until the window is shown isVisible() is false for its children, so the checks that
        // follow would say nothing about the helper.
        w.window.show();
        Set_CtrlsVisible({w.group}, false);
        // isHidden() is true only for a widget hidden itself. Hiding the group alone would not be
        // enough, so this proves that the helper reached the edit.
        QVERIFY(w.edit->isHidden());
        Set_CtrlsVisible({w.group}, true);
        QVERIFY(w.edit->isVisible());
    }

    void actionsAndMenuItems()
    {
        QAction first, second;
        Set_ActionsEnabledVisible({&first, &second}, false);
        QVERIFY(!first.isEnabled() && !first.isVisible() && !second.isEnabled());
        Set_ActionsVisible({&first}, true);
        // Visibility and enabling are separate: showing the action again leaves it disabled until
        // Set_ActionsEnabled is called.
        QVERIFY(first.isVisible() && !first.isEnabled());
        Set_ActionsEnabled({&first}, true);
        QVERIFY(first.isEnabled());
        // A null entry is skipped and the entries after it are still handled.
        Set_MenuItemsVisible({nullptr, &second}, true);
        QVERIFY(second.isVisible());
    }

    void buttonColumn()
    {
        QWidget parent;
        QList<QWidget *> buttons;
        for (int i = 0; i < 5; ++i)
            buttons.append(new QPushButton(&parent));
        // The numbers in braces share out the height. They add up to 100, so over 200 pixels the
        // first button gets 24 / 100 * 200 = 48. The left edge is 300 - 21 + 1 = 280, which makes
        // 300 the last pixel column covered.
        Arrange_BtnsColumn(buttons, {24, 18, 18, 22, 18}, 21, 100, 300, 200);
        // Neighbours overlap by one pixel: the second top is 100 + 48 - 1 = 147. The last button
        // takes what remains down to 300, so it is 40 high and not its share of 36.
        const QList<QRect> expected{QRect(280, 100, 21, 48), QRect(280, 147, 21, 36), QRect(280, 182, 21, 36),
                                    QRect(280, 217, 21, 44), QRect(280, 260, 21, 40)};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(buttons[i]->geometry(), expected[i]);
        // Without shares a single button takes the full height of 70.
        Arrange_BtnsColumn({buttons[0]}, {}, 21, 10, 50, 70);
        QCOMPARE(buttons[0]->geometry(), QRect(30, 10, 21, 70));
    }
};

QTEST_MAIN(tst_CtrlsUtils)
#include "tst_CtrlsUtils.moc"
